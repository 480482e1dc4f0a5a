#include "HostPackages.h"

#include "ConnectionState.h"
#include "SqliteFunction.h"
#include "DialectFunctions.h"

#include <QHash>
#include <functional>
#include <QRegularExpression>
#include <sqlite3.h>

namespace hostdb {

ConnectionState::~ConnectionState()
{
    if (sequences)
        sqlite3_close(sequences);
}

namespace {




// Runs a statement of the package on the caller's connection; on failure the
// engine's message becomes the routine's error.
bool runOnConnection(sqlite3_context *ctx, const char *sql, const std::function<void(sqlite3_stmt *)> &bind = {},
                     const std::function<void(sqlite3_stmt *)> &row = {})
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        if (bind)
            bind(stmt);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (row)
                row(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return false;
    }
    return true;
}

// KORVA.SET_NLS_PARAMETERS: the ERP works with Brazilian numbers.
void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    stateOf(ctx)->decimalSeparator = u',';
    stateOf(ctx)->groupSeparator = u'.';
    sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    stateOf(ctx)->company = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int64(ctx, qint64(stateOf(ctx)->company));
}

// The rights of the session's user on list screens: 1 when refused.
void userRight(sqlite3_context *ctx, const char *sql)
{
    const QByteArray user = stateOf(ctx)->user.toUtf8();
    qint64 refused = 0;
    if (runOnConnection(
            ctx, sql, [&](sqlite3_stmt *s) { sqlite3_bind_text(s, 1, user.constData(), -1, SQLITE_TRANSIENT); },
            [&](sqlite3_stmt *s) { refused = sqlite3_column_int64(s, 0); }))
        sqlite3_result_int64(ctx, refused);
}
void getNoInsert(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT NO_INSERT FROM main.HOSTDB_USERS WHERE USERNAME = ?1");
}
void getNoUpdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT NO_UPDATE FROM main.HOSTDB_USERS WHERE USERNAME = ?1");
}
void getNoDelete(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT NO_DELETE FROM main.HOSTDB_USERS WHERE USERNAME = ?1");
}

// KORVA.PERMISSAO_EMPRESA(company): 1 when the session's user may work for
// the company (KORVA.USUARIO_EMPRESA).
void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray user = stateOf(ctx)->user.toUtf8();
    const double company = sqlite3_value_double(argv[0]);
    qint64 allowed = 0;
    if (runOnConnection(
            ctx, "SELECT 1 FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2",
            [&](sqlite3_stmt *s) {
                sqlite3_bind_text(s, 1, user.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(s, 2, company);
            },
            [&](sqlite3_stmt *) { allowed = 1; }))
        sqlite3_result_int64(ctx, allowed);
}

// KORVA.PKG_ERRO.MENSAGEM_ERRO(error text): the user text the ERP keeps for
// the error's code in KORVA.MENSAGEM_ERRO, else the error's first line
// without its technical code; a text without a code comes back whole.
void mensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString error = textOf(argv[0]);
    static const QRegularExpression code(QStringLiteral("\\b([A-Z]{2,4}-\\d{4,5})\\s*:\\s*"));
    const auto m = code.match(error);
    QString text;
    if (m.hasMatch()) {
        const QByteArray key = m.captured(1).toUtf8();
        if (!runOnConnection(
                ctx, "SELECT MENSAGEM FROM KORVA.MENSAGEM_ERRO WHERE CODIGO = ?1",
                [&](sqlite3_stmt *s) { sqlite3_bind_text(s, 1, key.constData(), -1, SQLITE_TRANSIENT); },
                [&](sqlite3_stmt *s) {
                    text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
                }))
            return;
    }
    // A server error without a text of its own shows its first line without
    // the code; any other error (the library's own messages) is its text.
    if (text.isEmpty())
        text = m.hasMatch() ? error.section(u'\n', 0, 0).mid(m.capturedEnd(0)).trimmed() : error;
    resultText(ctx, text);
}

// KORVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(order):
// "Iniciada" while the order has an open hour record running ('A') or
// stopped ('S'), else "Não Iniciada".
void situacaoTabelaPcp(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const double order = sqlite3_value_double(argv[0]);
    bool started = false;
    if (!runOnConnection(
            ctx,
            "SELECT 1 FROM KORVA_PCP.HISTORICO_HORAS_TABELA_PCP WHERE ID_TABELA_PCP = ?1 "
            "AND SITUACAO IN ('A', 'S') AND DATA_FIM IS NULL",
            [&](sqlite3_stmt *s) { sqlite3_bind_double(s, 1, order); }, [&](sqlite3_stmt *) { started = true; }))
        return;
    resultText(ctx, started ? QStringLiteral("Iniciada") : QStringLiteral("Não Iniciada"));
}

// KORVA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(order): whether the current
// shift sees the order; the embedded host keeps no shifts, so every order
// is visible (null).
void visualizaOpTurno(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

void setarDataUtilizacao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const double id = sqlite3_value_double(argv[0]);
    const QByteArray now = dateTimeText(QDateTime::currentDateTime()).toUtf8();
    if (runOnConnection(ctx, "UPDATE KORVA_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = ?1 WHERE ID_LAYOUT_EXP = ?2",
                        [&](sqlite3_stmt *s) {
                            sqlite3_bind_text(s, 1, now.constData(), -1, SQLITE_TRANSIENT);
                            sqlite3_bind_double(s, 2, id);
                        }))
        sqlite3_result_null(ctx);
}

// KORVA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA(item, port):
// the port a scale was found on becomes the scale item's port.
void setarPortaSerialBalanca(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (runOnConnection(ctx, "UPDATE KORVA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = ?2 WHERE ID_PARAMETRO_BALANCA_ITEM = ?1",
                        [&](sqlite3_stmt *s) {
                            sqlite3_bind_value(s, 1, argv[0]);
                            sqlite3_bind_value(s, 2, argv[1]);
                        }))
        sqlite3_result_null(ctx);
}

// KORVA_VEN.PESO_BRUTO_PRODUTO(product, pieces): what the packaging of one
// box of the product weighs when it holds that many pieces, the weight the
// box has beyond its meat: its box (KORVA_VEN.EMBALAGEM.PESO of the product's
// ID_EMBALAGEM), its collective packaging (PRODUTO.EMBALAGEM_COLETIVA, kg a
// box) and the individual packaging of each piece (PRODUTO.EMBALAGEM_INDIVIDUAL,
// kg a piece); a weight not registered counts as 0 and fewer than 0 pieces
// as none. The product is its SEQUENCIAL_PRODUTO; an unknown product has no
// weight (null).
void pesoBrutoProduto(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const double pieces = qMax(0.0, sqlite3_value_double(argv[1]));
    bool found = false;
    double weight = 0;
    if (!runOnConnection(
            ctx,
            "SELECT IFNULL(E.PESO, 0) + IFNULL(P.EMBALAGEM_COLETIVA, 0) + ?2 * IFNULL(P.EMBALAGEM_INDIVIDUAL, 0) "
            "FROM KORVA_VEN.PRODUTO P LEFT JOIN KORVA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM "
            "WHERE P.SEQUENCIAL_PRODUTO = ?1",
            [&](sqlite3_stmt *s) {
                sqlite3_bind_value(s, 1, argv[0]);
                sqlite3_bind_double(s, 2, pieces);
            },
            [&](sqlite3_stmt *s) {
                found = true;
                weight = sqlite3_column_double(s, 0);
            }))
        return;
    if (found)
        sqlite3_result_double(ctx, weight);
    else
        sqlite3_result_null(ctx);
}

// KORVA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO(order): an order none of
// whose items is open any more (every item concluded, 'C') is concluded
// too: situation 'C', its closing time, and its running or stopped hour
// record ended. An order without items, or with an item still open, stays as
// it is; so does one already concluded.
void encerraOrdemProducao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray now = dateTimeText(QDateTime::currentDateTime()).toUtf8();
    const auto bind = [&](sqlite3_stmt *s) {
        sqlite3_bind_value(s, 1, argv[0]);
        sqlite3_bind_text(s, 2, now.constData(), -1, SQLITE_TRANSIENT);
    };
    if (!runOnConnection(ctx,
                         "UPDATE KORVA_PCP.TABELA_PCP SET SITUACAO = 'C', DATA_ENCERRAMENTO = ?2 "
                         "WHERE ID_TABELA_PCP = ?1 AND IFNULL(SITUACAO, 'A') <> 'C' "
                         "AND EXISTS (SELECT 1 FROM KORVA_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = ?1) "
                         "AND NOT EXISTS (SELECT 1 FROM KORVA_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = ?1 "
                         "AND IFNULL(I.SITUACAO, 'A') <> 'C')",
                         bind))
        return;
    if (sqlite3_changes(sqlite3_context_db_handle(ctx)) > 0
        && !runOnConnection(ctx,
                            "UPDATE KORVA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = ?2 "
                            "WHERE ID_TABELA_PCP = ?1 AND DATA_FIM IS NULL",
                            bind))
        return;
    sqlite3_result_null(ctx);
}

// KORVA_PCP.PKG_PALLET.ALOCAR_PALLET(pallet, address, chamber): places the
// pallet at a warehouse address: the pallet keeps the address, the chamber
// (the address's own when none is given) and the moment it was placed. An
// address or a pallet that does not exist is refused.
void alocarPallet(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool enderecoExiste = false;
    double camaraEndereco = 0;
    bool temCamara = false;
    if (!runOnConnection(
            ctx, "SELECT ID_CAMARA FROM KORVA_MAT.ENDERECO_ALMOXARIFADO WHERE ID_ENDERECO_ALMOXARIFADO = ?1",
            [&](sqlite3_stmt *s) { sqlite3_bind_value(s, 1, argv[1]); },
            [&](sqlite3_stmt *s) {
                enderecoExiste = true;
                temCamara = sqlite3_column_type(s, 0) != SQLITE_NULL;
                camaraEndereco = sqlite3_column_double(s, 0);
            }))
        return;
    const auto numero = [](sqlite3_value *v) {
        return sqlite3_value_type(v) == SQLITE_NULL ? QString() : QString::number(sqlite3_value_double(v), 'g', 15);
    };
    if (!enderecoExiste || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        resultError(ctx, QStringLiteral("ORA-20001: Endereço de almoxarifado %1 não cadastrado!").arg(numero(argv[1])));
        return;
    }
    const QByteArray now = dateTimeText(QDateTime::currentDateTime()).toUtf8();
    if (!runOnConnection(ctx,
                         "UPDATE KORVA_PCP.PALLET SET ID_ENDERECO_ALMOXARIFADO = ?2, ID_CAMARA = ?3, "
                         "DATA_ENDERECAMENTO = ?4 WHERE ID_PALLET = ?1",
                         [&](sqlite3_stmt *s) {
                             sqlite3_bind_value(s, 1, argv[0]);
                             sqlite3_bind_value(s, 2, argv[1]);
                             if (sqlite3_value_type(argv[2]) != SQLITE_NULL)
                                 sqlite3_bind_value(s, 3, argv[2]);
                             else if (temCamara)
                                 sqlite3_bind_double(s, 3, camaraEndereco);
                             else
                                 sqlite3_bind_null(s, 3);
                             sqlite3_bind_text(s, 4, now.constData(), -1, SQLITE_TRANSIENT);
                         }))
        return;
    if (sqlite3_changes(sqlite3_context_db_handle(ctx)) == 0) {
        resultError(ctx, QStringLiteral("ORA-20002: Pallet %1 não encontrado!").arg(numero(argv[0])));
        return;
    }
    sqlite3_result_null(ctx);
}

// KORVA_PCP.PKG_LOTE_ENTRADA: while a print is being cancelled the entry
// lot's delete trigger records the lot and the reason in
// KORVA_PCP.LOTE_ENTRADA_CANCELADO. The variables live per session.
const QString kCancelandoImpressao = QStringLiteral("PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO");
const QString kMotivoNaoImpressao = QStringLiteral("PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO");

void setPackageVariable(sqlite3_context *ctx, const QString &name, sqlite3_value *value)
{
    QVariant v;
    if (sqlite3_value_type(value) == SQLITE_INTEGER || sqlite3_value_type(value) == SQLITE_FLOAT)
        v = sqlite3_value_double(value);
    else if (sqlite3_value_type(value) != SQLITE_NULL)
        v = textOf(value);
    stateOf(ctx)->packageVariables.insert(name, v);
    sqlite3_result_null(ctx);
}

void resultPackageVariable(sqlite3_context *ctx, const QString &name)
{
    const QVariant v = stateOf(ctx)->packageVariables.value(name);
    if (v.isNull())
        sqlite3_result_null(ctx);
    else if (v.typeId() == QMetaType::Double)
        sqlite3_result_double(ctx, v.toDouble());
    else
        resultText(ctx, v.toString());
}

void setCancelandoImpressao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    setPackageVariable(ctx, kCancelandoImpressao, argv[0]);
}
void setMotivoNaoImpressao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    setPackageVariable(ctx, kMotivoNaoImpressao, argv[0]);
}
void cancelandoImpressao(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultPackageVariable(ctx, kCancelandoImpressao);
}
void motivoNaoImpressao(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultPackageVariable(ctx, kMotivoNaoImpressao);
}

// KORVA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(lot): the lot's
// manufacturing processes go.
void apagarProcessosFabricacao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (runOnConnection(ctx, "DELETE FROM KORVA_PCP.PROCESSO_FABRICACAO_LOTE WHERE ID_LOTE_ENTRADA = ?1",
                        [&](sqlite3_stmt *s) { sqlite3_bind_value(s, 1, argv[0]); }))
        sqlite3_result_null(ctx);
}

// KORVA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA(lot, motive): the lot's
// reversal is recorded (who, when, why). Without the production workflow
// (CONFIG_KORVA.UTILIZA_WF_PRODUCAO 0) the lot is reversed at once; with it
// the reversal waits for approval and the lot stays as it is. A lot already
// reversed, or waiting, is refused; so is a lot that does not exist.
void estornaLoteEntrada(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool existe = false;
    bool estornado = false;
    QString numeroCaixa;
    if (!runOnConnection(
            ctx,
            "SELECT L.NUMERO_CAIXA, IFNULL(L.ESTORNO, 0) <> 0 OR EXISTS (SELECT 1 FROM "
            "KORVA_PCP.ESTORNO_LOTE_ENTRADA E WHERE E.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) "
            "FROM KORVA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = ?1",
            [&](sqlite3_stmt *s) { sqlite3_bind_value(s, 1, argv[0]); },
            [&](sqlite3_stmt *s) {
                existe = true;
                numeroCaixa = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
                estornado = sqlite3_column_int64(s, 1) != 0;
            }))
        return;
    if (!existe) {
        const QByteArray text = QStringLiteral("Lote de entrada %1 não encontrado!")
                                    .arg(QString::number(sqlite3_value_double(argv[0]), 'f', 0))
                                    .toUtf8();
        sqlite3_result_error(ctx, text.constData(), -1);
        return;
    }
    if (estornado) {
        const QByteArray text =
            QStringLiteral("A Etiqueta %1 já passou pelo Estorno!").arg(numeroCaixa).toUtf8();
        sqlite3_result_error(ctx, text.constData(), -1);
        return;
    }
    qint64 workflow = 0;
    if (!runOnConnection(ctx, "SELECT IFNULL(MAX(UTILIZA_WF_PRODUCAO), 0) FROM KORVA.CONFIG_KORVA", {},
                         [&](sqlite3_stmt *s) { workflow = sqlite3_column_int64(s, 0); }))
        return;
    if (workflow == 0
        && !runOnConnection(ctx, "UPDATE KORVA_PCP.LOTE_ENTRADA SET ESTORNO = 1 WHERE ID_LOTE_ENTRADA = ?1",
                            [&](sqlite3_stmt *s) { sqlite3_bind_value(s, 1, argv[0]); }))
        return;
    const QByteArray user = stateOf(ctx)->user.toUtf8();
    const QByteArray now = dateTimeText(QDateTime::currentDateTime()).toUtf8();
    if (runOnConnection(ctx,
                        "INSERT INTO KORVA_PCP.ESTORNO_LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_MOTIVO_ESTORNO, USUARIO, "
                        "DATA_ESTORNO, SITUACAO) VALUES (?1, ?2, ?3, ?4, ?5)",
                        [&](sqlite3_stmt *s) {
                            sqlite3_bind_value(s, 1, argv[0]);
                            sqlite3_bind_value(s, 2, argv[1]);
                            sqlite3_bind_text(s, 3, user.constData(), -1, SQLITE_TRANSIENT);
                            sqlite3_bind_text(s, 4, now.constData(), -1, SQLITE_TRANSIENT);
                            sqlite3_bind_text(s, 5, workflow == 0 ? "E" : "P", -1, SQLITE_STATIC);
                        }))
        sqlite3_result_null(ctx);
}

// KORVA.CONVERTE_NUMERO_EM_HORAS(fraction of a day): the time of day as
// "HH:MM" (0.5625 is "13:30"); null for null.
void converteNumeroEmHoras(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 minutos = qRound64(sqlite3_value_double(argv[0]) * 1440.0);
    resultText(ctx, QStringLiteral("%1:%2")
                        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutos % 60, 2, 10, QLatin1Char('0')));
}

// KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(job, next date, interval,
// what): submits the job under its number to the job catalogue (DBA_JOBS);
// a number already taken is refused, as the server refuses it.
void criarJobNotificacao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray user = stateOf(ctx)->user.toUtf8();
    if (runOnConnection(ctx,
                        "INSERT INTO main.DBA_JOBS (JOB, LOG_USER, NEXT_DATE, INTERVAL, WHAT) "
                        "VALUES (?1, ?5, ?2, ?3, ?4)",
                        [&](sqlite3_stmt *s) {
                            for (int i = 0; i < 4; ++i)
                                sqlite3_bind_value(s, i + 1, argv[i]);
                            sqlite3_bind_text(s, 5, user.constData(), -1, SQLITE_TRANSIENT);
                        }))
        sqlite3_result_null(ctx);
}

// KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(job): removes the job; a number
// that is no job fails with the server's error.
void dropJobNotificacao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (!runOnConnection(ctx, "DELETE FROM main.DBA_JOBS WHERE JOB = ?1",
                         [&](sqlite3_stmt *s) { sqlite3_bind_value(s, 1, argv[0]); }))
        return;
    if (sqlite3_changes(sqlite3_context_db_handle(ctx)) == 0) {
        const QByteArray text = QStringLiteral("ORA-23421: job number %1 is not a job in the job queue")
                                    .arg(sqlite3_value_int64(argv[0]))
                                    .toUtf8();
        sqlite3_result_error(ctx, text.constData(), -1);
        return;
    }
    sqlite3_result_null(ctx);
}

// The accounting triggers leave their inconsistencies in
// KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO themselves; recording them is
// already done and clearing the package state has nothing more to clear.
void nothing(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

struct Routine {
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

const Routine routines[] = {
    {"KORVA.SET_NLS_PARAMETERS", 0, setNlsParameters},
    {"KORVA.PKG_KORVA.SET_EMPRESA", 1, setEmpresa},
    {"KORVA.PKG_KORVA.GET_EMPRESA", 0, getEmpresa},
    {"KORVA.PKG_KORVA.GET_NO_INSERT", 0, getNoInsert},
    {"KORVA.PKG_KORVA.GET_NO_UPDATE", 0, getNoUpdate},
    {"KORVA.PKG_KORVA.GET_NO_DELETE", 0, getNoDelete},
    {"KORVA.PKG_ERRO.MENSAGEM_ERRO", 1, mensagemErro},
    {"KORVA.PERMISSAO_EMPRESA", 1, permissaoEmpresa},
    {"KORVA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO", 1, setarDataUtilizacao},
    {"KORVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP", 1, situacaoTabelaPcp},
    {"KORVA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO", 1, visualizaOpTurno},
    {"KORVA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA", 2, setarPortaSerialBalanca},
    {"KORVA_VEN.PESO_BRUTO_PRODUTO", 2, pesoBrutoProduto},
    {"KORVA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO", 1, encerraOrdemProducao},
    {"KORVA_PCP.PKG_PALLET.ALOCAR_PALLET", 3, alocarPallet},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.SET_CANCELANDO_IMPRESSAO", 1, setCancelandoImpressao},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.SET_MOTIVO_NAO_IMPRESSAO", 1, setMotivoNaoImpressao},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO", 0, cancelandoImpressao},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO", 0, motivoNaoImpressao},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO", 1, apagarProcessosFabricacao},
    {"KORVA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA", 2, estornaLoteEntrada},
    {"KORVA.CONVERTE_NUMERO_EM_HORAS", 1, converteNumeroEmHoras},
    {"KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO", 4, criarJobNotificacao},
    {"KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO", 1, dropJobNotificacao},
    {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, nothing},
    {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, nothing},
};

} // namespace

bool isRoutine(const QString &dottedName)
{
    for (const Routine &r : routines)
        if (dottedName == QLatin1String(r.name))
            return true;
    return false;
}

QString routineFunctionName(const QString &dottedName)
{
    QString name = dottedName.toUpper();
    name.replace(u'.', QLatin1String("__"));
    return name;
}

QString serverRoutineName(const QString &dottedName)
{
    const QString schema = dottedName.section(u'.', 0, 0).toUpper();
    QString rest = dottedName.section(u'.', 1).toUpper();
    rest.replace(u'.', QLatin1String("__"));
    return schema + u'.' + rest;
}

QStringList routineSignatures()
{
    QStringList all;
    for (const Routine &r : routines)
        all << QStringLiteral("%1/%2").arg(QLatin1String(r.name)).arg(r.args);
    return all;
}

QString serverSessionTable(const QString &dottedName)
{
    const QString table = sessionTable(dottedName);
    return table.isEmpty() ? table : QStringLiteral("pg_temp.") + table.section(u'.', 1);
}

QString sessionTable(const QString &dottedName)
{
    if (dottedName == QLatin1String("KORVA.CLAUSULA_IN"))
        return QStringLiteral("temp.CLAUSULA_IN");
    if (dottedName == QLatin1String("KORVA.KORVA_SESSION"))
        return QStringLiteral("temp.KORVA_SESSION");
    return {};
}

void registerPackages(sqlite3 *db, ConnectionState *state)
{
    for (const Routine &r : routines) {
        const QByteArray name = routineFunctionName(QLatin1String(r.name)).toUtf8();
        sqlite3_create_function_v2(db, name.constData(), r.args, SQLITE_UTF8, state, r.fn, nullptr, nullptr,
                                   nullptr);
    }
}

const char *sessionTablesDdl()
{
    return "CREATE TEMP TABLE IF NOT EXISTS CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMBER, DATA DATE, "
           "CARACTER VARCHAR2(4000));"
           "CREATE TEMP TABLE IF NOT EXISTS KORVA_SESSION (NAME VARCHAR2(200), C_VALUE VARCHAR2(4000), "
           "N_VALUE NUMBER);";
}

void createSessionTables(sqlite3 *db)
{
    sqlite3_exec(db, sessionTablesDdl(), nullptr, nullptr, nullptr);
}

} // namespace hostdb
