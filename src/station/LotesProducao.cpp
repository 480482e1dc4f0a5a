/*
 * Finds the production lot a station may use and loads a lot's parameters. The two lookups bind
 * different statements but hand them to one shared reader, which opens the query and turns its
 * first row into the result. Both statements must therefore keep the same three quoted column
 * aliases. The two loaders select from the parameter table by company and lot number and open the
 * result in the caller's dataset. Nothing is kept between calls, and the code here only reads.
 */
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
    "   AND PLU.USERNAME LIKE :username");

// The lot of the order item.
const QString kBuscaLoteOP = QStringLiteral(
    "SELECT /*PRG# 4902*/ PL.NUMERO_LOTE \"Número do Lote\", PL.DESCRICAO \"Descrição\", PL.OPERACAO \"Operação\",\n"
    "       PL.ID_PARAMETRO_LOTE\n"
    "  FROM KORVA_VEN.PRODUTO P\n"
    "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    " WHERE I.ID_TABELA_PCP = :id_tabela_pcp\n"
    "   AND I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp\n"
    "   AND PL.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND PL.ORIGEM = :origem\n"
    "   AND PLU.USERNAME LIKE :username");

// The query must arrive with its text and parameters set, since it is opened here. Only the first
// row counts; no row gives an empty optional.
std::optional<TLoteEncontrado> encontrado(TQuery &q)
{
    q.Open();
    if (q.Eof())
        return std::nullopt;
    // The fields are read by the quoted aliases of the SELECT, accents included, so an alias
    // changed in one statement must change in the other and here.
    return TLoteEncontrado{q.AsString(QStringLiteral("Número do Lote")), q.AsString(QStringLiteral("Descrição")),
                           q.AsString(QStringLiteral("Operação"))};
}

} // namespace

// No operation is asked for here: the lot comes from the item's own link, and its operation is
// returned for the caller to use.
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
    // The name is the pattern of a LIKE: % and _ in it act as wildcards.
    Q_BuscaLote.bindText(QStringLiteral("username"), usuario);
    return encontrado(Q_BuscaLote);
}

void AbreFlagsLote(TDadosConsulta &Q_ParametroLote, double codigoEmpresa, double numeroLote)
{
    TQuery q;
    // The operation comes out under the alias operacao_lote, while AbreParametroLote delivers it
    // under the table's own column name.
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
