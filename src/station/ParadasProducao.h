#pragma once

// The statements of the production stop control: the idle time, the
// workstation's open stop, the active order a stop belongs to, the stop
// categories and motives, and the stop record's insert and updates.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Which production screen the stop control watches; recorded as the stop's
// origin (0 and 1).
enum class TPrograma { EntradaProducao, SaidaProducao };

// A stop of the workstation as the stop window shows it.
struct TParadaProducao {
    double idControleParadaProducao = 0;
    double idLinhaProducao = 0;
    double idTabelaPcp = 0;
    QString estacaoTrabalho;
    QDateTime dataHoraInicio;
    QString operador;
    QString descricaoLinhaProducao;
    QString descricaoEstacaoTrabalho;
};

// The order a stop is recorded against.
struct TOrdemAtiva {
    double codigoEmpresa = 0;
    double idLinhaProducao = 0;
    double idTabelaPcp = 0;
    QString descricaoLinhaProducao;
};

struct TCategoriaParada {
    double id = 0;
    QString descricao;
};

// TEMPO_OCIOSO_CTRL_PARADAS of the company, in minutes (null read as 0).
double TempoOciosoParadas(double codigoEmpresa);

// The workstation's stop still open (no end time), the latest when there
// are several.
std::optional<TParadaProducao> ParadaAberta(const QString &estacaoTrabalho);

// The production order the workstation worked on last on the line, of an
// order not closed: its labelled lots (SaidaProducao) or its deboning
// weighings (EntradaProducao), of the order `idTabelaPcp` when it is not 0,
// else of today (server date).
std::optional<TOrdemAtiva> OrdemAtiva(TPrograma programa, const QString &nomeTerminal, double idLinhaProducao,
                                      double idTabelaPcp);

// The greatest alias the workstation has in the scale settings of the
// company; empty when none.
QString DescricaoEstacaoTrabalho(const QString &estacaoTrabalho, double codigoEmpresa);

// Records a new stop (its id from SQ_CONTROLE_PARADA_PRODUCAO) and returns
// it with its id.
TParadaProducao InsereParada(TParadaProducao parada, TPrograma origem);
// The operator now in front of the stop.
void AtualizaOperadorParada(double idControleParadaProducao, const QString &operador);
// Ends a stop now (server time) with its motive.
void EncerraParada(double idControleParadaProducao, double idCategoriaParadaMotivo, const QString &operador);

QList<TCategoriaParada> CategoriasParada();
QList<TCategoriaParada> MotivosParada(double idCategoriaParada);
