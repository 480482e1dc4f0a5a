/*
 * Finds the production order a station should work on and builds the lists to choose from. A
 * search by production day or by priority fills its own data set; ordemDe reads an order out of
 * such a set, and listaOrdens stores its orders under key 9 and reopens Q_OrdemProducao from that
 * key. Order ids are padded text in one search and plain values in the other, so they are trimmed
 * and converted before use. Both searches and the product search statement share the
 * production-control condition.
 */
#include "BuscaOrdemProducao.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

#include <QSet>

namespace {

const QString kTag = QStringLiteral("/*PRG# 4902*/");

// Filled during static initialization. This works because the function builds its text from a
// literal alone and reads no other global.
const QString kControleProducao = CondicaoControleProducao();

// `ordem` becomes the ORDEM column that ranks the branches. TO_CHAR with this mask pads the id to
// nine digits and puts a blank for the sign in front, as in " 000001234", so readers must trim it.
QString ramoOrdemDefault(int ordem, const QString &condicaoData)
{
    return QStringLiteral(
               "SELECT TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,"
               "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA,"
               "       T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, %1 ORDEM"
               "  FROM KORVA_PCP.TABELA_PCP T"
               "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"
               "  LEFT JOIN KORVA_PCP.PARAMETROS PR ON PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
               " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"
               "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
               "   AND T.SITUACAO = 'A'"
               "   AND I.SITUACAO = 'A'"
               "   AND (I.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = '0')"
               "   AND (I.ID_PROCESSO = :ID_PROCESSO OR :ID_PROCESSO = 0)"
               "%2%3")
        .arg(ordem)
        .arg(condicaoData, kControleProducao);
}

} // namespace

// The text starts with AND and uses the aliases T and PR, so it fits only after another WHERE
// condition in a statement that has both. The statements here outer-join PR: a company without a
// parameter row reads as 0 and passes.
QString CondicaoControleProducao()
{
    return QStringLiteral(
        "   AND (NVL(PR.UTILIZA_CONTROLE_PRODUCAO, 0) = 0"
        "        OR KORVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada')");
}

QDate DiaProducao(const QDate &dataServidor, const QString &horaTransacao, const QString &horaInicioDia)
{
    // Comparing the texts follows clock order because hours and minutes have two digits each. With
    // a start of "06:00", "05:59" belongs to the day before and "06:00" to the server's date.
    if (!horaInicioDia.isEmpty() && horaTransacao < horaInicioDia)
        return dataServidor.addDays(-1);
    return dataServidor;
}

void TBuscaOrdemProducao::AbreOrdemProducaoDefault(const TCriterioOrdem &criterio)
{
    TQuery q;
    // The branch without a date condition also returns the day's orders, so these appear under
    // ORDEM 1 and again under 2. ORDEM sorts first: an order of the day with priority 9 precedes
    // an undated one with priority 1.
    q.SQL = {QStringLiteral("SELECT ") + kTag + QStringLiteral(" * FROM ("),
             ramoOrdemDefault(2, QString()), QStringLiteral(" UNION ALL "),
             ramoOrdemDefault(1, QStringLiteral("   AND TRUNC(T.DATA_PROGRAMACAO) = TRUNC(:DATA)")),
             QStringLiteral(") ORDER BY ORDEM, PRIORIDADE, PRIORIDADE_PRODUCAO")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), criterio.codigoEmpresa);
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), criterio.idLinhaProducao);
    // The product filter is lifted by the text '0', so an empty code is sent as "0".
    q.bindText(QStringLiteral("CODIGO_PRODUTO"),
               criterio.codigoProduto.isEmpty() ? QStringLiteral("0") : criterio.codigoProduto);
    q.bindFloat(QStringLiteral("ID_PROCESSO"), criterio.idProcesso);
    q.bindDate(QStringLiteral("DATA"), criterio.diaProducao);
    Q_OrdemProducaoDefault.Abrir(q);
}

void TBuscaOrdemProducao::AbrePrioridadeOP(const TCriterioOrdem &criterio)
{
    TQuery q;
    // An order is dropped when VISUALIZAOPTURNO returns a value other than 1; null counts as 1.
    // Items without a label date sort as if dated today.
    q.SQL = {QStringLiteral("SELECT ") + kTag
                 + QStringLiteral(" T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA,"),
             QStringLiteral("       I.DATA_ETIQUETA, T.PRIORIDADE, I.PRIORIDADE_PRODUCAO"),
             QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
             QStringLiteral("  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
             QStringLiteral("  LEFT JOIN KORVA_PCP.PARAMETROS PR ON PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
             QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
             QStringLiteral("   AND T.SITUACAO = 'A'"),
             QStringLiteral("   AND I.SITUACAO = 'A'"),
             QStringLiteral("   AND I.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
             QStringLiteral("   AND (I.ID_PROCESSO = :ID_PROCESSO OR :ID_PROCESSO = 0)"),
             QStringLiteral("   AND NVL(KORVA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP), 1) = 1"),
             kControleProducao,
             QStringLiteral(" ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, NVL(I.DATA_ETIQUETA, TRUNC(SYSDATE))")};
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), criterio.idLinhaProducao);
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), criterio.codigoProduto.trimmed());
    q.bindFloat(QStringLiteral("ID_PROCESSO"), criterio.idProcesso);
    Q_Prioridade_OP.Abrir(q);
}

void TBuscaOrdemProducao::AbreOrdemProducao(const QString &codigoProduto, bool permiteSelecionarOp)
{
    TQuery q;
    // The orders come from key 9, so that list must be filled first. The item conditions sit in
    // the ON clause: an order without a matching item for the product stays, with null item
    // columns, where a WHERE test would drop it. Undated orders count as today's, and orders
    // programmed for later days are left out.
    q.SQL = {QStringLiteral("SELECT ") + kTag
                 + QStringLiteral(" T.ID_TABELA_PCP, T.ID_TABELA_PCP || ' - ' || T.DESCRICAO DESCRICAO,"),
             QStringLiteral("       I.ID_ITEM_TABELA_PCP, I.SITUACAO, I.CODIGO_PRODUTO, I.PRIORIDADE_PRODUCAO,"),
             QStringLiteral("       I.IMPRIME_ETIQUETA_PALLET, I.ID_LAYOUT_ETIQUETA_PALLET, I.QUANTIDADE_PRODUZIDA_PALLET,"),
             QStringLiteral("       DECODE(I.UNIDADE_PRODUZIDA_PALLET, 'C', 'Cx', 'Kg') UNIDADE_PRODUZIDA_PALLET,"),
             QStringLiteral("       NVL(I.ENDERECAR_AUTOMATICAMENTE, 0) ENDERECAR_AUTOMATICAMENTE,"),
             QStringLiteral("       I.ID_ENDERECO_ALMOXARIFADO, I.PALLET_DISTINTO"),
             QStringLiteral("  FROM KORVA_PCP.TABELA_PCP T"),
             QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
             QStringLiteral("       AND I.CODIGO_PRODUTO = :CODIGO_PRODUTO AND I.SITUACAO <> 'C'"),
             QStringLiteral(" WHERE T.ID_TABELA_PCP IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)"),
             QStringLiteral("   AND NVL(TRUNC(T.DATA_PROGRAMACAO), TRUNC(SYSDATE)) <= TRUNC(SYSDATE)"),
             QStringLiteral("   AND NVL(KORVA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP), 1) = 1"),
             QStringLiteral(" ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    TDadosConsulta todas;
    todas.Abrir(q);
    // One item per order (its first by priority); a line that does not let
    // the operator choose keeps only the first order.
    QSet<double> vistas;
    QList<int> mantidas;
    for (int i = 0; i < todas.Count(); ++i) {
        const double ordem = todas.Campo(i, QStringLiteral("ID_TABELA_PCP")).toDouble();
        // Rows of orders 7, 7, 9 keep indexes 0 and 2, or just 0 when the operator may not choose.
        if (vistas.contains(ordem) || (!permiteSelecionarOp && !mantidas.isEmpty()))
            continue;
        vistas.insert(ordem);
        mantidas << i;
    }
    Q_OrdemProducao = todas.Selecao(mantidas);
}

TOrdemEncontrada TBuscaOrdemProducao::ordemDe(const TDadosConsulta &dados)
{
    TOrdemEncontrada ordem;
    ordem.generica = dados.Campo(QStringLiteral("GENERICA")).toDouble();
    // `dados` must have a row: text that does not convert becomes 0, which encontrada() accepts
    // because it rejects negative ids only.
    ordem.vIdTabelaPcP = dados.Campo(QStringLiteral("ID_TABELA_PCP")).toString().trimmed().toDouble();
    ordem.dataEtiquetaInformadaOp = !dados.Campo(QStringLiteral("DATA_ETIQUETA")).isNull();
    return ordem;
}

TOrdemEncontrada TBuscaOrdemProducao::ordemDe(const TDadosConsulta &dados, double idTabelaPcp)
{
    for (int i = 0; i < dados.Count(); ++i) {
        if (dados.Campo(i, QStringLiteral("ID_TABELA_PCP")).toString().trimmed().toDouble() != idTabelaPcp)
            continue;
        TOrdemEncontrada ordem;
        ordem.generica = dados.Campo(i, QStringLiteral("GENERICA")).toDouble();
        ordem.vIdTabelaPcP = idTabelaPcp;
        ordem.dataEtiquetaInformadaOp = !dados.Campo(i, QStringLiteral("DATA_ETIQUETA")).isNull();
        return ordem;
    }
    return {};
}

// A line whose operator cannot choose lists only the order the search found
// (the first row), so that the order shown is the one worked on.
void TBuscaOrdemProducao::listaOrdens(const TDadosConsulta &dados, const TCriterioOrdem &criterio)
{
    // Orders left under the key by an earlier search would otherwise be listed with the new ones.
    LimpaClausulaIn(9);
    QSet<double> inseridas;
    for (int i = 0; i < dados.Count(); ++i) {
        const double ordem = dados.Campo(i, QStringLiteral("ID_TABELA_PCP")).toString().trimmed().toDouble();
        // AbreOrdemProducao sorts by priority, not in the search's order. If the search gave order
        // 50 for the day and then order 40 with a lower PRIORIDADE, storing both would make 40 the
        // one shown, so just 50 is stored.
        if (!criterio.permiteSelecionarOp && !inseridas.isEmpty())
            break;
        if (!inseridas.contains(ordem)) {
            inseridas.insert(ordem);
            InsereClausulaIn(9, ordem);
        }
    }
    AbreOrdemProducao(criterio.codigoProduto, criterio.permiteSelecionarOp);
}

QString SqlPesquisaProdutos(double idLinha, double idProcesso, double codigoEmpresa)
{
    // Format 'f' without decimals writes ids as plain digits; the default format could put 1234567
    // in exponent form and lose digits. Grouping lists a product once, however many orders hold
    // it, placed by its lowest priority value. A material is blocked when its newest history row
    // has TIPO 'B', so a newer row of another type lifts the block.
    return QStringLiteral(
               "SELECT /*PRG# 4902*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
               "  FROM KORVA_PCP.TABELA_PCP T\n"
               "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
               "  JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
               "  LEFT JOIN KORVA_PCP.PARAMETROS PR ON PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
               " WHERE T.ID_LINHA_PRODUCAO = %1\n"
               "   AND T.SITUACAO = 'A' AND I.SITUACAO = 'A'\n"
               "   AND (I.ID_PROCESSO = %2 OR %2 = 0)\n"
               "%4\n"
               "   AND EXISTS (SELECT 1 FROM KORVA_VEN.PRODUTO_EAN E\n"
               "                WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = %3)\n"
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H\n"
               "                    WHERE H.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND H.TIPO = 'B'\n"
               "                      AND H.DATA_HISTORICO = (SELECT MAX(H2.DATA_HISTORICO)\n"
               "                                                FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2\n"
               "                                               WHERE H2.CODIGO_MATERIAL = H.CODIGO_MATERIAL))\n"
               " GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO\n"
               " ORDER BY MIN(I.PRIORIDADE_PRODUCAO)")
        .arg(idLinha, 0, 'f', 0)
        .arg(idProcesso, 0, 'f', 0)
        .arg(codigoEmpresa, 0, 'f', 0)
        .arg(CondicaoControleProducao());
}
