/*
 * Reads back boxes already recorded as entry lots. The lookups by box number and by lot id share
 * one query and one mapping into TLoteCaixa and differ only in the WHERE text and the value they
 * bind, so a new column has to be added to the SELECT and to the mapping once. Two smaller queries
 * count a lot's second copies and find the last label number a terminal produced.
 */
#include "CaixasImpressas.h"

#include "entry/Query.h"

#include <functional>

namespace {

// The newest lot that `onde` picks, with what its label is printed with.
std::optional<TLoteCaixa> consultaLote(const QString &onde, const std::function<void(TQuery &)> &valores)
{
    TQuery q;
    // `onde` goes between the joins and the ORDER BY, so it must be a whole WHERE clause using
    // these aliases. The product join is an inner one: a lot without its product is not found,
    // while a missing order, item, material or layout only leaves nulls. Pre-labels are counted in
    // a subquery because a join would repeat the lot for each of them.
    q.SQL = {
        QStringLiteral("SELECT /*PRG# 4902*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ID_TABELA_PCP, L.ID_ITEM_TABELA_PCP,"),
        QStringLiteral("       L.ID_PALLET, NVL(L.SEGUNDA_VIA, 0) SEGUNDA_VIA, NVL(L.ESTORNO, 0) ESTORNO,"),
        QStringLiteral("       NVL(L.EXPEDIDO, 0) EXPEDIDO, NVL(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP,"),
        QStringLiteral("       I.ID_LAYOUT_EXP_SECUNDARIO, I.ID_IDIOMA, NVL(T.ORIGEM, PL.ORIGEM) ORIGEM,"),
        QStringLiteral("       DECODE(I.ID_LAYOUT_EXP, NULL, XM.ATIVO, XI.ATIVO) ATIVO,"),
        QStringLiteral("       (SELECT COUNT(*) FROM KORVA_PCP.PRODUCAO_AUTOMATICA PA"),
        QStringLiteral("         WHERE PA.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) PRE_ETIQUETAS,"),
        QStringLiteral("       NVL(P.UTILIZA_PRE_PESAGEM, 0) UTILIZA_PRE_PESAGEM, P.CODIGO_PRODUTO, L.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       L.PESO, L.TARA_TOTAL, L.QUANTIDADE, PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.DATA_VALIDADE"),
        QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"),
        QStringLiteral("  LEFT JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = L.ID_TABELA_PCP"),
        QStringLiteral("  LEFT JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
        QStringLiteral("  LEFT JOIN KORVA_VEN.LAYOUT_EXP XI ON XI.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP"),
        QStringLiteral("  LEFT JOIN KORVA_VEN.LAYOUT_EXP XM ON XM.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
        onde,
        QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA DESC")};
    // The values are bound after the SQL is set and before it is opened; the callback must bind
    // the parameter that `onde` names.
    valores(q);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    TLoteCaixa lote;
    lote.idLoteEntrada = q.AsFloat(QStringLiteral("ID_LOTE_ENTRADA"));
    lote.numeroCaixa = q.AsString(QStringLiteral("NUMERO_CAIXA"));
    lote.idTabelaPcp = q.FieldByName(QStringLiteral("ID_TABELA_PCP"));
    lote.idItemTabelaPcp = q.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP"));
    lote.idPallet = q.FieldByName(QStringLiteral("ID_PALLET"));
    lote.segundaVia = q.AsFloat(QStringLiteral("SEGUNDA_VIA")) != 0;
    lote.estorno = q.AsFloat(QStringLiteral("ESTORNO")) != 0;
    lote.expedido = q.AsFloat(QStringLiteral("EXPEDIDO")) != 0;
    // The order item's layout wins over the material's. ATIVO is chosen by the same test, so it
    // describes the layout returned here: with item layout 5 and material layout 8, both the id
    // and the state are those of 5.
    lote.idLayoutExp = q.AsFloat(QStringLiteral("ID_LAYOUT_EXP"));
    lote.idLayoutExpSecundario = q.AsFloat(QStringLiteral("ID_LAYOUT_EXP_SECUNDARIO"));
    // A null ATIVO, as when neither item nor material has a layout, does not count as inactive;
    // only an explicit 0 does.
    lote.layoutInativo = !q.IsNull(QStringLiteral("ATIVO")) && q.AsFloat(QStringLiteral("ATIVO")) == 0;
    lote.idIdioma = q.FieldByName(QStringLiteral("ID_IDIOMA"));
    lote.origem = q.AsString(QStringLiteral("ORIGEM"));
    lote.possuiPreEtiqueta = q.AsFloat(QStringLiteral("PRE_ETIQUETAS")) > 0;
    lote.utilizaPrePesagem = q.AsFloat(QStringLiteral("UTILIZA_PRE_PESAGEM")) == 1;
    lote.codigoProduto = q.AsString(QStringLiteral("CODIGO_PRODUTO"));
    lote.sequencialProduto = q.AsFloat(QStringLiteral("SEQUENCIAL_PRODUTO"));
    lote.pesoLiquido = q.AsFloat(QStringLiteral("PESO"));
    lote.tara = q.AsFloat(QStringLiteral("TARA_TOTAL"));
    lote.quantidade = q.AsFloat(QStringLiteral("QUANTIDADE"));
    lote.numeroLote = q.FieldByName(QStringLiteral("NUMERO_LOTE"));
    lote.dataProducao = q.AsDateTime(QStringLiteral("DATA_PRODUCAO"));
    lote.dataValidade = q.AsDateTime(QStringLiteral("DATA_VALIDADE"));
    return lote;
}

} // namespace

std::optional<TLoteCaixa> LoteDaCaixa(const QString &numeroCaixa)
{
    // If several lots carry the same box number, the one with the highest ID_LOTE_ENTRADA is
    // returned. The number is trimmed because the comparison is on the exact text.
    return consultaLote(QStringLiteral(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"),
                        [&](TQuery &q) { q.bindText(QStringLiteral("NUMERO_CAIXA"), numeroCaixa.trimmed()); });
}

std::optional<TLoteCaixa> LoteEntrada(double idLoteEntrada)
{
    return consultaLote(QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
                        [&](TQuery &q) { q.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada); });
}

int QuantidadeSegundasVias(double idLoteEntrada)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ COUNT(*) QUANTIDADE FROM KORVA_PCP.SEGUNDA_VIA "
                            "WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    q.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    // COUNT without GROUP BY gives one row even when nothing matches, so there is no Eof test and
    // a lot without copies gives 0.
    q.Open();
    return int(q.AsInteger(QStringLiteral("QUANTIDADE")));
}

// Considers lots with PRODUCAO 1 and no ESTORNO, made on this terminal for orders of the given
// company and origin. The inner join to the order leaves out lots that belong to none. The latest
// label date wins, and the higher lot id breaks a tie.
QString UltimaEtiquetaEstacao(double codigoEmpresa, double idTabelaPcp, const QString &origem,
                              const QString &nomeTerminal)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ L.ID_LOTE_ENTRADA, NVL(L.NUMERO_CAIXA, '0') ULTIMA_ETIQUETA,"),
             QStringLiteral("       L.ID_ITEM_TABELA_PCP, L.ID_TABELA_PCP, L.DATA_ETIQUETA"),
             QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA L"),
             QStringLiteral("  JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = L.ID_TABELA_PCP"),
             QStringLiteral("  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
             QStringLiteral(" WHERE L.PRODUCAO = 1"),
             QStringLiteral("   AND NVL(L.ESTORNO, 0) = 0"),
             QStringLiteral("   AND LP.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
             QStringLiteral("   AND (:QUALQUER_ORDEM = 1 OR L.ID_TABELA_PCP = :ID_TABELA_PCP)"),
             QStringLiteral("   AND T.ORIGEM = :ORIGEM"),
             QStringLiteral("   AND L.NOME_TERMINAL = :NOME_TERMINAL"),
             QStringLiteral(" ORDER BY L.DATA_ETIQUETA DESC, L.ID_LOTE_ENTRADA DESC")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // Order 0 means any order: the flag becomes 1 and makes the order test true for each row. For
    // order 1234 the flag is 0 and the id must match.
    q.bindFloat(QStringLiteral("QUALQUER_ORDEM"), idTabelaPcp == 0 ? 1 : 0);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.bindText(QStringLiteral("ORIGEM"), origem);
    q.bindText(QStringLiteral("NOME_TERMINAL"), nomeTerminal);
    q.Open();
    if (q.Eof())
        return {};
    const QString numero = q.AsString(QStringLiteral("ULTIMA_ETIQUETA")).trimmed();
    // The query turns a null box number into '0', so a missing number and a stored "0" both come
    // back as empty, just like no lot at all. The search does not go on to an older lot that has a
    // number.
    return numero == QLatin1String("0") ? QString() : numero;
}
