/*
 * Answers the station's questions about a product: its full details on an order item, its EAN
 * link, its material's blocking and a few single settings. Two functions fill a dataset the caller
 * owns, so the caller walks the rows; the others run their own query and return a plain value.
 * Where no row is found, the value-returning queries report it as none, false or empty text
 * instead of throwing. MaterialBloqueado takes the material code that ProdutoComEan returns.
 */
#include "DetalhesProduto.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// The product with its order item (when the item is of the order and of the
// station's origin: the order's, else the product line's; an item whose
// origin is stated nowhere is taken), its packaging, tares, standard-weight
// window, dates, language and lot, and the weight under which the scale
// counts as emptied. The product's line, material and layout are read when
// registered: a product without them is still the order's product.
const QStringList kDetalhesProduto{
    QStringLiteral("SELECT /*PRG# 4902*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.ID_EMBALAGEM,"),
    QStringLiteral("       NVL(P.PERMITE_PESO_PADRAO, 0) PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO,"),
    QStringLiteral("       NVL(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM, NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO,"),
    QStringLiteral("       NVL(P.PESO_BRUTO, 0) PESO_BRUTO, I.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, T.OPERACAO,"),
    QStringLiteral("       NVL(I.QTD_MINIMA_PECAS, 0) QTD_MINIMA_PECAS, NVL(I.QTD_MAXIMA_PECAS, 0) QTD_MAXIMA_PECAS,"),
    QStringLiteral("       I.QUANTIDADE_PRODUZIR * (1 + NVL(I.TOLERANCIA, 0) / 100) QUANTIDADE_PRODUZIR,"),
    QStringLiteral("       NVL(U.TIPO_UNIDADE_MEDIDA, 'U') TIPO_UNIDADE_MEDIDA,"),
    QStringLiteral("       NVL(I.LIMITE_MINIMO_PESO, 0) LIMITE_MINIMO_PESO, NVL(I.LIMITE_MAXIMO_PESO, 0) LIMITE_MAXIMO_PESO,"),
    QStringLiteral("       NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_ORDEM_PRODUCAO,"),
    QStringLiteral("       P.CODIGO_BARRA, P.ESPECIE_VOLUME, NVL(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,"),
    QStringLiteral("       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA, P.TIPO_CLASSIFICACAO,"),
    QStringLiteral("       NVL(P.UTILIZA_GANCHEIRA, 0) UTILIZA_GANCHEIRA, NVL(P.TARA_GANCHEIRA, 0) TARA_GANCHEIRA,"),
    QStringLiteral("       NVL(P.TARA_CARRETILHA, 0) TARA_CARRETILHA,"),
    QStringLiteral("       NVL(P.VALIDA_PRODUCAO_PESO_PADRAO, 0) VALIDA_PRODUCAO_PESO_PADRAO,"),
    QStringLiteral("       NVL(P.VARIACAO_PESO_PADRAO_MINIMO, 0) VARIACAO_PESO_PADRAO_MINIMO,"),
    QStringLiteral("       NVL(P.VARIACAO_PESO_PADRAO_MAXIMO, 0) VARIACAO_PESO_PADRAO_MAXIMO,"),
    QStringLiteral("       M.ID_LAYOUT_EXP, LE.ATIVO, NVL(T.ORIGEM, LP.ORIGEM) ORIGEM,"),
    QStringLiteral("       NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) ID_ORDEM_VENDA, I.DATA_PRODUCAO, I.DATA_ETIQUETA,"),
    QStringLiteral("       I.DATA_ABATE, NVL(I.DIAS_VALIDADE, P.DIAS_VALIDADE) DIAS_VALIDADE, P.CALCULA_VALIDADE_SOBRE,"),
    QStringLiteral("       NVL(P.IMPRIME_VALIDADE, 1) IMPRIME_VALIDADE, P.DIAS_CONGELAMENTO, I.SEXO,"),
    QStringLiteral("       PL.NUMERO_LOTE, PL.OPERACAO OPERACAO_LOTE, I.ID_PARAMETRO_LOTE,"),
    QStringLiteral("       NVL(I.ID_IDIOMA, LE.ID_IDIOMA) ID_IDIOMA, NVL(I.TARA_EMBALAGEM, 0) TARA_EMBALAGEM_ORDEM,"),
    QStringLiteral("       NVL(T.LOTE_ABATE_ETIQUETA, 0) LOTE_ABATE_ETIQUETA,"),
    QStringLiteral("       CASE WHEN NVL(P.PESO_BRUTO, 0) = 0 THEN 0"),
    QStringLiteral("            WHEN :ORIGEM = 'T' THEN P.PESO_BRUTO * 0.1"),
    QStringLiteral("            WHEN I.ID_ITEM_TABELA_PCP IS NOT NULL THEN NVL(I.LIMITE_MINIMO_PESO,"),
    QStringLiteral("                 P.PESO_BRUTO - P.PESO_BRUTO * NVL(I.PERCENTUAL_VARIACAO_EMBALAGEM, 0) / 100)"),
    QStringLiteral("            ELSE P.PESO_BRUTO * 0.3 END LIMITE_PESO,"),
    QStringLiteral("       CASE WHEN T.OPERACAO = 'P' AND (NVL(P.EXIGE_ETIQUETA_INTERNA, 0) = 1"),
    QStringLiteral("                 OR NVL(DA.EXIGE_ETIQUETA_INTERNA, 0) = 1) THEN 1 ELSE 0 END EXIGE_ETIQUETA_INTERNA,"),
    QStringLiteral("       NVL((SELECT MAX(PPR.RETORNO_MP_ETIQUETA_POR_PECA) FROM KORVA_PCP.PARAMETROS_PRODUTO_RETORNO PPR"),
    QStringLiteral("              JOIN KORVA_PCP.PARAMETROS PR ON PR.ID_PARAMETROS = PPR.ID_PARAMETROS"),
    QStringLiteral("             WHERE PPR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
    QStringLiteral("               AND PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA), 0) RETORNO_MP_ETIQUETA_POR_PECA"),
    QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
    QStringLiteral("       AND I.ID_TABELA_PCP = :ORDEM_PRODUCAO AND I.CODIGO_PRODUTO = P.CODIGO_PRODUTO"),
    QStringLiteral("       AND NVL(NVL((SELECT T0.ORIGEM FROM KORVA_PCP.TABELA_PCP T0 WHERE T0.ID_TABELA_PCP = I.ID_TABELA_PCP),"),
    QStringLiteral("                   (SELECT L0.ORIGEM FROM KORVA_VEN.LINHA L0 WHERE L0.CODIGO_LINHA = P.CODIGO_LINHA)),"),
    QStringLiteral("               :ORIGEM) = :ORIGEM"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
    QStringLiteral("  LEFT JOIN KORVA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)"),
    QStringLiteral("  LEFT JOIN KORVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
    QStringLiteral("  LEFT JOIN KORVA_VEN.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
    QStringLiteral("  LEFT JOIN KORVA_VEN.LINHA LP ON LP.CODIGO_LINHA = P.CODIGO_LINHA"),
    QStringLiteral("  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
    QStringLiteral("  LEFT JOIN KORVA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE"),
    QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")};

} // namespace

// Fills the caller's dataset with the product and whatever could be joined to it. The conditions
// on the order item stand in the join and not in the WHERE clause, so an item of another order,
// product or origin leaves the item and order columns null while the product row still comes back.
// Moving them to the WHERE clause would make such a product look unregistered. An unknown product
// code gives no row at all.
void AbreDetalhesProduto(TDadosConsulta &Q_DetalhesProduto, const TCriterioDetalhes &criterio)
{
    TQuery q;
    // QUANTIDADE_PRODUZIR already includes the tolerance: 1000 ordered with 5 percent gives 1050,
    // so a caller must not add it again. It is null when no item was joined, whereas the weight
    // limits and tares fall back to 0.
    q.SQL = kDetalhesProduto;
    // Order and item must agree: an item id that belongs to another order joins nothing, even for
    // the right product. The order's own columns then stay null too, because the order is reached
    // through the item.
    q.bindFloat(QStringLiteral("ORDEM_PRODUCAO"), criterio.ordemProducao);
    q.bindFloat(QStringLiteral("ID_ITEM_TABELA_PCP"), criterio.idItemTabelaPcp);
    // The product code both selects the product and has to match the item's, so an item left over
    // from a previously chosen product is not taken for this one.
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), criterio.codigoProduto);
    // The origin filters the item and also steers LIMITE_PESO, whose cases are tried in order. For
    // a gross weight of 20, origin 'T' gives 2 whether or not there is an item. Otherwise an item
    // gives its minimum weight or, lacking one, the gross weight less its variation, so 10 percent
    // gives 18. Without an item the result is 6. A product with no gross weight gets 0 before any
    // other case is looked at.
    q.bindText(QStringLiteral("ORIGEM"), criterio.origem);
    // EXIGE_ETIQUETA_INTERNA can be 1 only for an order whose OPERACAO is 'P', set by either the
    // product or the slaughter destination; without a joined order it is 0.
    Q_DetalhesProduto.Abrir(q);
}

// The inner join makes a product without an EAN and an unknown product look the same: both give
// none. Several EANs repeat the same product columns, so reading the first row is enough.
std::optional<TProdutoEan> ProdutoComEan(const QString &codigoProduto)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO, NVL(P.UTILIZA_PRE_PESAGEM, 0) UTILIZA_PRE_PESAGEM,"),
             QStringLiteral("       P.CODIGO_MATERIAL"),
             QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TProdutoEan{q.AsFloat(QStringLiteral("UTILIZA_PRE_PESAGEM")) == 1, q.AsFloat(QStringLiteral("CODIGO_MATERIAL"))};
}

// Only the newest history row counts, with the higher id deciding between rows of the same date. A
// block followed by a later row of another type is therefore no longer a block, and a material
// without history is not blocked.
bool MaterialBloqueado(double codigoMaterial)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ TIPO FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL"),
             QStringLiteral(" WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"),
             QStringLiteral(" ORDER BY DATA_HISTORICO DESC, ID_HISTORICO_BLOQUEIO_MATERIAL DESC")};
    q.bindFloat(QStringLiteral("CODIGO_MATERIAL"), codigoMaterial);
    q.Open();
    return !q.Eof() && q.AsString(QStringLiteral("TIPO")) == QLatin1String("B");
}

// Limited to the company and to EANs registered with standard '13'. AbreProdutoCodigoBarra has
// neither limit, so a code can be found there and not here.
QString ProdutoDoEan13(double codigoEmpresa, const QString &codigoEan)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO"),
             QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.PADRAO = '13'"),
             QStringLiteral("   AND E.CODIGO_EAN = :CODIGO_EAN")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bindText(QStringLiteral("CODIGO_EAN"), codigoEan);
    q.Open();
    return q.Eof() ? QString() : q.AsString(QStringLiteral("CODIGO_PRODUTO"));
}

// One EAN may match several products or none. The rows are left to the caller, who has to handle
// both cases.
void AbreProdutoCodigoBarra(TDadosConsulta &Q_CodigoBarra, const QString &codigoBarra)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO"),
             QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
             QStringLiteral("  JOIN KORVA_VEN.PRODUTO_EAN E ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE E.CODIGO_EAN = :CODIGO_BARRA")};
    q.bindText(QStringLiteral("CODIGO_BARRA"), codigoBarra);
    Q_CodigoBarra.Abrir(q);
}

// An unknown product answers false, the same as one whose setting is not 1.
bool ImprimeEtiquetaProducao(const QString &codigoProduto)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ IMPRIMIR_ETIQUETA_PRODUCAO FROM KORVA_VEN.PRODUTO "
                            "WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.Open();
    return !q.Eof() && q.AsFloat(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")) == 1;
}

// Reads the product's own days only. The details query puts the order item's days first and falls
// back to these, so the two can differ for the same product.
QVariant DiasValidadeProduto(const QString &codigoProduto)
{
    return BuscaValor(QStringLiteral("KORVA_VEN.PRODUTO"), QStringLiteral("DIAS_VALIDADE"),
                      QStringLiteral("CODIGO_PRODUTO"), QString(), codigoProduto);
}
