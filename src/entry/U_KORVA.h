#pragma once

// Session routines: the small questions every screen puts to the host's
// session, and a few text and control helpers. None keeps state.

#include <QDateTime>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TQuery;
class TCachedQuery;

QDateTime DataHoraServidor();
QString UsuarioBanco();
QVariant EmpresaAtual();
QString NomeEmpresa(double empresa);
// The current company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &chave, const QString &condicao,
                    const QVariant &valorChave);
QVariant BuscaConfiguracao(const QString &coluna);
double ProximoSequencial(const QString &sequencia);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &valor);
double LayoutAtivo(double idLayoutExp);
void RegistraUsoLayout(const QSqlDatabase &db, double idLayoutExp);
// The host's connection parameters as "NAME=value" lines (the rows named
// "*BDE*NAME" of the session table, which are then deleted).
QStringList LeParametrosSessao();
// True when the query's current row holds changes not yet posted: in edit,
// a field whose value differs from the value before the edit (as text; a
// blob when it was assigned); in insert, a field that is not null.
bool ExisteAlteracao(const TCachedQuery *query);

QString NomeEstacao();
void HabilitaControles(QWidget *container, bool habilitar);
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substituto);
void SubstituiNoSQL(TQuery &query, const QString &procura, const QString &substituto);
void AlternaBlocosSQL(TQuery &query, const QStringList &blocos, bool ativar);
QString AlternaBlocosTexto(QString sql, const QStringList &blocos, bool ativar);
QString HexParaTexto(const QString &hex);
QString TextoAposIgual(const QString &texto);
QVariant Escolhe(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);

// The clock rule of modal screens: true when the two clocks differ by more
// than three hours either way (exactly three hours passes).
bool RelogiosDivergem(const QDateTime &servidor, const QDateTime &local);
