#include "LotesProducao.h"

#include "entry/Query.h"

namespace {

// The lots of the company, origin and operation linked to the user.
const QString kBuscaLote = QStringLiteral(
    "SELECT /*PRG# 4902*/ PL.NUMERO_LOTE \"Número do Lote\", PL.DESCRICAO \"Descrição\", PL.OPERACAO \"Operação\",\n"
    "       PL.ID_PARAMETRO_LOTE\n"
    "  FROM KORVA_PCP.PARAMETRO_LOTE PL\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    " WHERE PL.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND PL.ORIGEM = :origem\n"
    "   AND PL.OPERACAO = :operacao\n"
    "   AND PLU.USUARIO = :username\n"
    " ORDER BY PL.NUMERO_LOTE");

// The lot of the order item, when the user may use it.
const QString kBuscaLoteOP = QStringLiteral(
    "SELECT /*PRG# 4902*/ PL.NUMERO_LOTE \"Número do Lote\", PL.DESCRICAO \"Descrição\", PL.OPERACAO \"Operação\",\n"
    "       PL.ID_PARAMETRO_LOTE\n"
    "  FROM KORVA_VEN.PRODUTO P\n"
    "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.CODIGO_PRODUTO = P.CODIGO_PRODUTO\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    " WHERE I.ID_TABELA_PCP = :id_tabela_pcp\n"
    "   AND I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp\n"
    "   AND PL.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND PL.ORIGEM = :origem\n"
    "   AND PLU.USUARIO = :username");

std::optional<TLoteEncontrado> encontrado(TQuery &q)
{
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TLoteEncontrado{q.AsString(QStringLiteral("Número do Lote")), q.AsString(QStringLiteral("Descrição")),
                           q.AsString(QStringLiteral("Operação"))};
}

} // namespace

std::optional<TLoteEncontrado> LoteDoItem(double idTabelaPcp, double idItemTabelaPcp, double codigoEmpresa,
                                          const QString &origem, const QString &usuario)
{
    TQuery Q_BuscaLote;
    Q_BuscaLote.setSql(kBuscaLoteOP);
    Q_BuscaLote.bindFloat(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_BuscaLote.bindFloat(QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp);
    Q_BuscaLote.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_BuscaLote.bindText(QStringLiteral("origem"), origem);
    Q_BuscaLote.bindText(QStringLiteral("username"), usuario);
    return encontrado(Q_BuscaLote);
}

std::optional<TLoteEncontrado> LoteDoUsuario(const QString &operacao, double codigoEmpresa, const QString &origem,
                                             const QString &usuario)
{
    TQuery Q_BuscaLote;
    Q_BuscaLote.setSql(kBuscaLote);
    Q_BuscaLote.bindText(QStringLiteral("operacao"), operacao);
    Q_BuscaLote.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_BuscaLote.bindText(QStringLiteral("origem"), origem);
    Q_BuscaLote.bindText(QStringLiteral("username"), usuario);
    return encontrado(Q_BuscaLote);
}

void AbreFlagsLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote)
{
    TQuery q;
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ id_parametro_lote, descricao, valida_peso, operacao operacao_lote,"),
             QStringLiteral("       amostra, valida_qtde_peca, sobra_producao, retorno_materia_prima"),
             QStringLiteral("  from korva_pcp.parametro_lote"),
             QStringLiteral(" where codigo_empresa = :codigo_empresa and numero_lote = :numero_lote")};
    q.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.bindFloat(QStringLiteral("numero_lote"), numeroLote);
    Q_ParametroLote.Abrir(q);
}

void AbreParametroLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote)
{
    TQuery q;
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ * from korva_pcp.parametro_lote"),
             QStringLiteral(" where codigo_empresa = :codigo_empresa and numero_lote = :numero_lote")};
    q.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.bindFloat(QStringLiteral("numero_lote"), numeroLote);
    Q_ParametroLote.Abrir(q);
}

QString DescricaoLote(double codigoEmpresa, double numeroLote)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ DESCRICAO FROM KORVA_PCP.PARAMETRO_LOTE"),
             QStringLiteral(" WHERE NUMERO_LOTE = :NUMERO_LOTE AND CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.bindFloat(QStringLiteral("NUMERO_LOTE"), numeroLote);
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    return q.Eof() ? QString() : q.AsString(QStringLiteral("DESCRICAO"));
}

std::optional<TLoteInformado> LoteInformado(double codigoEmpresa, double numeroLote, const QString &origem,
                                            const QString &operacao, const QString &usuario)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.ID_PARAMETRO_LOTE, P.DESCRICAO, P.VALIDA_QTDE_PECA, P.NUMERO_LOTE,"),
             QStringLiteral("       P.VALIDA_PESO"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETRO_LOTE P"),
             QStringLiteral("  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO U ON U.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE"),
             QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.NUMERO_LOTE = :NUMERO_LOTE"),
             QStringLiteral("   AND P.ORIGEM = :ORIGEM AND P.OPERACAO = :OPERACAO AND U.USUARIO = :USUARIO")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bindFloat(QStringLiteral("NUMERO_LOTE"), numeroLote);
    q.bindText(QStringLiteral("ORIGEM"), origem);
    q.bindText(QStringLiteral("OPERACAO"), operacao);
    q.bindText(QStringLiteral("USUARIO"), usuario);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TLoteInformado{q.AsFloat(QStringLiteral("ID_PARAMETRO_LOTE")), q.AsString(QStringLiteral("NUMERO_LOTE")),
                          q.AsString(QStringLiteral("DESCRICAO")), q.AsFloat(QStringLiteral("VALIDA_QTDE_PECA")),
                          q.AsFloat(QStringLiteral("VALIDA_PESO")) == 1};
}

bool LotePermitidoAoUsuario(double idParametroLote, const QString &usuario)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.ID_PARAMETRO_LOTE FROM KORVA_PCP.PARAMETRO_LOTE P"),
             QStringLiteral("  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO U ON U.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE"),
             QStringLiteral(" WHERE U.USUARIO = :USUARIO AND P.ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE")};
    q.bindText(QStringLiteral("USUARIO"), usuario);
    q.bindFloat(QStringLiteral("ID_PARAMETRO_LOTE"), idParametroLote);
    q.Open();
    return !q.Eof();
}

// The columns are named as the search dialog reads them back (upper case):
// a filtered column is found by its name on either engine.
QString PesquisaLotes()
{
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ T.NUMERO_LOTE \"NÚMERO DO LOTE\", T.DESCRICAO \"DESCRIÇÃO\"\n"
        "  FROM KORVA_PCP.PARAMETRO_LOTE T\n"
        "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO U ON U.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE\n"
        " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA AND T.ORIGEM = :ORIGEM AND T.OPERACAO = :OPERACAO\n"
        "   AND U.USUARIO = :USUARIO");
}

QHash<QString, QVariant> ValoresPesquisaLotes(const QVariant &codigoEmpresa, const QString &origem,
                                              const QString &operacao, const QString &usuario)
{
    return {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa.toDouble()},
            {QStringLiteral("ORIGEM"), origem},
            {QStringLiteral("OPERACAO"), operacao},
            {QStringLiteral("USUARIO"), usuario}};
}

void GravaLoteNoItem(double idTabelaPcp, const QString &codigoProduto, double idParametroLote)
{
    TQuery q;
    q.SQL = {QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE"),
             QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND CODIGO_PRODUTO = :CODIGO_PRODUTO")};
    q.bindFloat(QStringLiteral("ID_PARAMETRO_LOTE"), idParametroLote);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.ExecSQL();
}
