#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The statements of the production parameter record: the list's select and
// update statements (made from the record's column table), the save checks'
// questions and the upkeep of the job that blocks inactive products.

// The list: every company's record with the descriptions of its codes,
// the blocking job's last and next run and its hour as text.
QStringList SQLListaParametros();
QString SQLInsereParametros();
QString SQLAlteraParametros();
QString SQLExcluiParametros();

// True when the movement type exists with that operation ("E" entry, "S"
// exit).
bool TipoMovimentoDeOperacao(const QVariant &codigo, const QString &operacao);
// The entry type's row for the inventory: not found (no row), or whether
// its species affects the cost (incide_valor_custo).
std::optional<bool> EntradaIncideCusto(const QVariant &codigo);
// The description of the movement type when it has that operation; null
// otherwise.
QVariant DescricaoTipoMovimento(const QVariant &codigo, const QString &operacao);
// True when the blocking motive exists, active and of type "I".
bool MotivoBloqueioValido(const QVariant &id);

// Another company that blocks inactive products (Q_ValidaJob): its hour
// and the hour as text.
struct THorarioJob {
    double horario = 0;
    QString descricao;
};
std::optional<THorarioJob> HorarioJobOutraEmpresa(const QVariant &empresa);
// Q_AtualizaParametrosBloqueio: every other blocking company takes the hour.
void AtualizaHorarioOutrasEmpresas(const QVariant &empresa, double hora);
// Every other blocking company names the job (a job made again at a new
// hour has a new number).
void AtualizaJobOutrasEmpresas(const QVariant &empresa, double job);
// The hour the record has in the database (null when none).
QVariant HoraBloqueioGravada(const QVariant &idParametros);
// The job of DBA_JOBS that some company's record names, if any.
std::optional<double> JobAtualBloqueio();
// The highest job number of DBA_JOBS, 0 when there is none.
double MaiorJob();
bool JobExiste(double job);
void CriaJobBloqueio(double job, const QDateTime &proximaExecucao, const QString &intervalo, const QString &rotina);
void RemoveJobBloqueio(double job);
