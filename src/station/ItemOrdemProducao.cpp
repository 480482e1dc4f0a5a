/*
 * Checks and changes a production order and its items while boxes are weighed. The reads look up
 * situation, produced totals, reception and programming date afresh from the database on each
 * call, with nothing cached. The writes close one item directly, while closing the whole order is
 * left to a stored procedure. No function here calls another, so the caller decides when an item
 * or order is finished.
 */
#include "ItemOrdemProducao.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

TSituacaoOrdem SituacaoOrdem(double idTabelaPcp, const QString &codigoProduto)
{
    TQuery q;
    // The product test sits in the join, not in the WHERE, so an order without an item for this
    // product still returns its row, with today's date and 0 from the NVLs. When several items
    // match, the one with the lowest PRIORIDADE_PRODUCAO comes first, and only that row is read.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO, T.OPERACAO, NVL(I.DATA_ABATE, SYSDATE) DATA_ABATE,"),
             QStringLiteral("       NVL(I.IMPRIMIR_DATA_ABATE_REPROCESSO, 0) IMPRIMIR_DATA_ABATE_REPROCESSO"),
             QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
             QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
             QStringLiteral("       AND I.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
             QStringLiteral(" WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"),
             QStringLiteral(" ORDER BY I.PRIORIDADE_PRODUCAO")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.Open();
    return {q.AsString(QStringLiteral("SITUACAO")), q.AsDateTime(QStringLiteral("DATA_ABATE")),
            q.AsFloat(QStringLiteral("IMPRIMIR_DATA_ABATE_REPROCESSO")) == 1};
}

bool ItemConcluido(double idItemTabelaPcp)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ SITUACAO FROM KORVA_PCP.ITEM_TABELA_PCP"),
             QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP")};
    q.bindFloat(QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.Open();
    // An item that is not found counts as not closed.
    return !q.Eof() && q.AsString(QStringLiteral("SITUACAO")) == QLatin1String("C");
}

TProduzidoItem ProduzidoItem(double idItemTabelaPcp)
{
    TQuery q;
    // An aggregate without GROUP BY returns exactly one row, so no Eof test is needed: an item
    // without boxes gives 0 and 0. Only rows with PRODUCAO = 1 count, so boxes of 20.5 and 19.5
    // give a weight of 40 and 2 boxes.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ NVL(SUM(PESO), 0) PESO, COUNT(*) CAIXAS"),
             QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA"),
             QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP AND PRODUCAO = 1")};
    q.bindFloat(QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.Open();
    return {q.AsFloat(QStringLiteral("PESO")), q.AsFloat(QStringLiteral("CAIXAS"))};
}

void ConcluiItem(double idItemTabelaPcp, const QString &codigoProduto)
{
    TQuery q;
    // Both the item id and the product must match; an id paired with another product's code
    // updates nothing and raises no error.
    q.SQL = {QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'"),
             QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
             QStringLiteral("   AND CODIGO_PRODUTO = :CODIGO_PRODUTO")};
    q.bindFloat(QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.ExecSQL();
}

void EncerraOrdemProducao(double idTabelaPcp)
{
    TQuery encerra;
    encerra.setSql(QStringLiteral("BEGIN korva_pcp.pkg_tabela_pcp.encerra_ordem_producao(:id_tabela_pcp); END;"));
    encerra.bindFloat(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    encerra.ExecSQL();
}

std::optional<TRecepcaoOrdem> RecepcaoOrdem(const QVariant &idTabelaPcp)
{
    TQuery q;
    // Filtering out null receptions makes an unknown order and an order without a reception look
    // the same: no row, hence nullopt. The traced item is not filtered, so it can be null in a
    // returned result.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ ID_RECEPCAO_PRODUTO , ID_RECEPCAO_ITEM_RASTREADO FROM "
                            "KORVA_PCP.ORDEM_PRODUCAO P WHERE P.ID_TABELA_PCP = :ID_TABELA_PCP AND "
                            "ID_RECEPCAO_PRODUTO IS NOT NULL"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TRecepcaoOrdem{q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")),
                          q.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"))};
}

QVariant DataProgramacaoOrdem(double idTabelaPcp)
{
    return BuscaValor(QStringLiteral("KORVA_PCP.TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"),
                      QStringLiteral("ID_TABELA_PCP"), QString(), idTabelaPcp);
}
