/*
 * Reads a product's packaging, rod and recipient weights from the KORVA_VEN and KORVA_PCP tables.
 * AbreTara and AbreRecipientesIndustriais hand a query to the caller's dataset and leave the rows
 * there, while TaraVaraRecipiente and UltimoRecipienteDoDia read the first row of a query of their
 * own and return an optional value. No state is kept between calls, so their order does not
 * matter.
 */
#include "TarasProduto.h"

#include "entry/Query.h"

namespace {

// The packaging of the product on its order item; the box's whole packaging
// comes from the host (korva_ven.peso_bruto_produto, for the pieces).
const QStringList kTara{
    QStringLiteral("SELECT /*PRG# 4902*/ NVL(P.UTILIZA_EMBALAGEM_PLASTICA, 0) UTILIZA_EMBALAGEM_PLASTICA,"),
    QStringLiteral("       NVL(P.PESO_EMBALAGEM_PLASTICA, 0) PESO_EMBALAGEM_PLASTICA,"),
    QStringLiteral("       CASE WHEN NVL(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO"),
    QStringLiteral("            ELSE NVL(E.PESO, 0) END PESO_EMBALAGEM,"),
    QStringLiteral("       P.QUANTIDADE_EMBALAGEM, NVL(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,"),
    QStringLiteral("       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA,"),
    QStringLiteral("       NVL(I.TARA_EMBALAGEM, 0) + NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_EMBALAGEM_PRG,"),
    QStringLiteral("       NVL(I.TARA_EMBALAGEM, KORVA_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, :P_QTD_PC)"),
    QStringLiteral("           - NVL(E.PESO, 0)) TARA_EMBALAGEM,"),
    QStringLiteral("       NVL(KORVA_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, :P_QTD_PC), 0) TARA_TOTAL"),
    QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
    QStringLiteral("  LEFT JOIN KORVA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
    QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")};

} // namespace

// The item is outer-joined by its id alone: an id without an item still gives the product's row,
// with the item's tares null, and the caller must pass an item that belongs to the product.
// PESO_EMBALAGEM takes the item's own tare when it is not zero: 0.5 on the item wins over a
// packaging of 0.3, while 0 or null falls back to the 0.3.
void AbreTara(TDadosConsulta &Q_Tara, double qtdPc, double idItemTabelaPcp, const QString &codigoProduto)
{
    TQuery q;
    q.SQL = kTara;
    q.bindFloat(QStringLiteral("P_QTD_PC"), qtdPc);
    q.bindFloat(QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    Q_Tara.Abrir(q);
}

std::optional<double> TaraVaraRecipiente(const QString &codigoProduto)
{
    TQuery produto;
    produto.setSql(QStringLiteral("SELECT /*PRG# 4902*/ NVL(UTILIZA_RECIPIENTE_INDUSTRIAL, 0) "
                                  "UTILIZA_RECIPIENTE_INDUSTRIAL, NVL(TARA_VARA, 0) TARA_VARA "
                                  "FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    produto.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    produto.Open();
    // An unknown product and one without the flag both give none. A flagged product with no rod
    // weight gives 0, so callers must tell none from 0.
    if (produto.Eof() || produto.AsFloat(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")) != 1)
        return std::nullopt;
    return produto.AsFloat(QStringLiteral("TARA_VARA"));
}

void AbreRecipientesIndustriais(TDadosConsulta &Q_RecipienteIndustrial)
{
    TQuery recipientes;
    recipientes.setSql(QStringLiteral("SELECT /*PRG# 4902*/ CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL "
                                      "FROM KORVA_PCP.RECIPIENTE_INDUSTRIAL ORDER BY CODIGO"));
    Q_RecipienteIndustrial.Abrir(recipientes);
}

std::optional<TRecipienteVaras> UltimoRecipienteDoDia(double idLinhaProducao, const QString &codigoProduto)
{
    TQuery q;
    // Newest first by id, since just the first row is read. Today is the database's date, not the
    // workstation's.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ L.ID_RECIPIENTE_INDUSTRIAL, L.QTDE_VARA"),
             QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA L"),
             QStringLiteral("  JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = L.ID_TABELA_PCP"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
             QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
             QStringLiteral("   AND TRUNC(L.DATA_PRODUCAO) = TRUNC(SYSDATE)"),
             QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA DESC")};
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.Open();
    // Just the latest box counts: when it has no recipient the answer is none, even if an earlier
    // box of the day had one.
    if (q.Eof() || q.IsNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")))
        return std::nullopt;
    return TRecipienteVaras{q.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")), q.AsFloat(QStringLiteral("QTDE_VARA"))};
}
