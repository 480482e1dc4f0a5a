/*
 * Compares what an order asks of one product with what has been produced for it, and adds the
 * order's contract and client as display texts. A single statement gathers everything, and the
 * result is copied into one record. Contract and client are optional, so their texts may be empty
 * while the quantities are still valid.
 */
#include "SaldoOrdemProducao.h"

#include "entry/Query.h"

#include <QVariant>

namespace {

// "key - description", empty without the key.
QString comDescricao(const QVariant &chave, const QVariant &descricao)
{
    // The contract and client come from left joins, so a null key means the order has none.
    if (chave.isNull())
        return {};
    // The 'f' format with no decimals writes the key in full; the default format would turn
    // 1234567 into "1.23457e+06". A null description leaves the key followed by the dash.
    return QString::number(chave.toDouble(), 'f', 0) + QStringLiteral(" - ") + descricao.toString();
}

} // namespace

std::optional<TSaldoOrdemProducao> SaldoOrdemProducao(double idTabelaPcp, double sequencialProduto)
{
    TQuery q;
    // Production is counted by subqueries per item, because joining the lots would repeat each
    // item's quantity once per box in the sum. For type 'U' boxes are counted, otherwise their
    // weight is summed. Two items of 10 and 20 units with 4 and 6 boxes give 30 to produce and 10
    // produced. The type comes from the product's unit, so both totals are read in that unit.
    q.SQL = {
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_TABELA_PCP, C.ID_CONTRATO, C.DESCRICAO, CL.CODIGO_CLIENTE,"),
        QStringLiteral("       CL.RAZAO_SOCIAL, SUM(NVL(I.QUANTIDADE_PRODUZIR, 0)) QUANTIDADE_PRODUZIR,"),
        QStringLiteral("       SUM(CASE WHEN U.TIPO_UNIDADE_MEDIDA = 'U'"),
        QStringLiteral("                THEN (SELECT COUNT(1) FROM KORVA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("                       WHERE L.PRODUCAO = 1 AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                         AND L.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("                         AND L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP)"),
        QStringLiteral("                ELSE NVL((SELECT SUM(L.PESO) FROM KORVA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("                           WHERE L.PRODUCAO = 1 AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                             AND L.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("                             AND L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP), 0) END)"),
        QStringLiteral("       QUANTIDADE_PRODUZIDA"),
        QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN KORVA_VEN.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("  LEFT JOIN KORVA_PCP.CONTRATO C ON C.ID_CONTRATO = T.ID_CONTRATO"),
        QStringLiteral("  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
        QStringLiteral(" GROUP BY T.ID_TABELA_PCP, C.ID_CONTRATO, C.DESCRICAO, CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL")};
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.bindFloat(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    q.Open();
    // Because of the GROUP BY, an order without this product returns no row, rather than a row of
    // null totals. An item with nothing produced still returns its row, with 0 produced.
    if (q.Eof())
        return std::nullopt;
    TSaldoOrdemProducao saldo;
    saldo.idTabelaPcp = q.AsFloat(QStringLiteral("ID_TABELA_PCP"));
    saldo.contrato = comDescricao(q.FieldByName(QStringLiteral("ID_CONTRATO")), q.FieldByName(QStringLiteral("DESCRICAO")));
    saldo.cliente = comDescricao(q.FieldByName(QStringLiteral("CODIGO_CLIENTE")), q.FieldByName(QStringLiteral("RAZAO_SOCIAL")));
    saldo.quantidadeProduzir = q.AsFloat(QStringLiteral("QUANTIDADE_PRODUZIR"));
    saldo.quantidadeProduzida = q.AsFloat(QStringLiteral("QUANTIDADE_PRODUZIDA"));
    return saldo;
}
