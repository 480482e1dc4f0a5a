/*
 * Builds the SQL text for KORVA_PCP.PARAMETROS and runs the small queries around it. The list,
 * insert and update statements are generated from the ColunasParametros() table, so a change to a
 * descriptor changes the SQL with no edit here. The other functions each open their own TQuery,
 * bind their arguments and return plain values, sharing no state. Some check codes against other
 * tables; the rest handle the product-blocking job, whose hour and number are stored in the record
 * of each company and whose schedule lives in DBA_JOBS.
 */
#include "ConsultasParametros.h"

#include "ColunasParametros.h"

#include "entry/Query.h"
#include "framework/ClausulasSQL.h"

namespace {

// Names of the columns a statement writes, in table order and upper case. Sempre columns are
// always included, SoInsercao ones only when insercao is true, and Nunca ones in neither case.
QStringList colunasEscritas(bool insercao)
{
    QStringList nomes;
    for (const TColunaParametro &c : ColunasParametros())
        if (c.escrita == TEscritaParametro::Sempre || (insercao && c.escrita == TEscritaParametro::SoInsercao))
            nomes << c.nome.toUpper();
    return nomes;
}

} // namespace

// Returned as separate lines, with the WHERE and ORDER BY markers as lines of their own ahead of
// the default ordering. The columns made here are extra to P.*, so their aliases must not repeat a
// column of PARAMETROS.
QStringList SQLListaParametros()
{
    // Each select line ends in a comma because another always follows. A descriptor with nome
    // "cod", tabela "T", chave "K" and descricao "DESC_COD" adds "(SELECT D.DESCRICAO FROM T D
    // WHERE D.K = P.COD) DESC_COD,". The key must be unique in its table: Oracle rejects a scalar
    // subquery that returns two rows.
    QStringList sql{QStringLiteral("SELECT /*PRG #4882*/ P.*, E.RAZAO_SOCIAL,")};
    // Each description of a code is read beside it (an outer join: a code
    // without its row shows no description).
    for (const TColunaParametro &c : ColunasParametros())
        if (!c.descricao.isEmpty())
            sql << QStringLiteral("       (SELECT D.DESCRICAO FROM %1 D WHERE D.%2 = P.%3) %4,")
                       .arg(c.tabela, c.chave, c.nome.toUpper(), c.descricao);
    // These are written by hand because they don't fit the descriptor pattern: the lot needs two
    // columns of one row, and the others come from the job or from a function. The last one has no
    // trailing comma, since FROM follows. DBA_JOBS is joined with LEFT JOIN so that a record
    // without a job still appears, with null dates.
    sql << QStringLiteral("       (SELECT L.DESCRICAO FROM KORVA_PCP.PARAMETRO_LOTE L"
                          " WHERE L.ID_PARAMETRO_LOTE = P.LOTE_PRODUCAO) descricao_lote,")
        << QStringLiteral("       (SELECT L.NUMERO_LOTE FROM KORVA_PCP.PARAMETRO_LOTE L"
                          " WHERE L.ID_PARAMETRO_LOTE = P.LOTE_PRODUCAO) NUMERO_LOTE,")
        << QStringLiteral("       (SELECT A.DESCRICAO FROM KORVA_MAT.ENDERECO_ALMOXARIFADO A"
                          " WHERE A.ID_ENDERECO_ALMOXARIFADO = P.ENDERECO_ALMOX_QUARTEIO) desc_endereco_almox_quarteio,")
        << QStringLiteral("       J.LAST_DATE DESC_ULTIMA_EXEC_BLOQUEIO, J.NEXT_DATE DESC_PROXIMA_EXEC_BLOQUEIO,")
        << QStringLiteral("       SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(P.HORA_BLOQUEIO_PRODUTO), 1, 10)"
                          " DESC_HR_EXECUCAO_BLOQUEIO")
        << QStringLiteral("  FROM KORVA_PCP.PARAMETROS P")
        << QStringLiteral("  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
        << QStringLiteral("  LEFT JOIN DBA_JOBS J ON J.JOB = P.NUMERO_JOB_BLOQUEIO_PRODUTO")
        << kMarcadorWhere << kMarcadorOrderBy << QStringLiteral("ORDER BY P.CODIGO_EMPRESA");
    return sql;
}

// One list gives both the columns and the parameters, so the two stay in the same order. Each
// parameter is named after its column in upper case: column COD is bound as :COD.
QString SQLInsereParametros()
{
    const QStringList colunas = colunasEscritas(true);
    QStringList parametros;
    for (const QString &c : colunas)
        parametros << u':' + c;
    return QStringLiteral("INSERT /*PRG #4882*/ INTO KORVA_PCP.PARAMETROS\n  (%1)\nVALUES\n  (%2)")
        .arg(colunas.join(QLatin1String(", ")), parametros.join(QLatin1String(", ")));
}

// Columns marked SoInsercao are left out, so an update does not change them.
QString SQLAlteraParametros()
{
    QStringList atribuicoes;
    for (const QString &c : colunasEscritas(false))
        atribuicoes << c + QStringLiteral(" = :") + c;
    // The key has its own OLD_ parameter, which the caller must bind besides the column
    // parameters.
    return QStringLiteral("UPDATE /*PRG #4882*/ KORVA_PCP.PARAMETROS SET\n  %1\nWHERE ID_PARAMETROS = :OLD_ID_PARAMETROS")
        .arg(atribuicoes.join(QLatin1String(",\n  ")));
}

QString SQLExcluiParametros()
{
    return QStringLiteral("DELETE /*PRG #4882*/ FROM KORVA_PCP.PARAMETROS WHERE ID_PARAMETROS = :OLD_ID_PARAMETROS");
}

// True when the code exists and has exactly this operation; an existing code of another operation
// gives false.
bool TipoMovimentoDeOperacao(const QVariant &codigo, const QString &operacao)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT operacao FROM KORVA_MAT.TIPO_MOVIMENTACAO"
                            " WHERE codigo_tipo_movimentacao = :codigo_tipo_movimentacao AND operacao = :operacao"));
    q.bind(QStringLiteral("codigo_tipo_movimentacao"), codigo);
    q.bindText(QStringLiteral("operacao"), operacao);
    q.Open();
    return !q.Eof();
}

// Three outcomes: nullopt when the code is not an entry type (operacao 'E') with a matching
// especie, otherwise whether that especie's incide_valor_custo is non-zero. Callers must test for
// a value before reading the bool.
std::optional<bool> EntradaIncideCusto(const QVariant &codigo)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT 1 entrada, e.incide_valor_custo"),
             QStringLiteral("  FROM KORVA_MAT.tipo_movimentacao t, KORVA_MAT.especie e"),
             QStringLiteral(" WHERE t.codigo_especie = e.codigo_especie"),
             QStringLiteral("   AND t.codigo_tipo_movimentacao = :codigo_tipo_movimentacao"),
             QStringLiteral("   AND t.operacao = 'E'")};
    q.bind(QStringLiteral("codigo_tipo_movimentacao"), codigo);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.AsFloat(QStringLiteral("incide_valor_custo")) != 0;
}

// The operation is part of the filter, so a code of another operation gives a null QVariant just
// as an unknown code does.
QVariant DescricaoTipoMovimento(const QVariant &codigo, const QString &operacao)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT descricao FROM KORVA_MAT.tipo_movimentacao"
                            " WHERE codigo_tipo_movimentacao = :codigo AND (operacao = :operacao)"));
    q.bind(QStringLiteral("codigo"), codigo);
    q.bindText(QStringLiteral("operacao"), operacao);
    q.Open();
    return q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("descricao"));
}

// The reason must exist, be active and have TIPO 'I'; failing any of the three gives false.
bool MotivoBloqueioValido(const QVariant &id)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT 1 FROM KORVA_MAT.MOTIVO_BLOQUEIO_MATERIAL"
                            " WHERE ID_MOTIVO_BLOQUEIO_MATERIAL = :ID AND ATIVO = 1 AND TIPO = 'I'"));
    q.bind(QStringLiteral("ID"), id);
    q.Open();
    return !q.Eof();
}

// Looks only at other companies with blocking turned on, and returns nullopt when there are none.
// Just one row is read and no order is set, so this relies on those companies sharing one hour,
// which AtualizaHorarioOutrasEmpresas writes to all of them. The hour comes both as the stored
// number and as converted text.
std::optional<THorarioJob> HorarioJobOutraEmpresa(const QVariant &empresa)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG #4882*/ HORA_BLOQUEIO_PRODUTO HORARIO_JOB,"),
             QStringLiteral("       SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(HORA_BLOQUEIO_PRODUTO), 1, 10) DESC_HR_EXECUCAO_JOB"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETROS"),
             QStringLiteral(" WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
             QStringLiteral("   AND BLOQUEIO_PRODUTOS_INATIVOS = 1")};
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return THorarioJob{q.AsFloat(QStringLiteral("HORARIO_JOB")), q.AsString(QStringLiteral("DESC_HR_EXECUCAO_JOB"))};
}

// Uses the same filter as HorarioJobOutraEmpresa, so the rows changed are the ones that query can
// read. The given company's own record is not touched and must be saved separately.
void AtualizaHorarioOutrasEmpresas(const QVariant &empresa, double hora)
{
    TQuery q;
    q.SQL = {QStringLiteral("BEGIN"),
             QStringLiteral("  UPDATE /*PRG #4882*/ KORVA_PCP.PARAMETROS"),
             QStringLiteral("     SET HORA_BLOQUEIO_PRODUTO = :HORA_BLOQUEIO_PRODUTO"),
             QStringLiteral("   WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
             QStringLiteral("     AND BLOQUEIO_PRODUTOS_INATIVOS = 1;"),
             QStringLiteral("END;")};
    q.bindFloat(QStringLiteral("HORA_BLOQUEIO_PRODUTO"), hora);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.ExecSQL();
}

// Points the other companies with blocking on at the given job number, leaving the given company's
// own record alone.
void AtualizaJobOutrasEmpresas(const QVariant &empresa, double job)
{
    TQuery q;
    q.SQL = {QStringLiteral("UPDATE /*PRG #4882*/ KORVA_PCP.PARAMETROS"),
             QStringLiteral("   SET NUMERO_JOB_BLOQUEIO_PRODUTO = :NUMERO_JOB_BLOQUEIO_PRODUTO"),
             QStringLiteral(" WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
             QStringLiteral("   AND BLOQUEIO_PRODUTOS_INATIVOS = 1")};
    q.bindFloat(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"), job);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.ExecSQL();
}

// Reads the hour as the database holds it, whatever is being edited on screen. Null when no record
// has this id.
QVariant HoraBloqueioGravada(const QVariant &idParametros)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT HORA_BLOQUEIO_PRODUTO FROM KORVA_PCP.PARAMETROS WHERE ID_PARAMETROS = :ID_PARAMETROS"));
    q.bind(QStringLiteral("ID_PARAMETROS"), idParametros);
    q.Open();
    return q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO"));
}

// Takes the lowest job number that is both stored in some company's record and present in
// DBA_JOBS. A stored number whose job no longer exists is therefore ignored, and nullopt means no
// live job is referenced.
std::optional<double> JobAtualBloqueio()
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT J.JOB FROM DBA_JOBS J"),
             QStringLiteral(" WHERE J.JOB IN (SELECT P.NUMERO_JOB_BLOQUEIO_PRODUTO FROM KORVA_PCP.PARAMETROS P)"),
             QStringLiteral(" ORDER BY J.JOB")};
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.AsFloat(QStringLiteral("JOB"));
}

// MAX without GROUP BY always returns one row, so no Eof test is needed; NVL turns the null of an
// empty DBA_JOBS into 0.
double MaiorJob()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT NVL(MAX(JOB), 0) MAIOR_JOB FROM DBA_JOBS"));
    q.Open();
    return q.AsFloat(QStringLiteral("MAIOR_JOB"));
}

bool JobExiste(double job)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT JOB FROM DBA_JOBS WHERE JOB = :JOB"));
    q.bindFloat(QStringLiteral("JOB"), job);
    q.Open();
    return !q.Eof();
}

// The caller chooses the job number, and nothing is read back from the procedure. The interval and
// the routine are passed as text, not as evaluated values. A procedure call needs the BEGIN/END
// block to run as a statement.
void CriaJobBloqueio(double job, const QDateTime &proximaExecucao, const QString &intervalo, const QString &rotina)
{
    TQuery q;
    q.SQL = {QStringLiteral("BEGIN"),
             QStringLiteral("  KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what);"),
             QStringLiteral("END;")};
    q.bindFloat(QStringLiteral("job"), job);
    q.bindDate(QStringLiteral("p_nextDate"), proximaExecucao);
    q.bindText(QStringLiteral("p_interval"), intervalo);
    q.bindText(QStringLiteral("p_what"), rotina);
    q.ExecSQL();
}

// Only the job is dropped here: the numbers stored in PARAMETROS are not cleared by this block.
void RemoveJobBloqueio(double job)
{
    TQuery q;
    q.SQL = {QStringLiteral("BEGIN"), QStringLiteral("  KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB);"),
             QStringLiteral("END;")};
    q.bindFloat(QStringLiteral("JOB"), job);
    q.ExecSQL();
}
