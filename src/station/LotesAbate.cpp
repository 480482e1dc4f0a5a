/*
 * Looks up slaughter lots for a production order or a box, and whether a sales order's destination
 * has them printed. The two share lists run different SELECTs through one loop and one row reader,
 * which allows for columns that a SELECT leaves out. The other two lookups read only the first row
 * of their result, so there the ORDER BY decides the answer.
 */
#include "LotesAbate.h"

#include "entry/Query.h"

namespace {

QVariant testeira(TQuery &q)
{
    q.Open();
    // An absent row and a null column both come back as a null value, which the caller treats
    // alike.
    return q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("LOTE_ABATE_TESTEIRA"));
}

TParcelaLoteAbate parcela(const TQuery &q)
{
    // The share queries select different columns: UltimoLoteInformado, for one, leaves out
    // ID_LOTE_ENTRADA. The name is looked for first, and a column that was not selected becomes a
    // null field.
    const auto campo = [&q](const char *nome) {
        return q.FieldNames().contains(QLatin1String(nome), Qt::CaseInsensitive) ? q.FieldByName(QLatin1String(nome))
                                                                                 : QVariant();
    };
    return {campo("NUMERO_LOTE"),
            campo("ID_LOTE_ABATE"),
            campo("QUANTIDADE_PECA"),
            campo("SEQUENCIA"),
            campo("ID_LOTE_ENTRADA_LOTE_ABATE"),
            campo("ID_LOTE_ENTRADA")};
}

QList<TParcelaLoteAbate> parcelas(TQuery &q)
{
    QList<TParcelaLoteAbate> lista;
    for (q.Open(); !q.Eof(); q.Next())
        lista << parcela(q);
    return lista;
}

} // namespace

bool LoteAbateTesteiraDestino(double idOrdemVenda)
{
    TQuery daOrdem;
    daOrdem.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ D.LOTE_ABATE_TESTEIRA"),
                   QStringLiteral("  FROM KORVA_VEN.ORDEM_VENDA O"),
                   QStringLiteral("  JOIN KORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE"),
                   QStringLiteral(" WHERE O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA")};
    daOrdem.bindFloat(QStringLiteral("ID_ORDEM_VENDA"), idOrdemVenda);
    QVariant valor = testeira(daOrdem);
    // The fallback runs when the order, its destination or the flag's value is missing. A stored 0
    // is not null, so it stands as a no and the home-market destination is not consulted.
    if (valor.isNull()) {
        TQuery interno;
        interno.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ LOTE_ABATE_TESTEIRA FROM KORVA_PEC.DESTINO_ABATE"),
                       QStringLiteral(" WHERE MERCADO_INTERNO = 1 AND TIPO_DESTINO = 'D'"),
                       QStringLiteral(" ORDER BY ID_DESTINO_ABATE")};
        valor = testeira(interno);
    }
    // A null value converts to 0, so having no destination at all gives false.
    return valor.toDouble() == 1;
}

std::optional<QVariant> LoteAbateDaOrdem(double idTabelaPcp, const QVariant &sequencia)
{
    TQuery q;
    // The sequence filter is switched off by 0. GROUP BY folds a lot linked to the order more than
    // once into one row, and the descending sort puts the highest lot number first, the only row
    // read.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ LA.NUMERO_LOTE, LA.ID_LOTE_ABATE"),
             QStringLiteral("  FROM KORVA_PCP.ORDEM_PRODUCAO OP"),
             QStringLiteral("  JOIN KORVA_PCP.ORDEM_PRODUCAO_LOTE OPL ON OPL.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"),
             QStringLiteral("  JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = OPL.ID_LOTE_ABATE"),
             QStringLiteral(" WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP"),
             QStringLiteral("   AND (LA.SEQUENCIA = :SEQUENCIA OR :SEQUENCIA = 0)"),
             QStringLiteral(" GROUP BY LA.NUMERO_LOTE, LA.ID_LOTE_ABATE"),
             QStringLiteral(" ORDER BY LA.NUMERO_LOTE DESC")};
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    // A null or non-numeric sequence converts to 0 and so matches any lot of the order.
    q.bindFloat(QStringLiteral("SEQUENCIA"), sequencia.toDouble());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("ID_LOTE_ABATE"));
}

QList<TParcelaLoteAbate> UltimoLoteInformado(const QString &codigoProduto, double idTabelaPcp)
{
    TQuery q;
    // The subselect picks the newest box by its greatest id, for this product within this order
    // only. If there is no such box, MAX is null and the list is empty. It is also empty when the
    // newest box has no shares, as older boxes are not tried.
    q.SQL = {
        QStringLiteral("SELECT /*PRG# 4902*/ LA.NUMERO_LOTE, LA.ID_LOTE_ABATE, LA.SEQUENCIA, L.QUANTIDADE_PECA"),
        QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE L"),
        QStringLiteral("  JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = (SELECT MAX(E.ID_LOTE_ENTRADA)"),
        QStringLiteral("                              FROM KORVA_PCP.LOTE_ENTRADA E"),
        QStringLiteral(
            "                              JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                             WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("                               AND E.ID_TABELA_PCP = :ID_TABELA_PCP)"),
        QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA_LOTE_ABATE")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return parcelas(q);
}

QList<TParcelaLoteAbate> ResumoLote(const QVariant &idLoteEntrada)
{
    TQuery q;
    // Sorted by the share's own id, descending, so the last one recorded leads;
    // UltimoLoteInformado lists its shares the other way round.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ LA.NUMERO_LOTE, L.QUANTIDADE_PECA, L.ID_LOTE_ENTRADA_LOTE_ABATE,"),
             QStringLiteral("       L.ID_LOTE_ENTRADA, L.ID_LOTE_ABATE, LA.SEQUENCIA"),
             QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA_LOTE_ABATE L"),
             QStringLiteral("  JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
             QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
             QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA_LOTE_ABATE DESC")};
    q.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada.toDouble());
    return parcelas(q);
}
