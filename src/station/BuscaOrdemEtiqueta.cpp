/*
 * Turns the text of a scanned order label into an order id and the product to make. One statement
 * holds a branch for "OP" labels and another for plain order ids, and the bound label type lets at
 * most one of them return rows. The first row by priority is used; on a grouped process a second
 * query then replaces its product with one that consumes the label product's material.
 */
#include "BuscaOrdemEtiqueta.h"

#include "entry/Query.h"

namespace {

// Q_BuscaOP: one branch per kind of label.
const QStringList kBuscaOP{
    QStringLiteral("SELECT /*PRG# 4902*/ T.ID_TABELA_PCP, PE.CODIGO_PRODUTO, PS.CODIGO_MATERIAL, 0 PRIORIDADE,"),
    QStringLiteral("       (SELECT COUNT(*) FROM KORVA_PCP.LINHA_PRODUCAO_PROCESSO LP"),
    QStringLiteral("         WHERE LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO AND LP.ID_PROCESSO = :ID_PROCESSO"),
    QStringLiteral("           AND LP.AGRUPAR = 1) POSSUI_PROCESSO_AGRUPADO"),
    QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
    QStringLiteral("  JOIN KORVA_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP"),
    QStringLiteral("  JOIN KORVA_PCP.SAIDA_PRODUCAO_PROCESSOS S ON S.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"),
    QStringLiteral("  JOIN KORVA_VEN.PRODUTO PS ON PS.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO"),
    QStringLiteral("  JOIN KORVA_PEC.PESAGEM_DESOSSA D ON D.ID_PESAGEM_DESOSSA = S.ID_PESAGEM_DESOSSA"),
    QStringLiteral("  JOIN KORVA_VEN.PRODUTO PE ON PE.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO"),
    QStringLiteral(" WHERE :TIPO_ETIQUETA = 'OP' AND T.ID_TABELA_PCP = :ID_TABELA_PCP"),
    QStringLiteral("   AND PS.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
    QStringLiteral("UNION ALL"),
    QStringLiteral("SELECT T.ID_TABELA_PCP, I.CODIGO_PRODUTO, NULL CODIGO_MATERIAL, I.PRIORIDADE_PRODUCAO PRIORIDADE,"),
    QStringLiteral("       0 POSSUI_PROCESSO_AGRUPADO"),
    QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
    QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
    QStringLiteral(" WHERE :TIPO_ETIQUETA <> 'OP' AND T.ID_TABELA_PCP = :ID_TABELA_PCP"),
    QStringLiteral("   AND NVL(I.SITUACAO, 'A') <> 'C'"),
    QStringLiteral("   AND (I.ID_PROCESSO = :ID_PROCESSO OR :ID_PROCESSO = 0)"),
    QStringLiteral(" ORDER BY 4")};

// The order's open product whose technical sheet consumes the material.
QString produtoQueConsome(double idTabelaPcp, double codigoMaterial)
{
    TQuery q;
    // An item counts as open unless its SITUACAO is 'C'; null is read as 'A'. The sort matters
    // because only the first row is read.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO"),
             QStringLiteral("  FROM KORVA_PCP.FICHA_TECNICA_ITEM F"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = F.SEQUENCIAL_PRODUTO"),
             QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.CODIGO_PRODUTO = P.CODIGO_PRODUTO"),
             QStringLiteral(" WHERE F.ESPECIE = 'M' AND F.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
             QStringLiteral("   AND I.ID_TABELA_PCP = :ID_TABELA_PCP AND NVL(I.SITUACAO, 'A') <> 'C'"),
             QStringLiteral(" ORDER BY I.PRIORIDADE_PRODUCAO")};
    q.bindFloat(QStringLiteral("CODIGO_MATERIAL"), codigoMaterial);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.Open();
    return q.Eof() ? QString() : q.AsString(QStringLiteral("CODIGO_PRODUTO"));
}

} // namespace

TOrdemEtiqueta BuscaOrdemEtiqueta(const QString &etiqueta, double idProcesso)
{
    const bool etiquetaOP = etiqueta.startsWith(QLatin1String("OP"));
    TQuery q;
    q.SQL = kBuscaOP;
    // For "OP0000012345001" the order is "000001234", which converts to 1234, and the product is
    // "5001". Text that is not a number converts to 0, so the search then runs for order 0.
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), (etiquetaOP ? etiqueta.mid(2, 9) : etiqueta).toDouble());
    q.bindFloat(QStringLiteral("ID_PROCESSO"), idProcesso);
    // The first two characters choose the branch: "OP" the first, other text, such as the "12" of
    // order 1234, the second.
    q.bindText(QStringLiteral("TIPO_ETIQUETA"), etiqueta.left(2));
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), etiquetaOP ? etiqueta.mid(11) : QString());
    q.Open();
    if (q.Eof())
        return {};
    TOrdemEtiqueta ordem{true, q.AsFloat(QStringLiteral("ID_TABELA_PCP")), q.AsString(QStringLiteral("CODIGO_PRODUTO"))};
    // Only the "OP" branch can report a grouped process, as the other returns a constant 0. If no
    // open item of the order consumes the material, the product becomes empty while encontrada
    // stays true, so a found order does not guarantee a product.
    if (etiquetaOP && q.AsFloat(QStringLiteral("POSSUI_PROCESSO_AGRUPADO")) > 0)
        ordem.codigoProduto = produtoQueConsome(ordem.idTabelaPcp, q.AsFloat(QStringLiteral("CODIGO_MATERIAL")));
    return ordem;
}
