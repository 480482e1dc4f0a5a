/*
 * Builds the station's list of products to produce for one order and process, and answers two
 * related questions about the workstation and the line's process. The list statement is assembled
 * as text holding three tagged ORDER BY sections, of which AbreProdutosProcessos leaves one active
 * before it binds and opens. The subquery of the workstation's products is shared by the list's
 * filter and by EstacaoPossuiProdutos, so both agree on what is assigned to a station.
 */
#include "ProdutosProcessos.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// The tagged ordering sections, one per TOrdemProdutosProcesso.
const QStringList kOrdenacoes{QStringLiteral("ORDEM_DESCRICAO"), QStringLiteral("ORDEM_CODIGO"),
                              QStringLiteral("ORDEM_PRODUZIDO")};

// Embedded in parentheses within larger statements, so it must stay a single-column select. Each
// statement that includes it has to bind NOME_COMPUTADOR.
const QString kProdutosDaEstacao = QStringLiteral(
    "SELECT TP.CODIGO_PRODUTO"
    "  FROM KORVA_PCP.LINHA_PROC_TERMINAL_PRODUTO TP"
    "  JOIN KORVA_PCP.LINHA_PRODUCAO_PROC_TERMINAL PT"
    "    ON PT.ID_LINHA_PRODUCAO_PROC_TERMINAL = TP.ID_LINHA_PRODUCAO_PROC_TERMINAL"
    "  JOIN KORVA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = PT.ID_PARAMETRO_BALANCA"
    " WHERE PT.TIPO = 'S'"
    "   AND PB.ESTACAO = :NOME_COMPUTADOR");

// The weight to produce is the quantity itself for unit type 'P', otherwise quantity times gross
// weight: 100 at 12.5 gives 1250. The pieces are the quantity for type 'U', otherwise quantity
// divided by gross weight: 1000 at 12.5 gives 80, and a zero gross weight gives 0. With 625
// produced of 1250 the percentage is 50; a zero target is divided as 1 to avoid a division by
// zero.
QStringList sqlSaldoProducao()
{
    // The outer select exists so that the percentage can use the computed weights by name. The
    // left join on the lots keeps items with nothing produced, with weight 0 and 0 boxes, since
    // COUNT of the lot id skips nulls. Grouping by ID_ITEM_TABELA_PCP keeps two items of the same
    // product as separate rows. The item's own unit of measure takes precedence over the
    // product's.
    return {
        QStringLiteral("SELECT /*PRG# 4902*/ TMP.*,"),
        QStringLiteral("       DECODE(TMP.SITUACAO_ITEM, 'C', 100,"),
        QStringLiteral("              ROUND(TMP.PESO_PRODUZIDO * 100.0 / DECODE(TMP.PESO_PRODUZIR, 0, 1, TMP.PESO_PRODUZIR), 2))"),
        QStringLiteral("         PERCENTUAL_PRODUZIDO,"),
        QStringLiteral("       TO_CHAR(TMP.PESO_PRODUZIDO, 'FM999G990D0') || ' / ' ||"),
        QStringLiteral("       TO_CHAR(TMP.PESO_PRODUZIR, 'FM999G990D0') || ' KG' DESCRICAO_PERCENTUAL"),
        QStringLiteral("  FROM (SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE_PRODUZIR,"),
        QStringLiteral("               NVL(SUM(L.PESO), 0) PESO_PRODUZIDO, COUNT(L.ID_LOTE_ENTRADA) CAIXAS,"),
        QStringLiteral("               DECODE(U.TIPO_UNIDADE_MEDIDA, 'P', NVL(I.QUANTIDADE_PRODUZIR, 0),"),
        QStringLiteral("                      ROUND(NVL(I.QUANTIDADE_PRODUZIR, 0) * NVL(P.PESO_BRUTO, 0))) PESO_PRODUZIR,"),
        QStringLiteral("               DECODE(NVL(P.PESO_BRUTO, 0), 0, 0,"),
        QStringLiteral("                      DECODE(U.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE_PRODUZIR, 0),"),
        QStringLiteral("                             ROUND(NVL(I.QUANTIDADE_PRODUZIR, 0) * 1.0 / P.PESO_BRUTO))) PECAS_PRODUZIR,"),
        QStringLiteral("               I.SITUACAO SITUACAO_ITEM"),
        QStringLiteral("          FROM KORVA_PCP.TABELA_PCP T"),
        QStringLiteral("          JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("          JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO"),
        QStringLiteral("          LEFT JOIN KORVA_VEN.UNIDADE_MEDIDA U"),
        QStringLiteral("            ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)"),
        QStringLiteral("          LEFT JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP"),
        QStringLiteral("         WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("           AND I.ID_PROCESSO = :ID_PROCESSO"),
        QStringLiteral("           AND T.SITUACAO = 'A'"),
        QStringLiteral("           AND KORVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'"),
        QStringLiteral("           AND (:FILTRO_MINHA_ESTACAO = 0 OR I.CODIGO_PRODUTO IN (") + kProdutosDaEstacao
            + QStringLiteral("))"),
        QStringLiteral("         GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE_PRODUZIR,"),
        QStringLiteral("                  U.TIPO_UNIDADE_MEDIDA, P.PESO_BRUTO, I.SITUACAO, I.ID_ITEM_TABELA_PCP) TMP"),
        QStringLiteral("/*ORDEM_DESCRICAO(I)*/ ORDER BY TMP.DESCRICAO /*ORDEM_DESCRICAO(F)*/"),
        QStringLiteral("/*ORDEM_CODIGO(I)*/ ORDER BY TMP.CODIGO_PRODUTO /*ORDEM_CODIGO(F)*/"),
        QStringLiteral("/*ORDEM_PRODUZIDO(I)*/ ORDER BY TMP.peso_produzido DESC /*ORDEM_PRODUZIDO(F)*/")};
}

} // namespace

void AbreProdutosProcessos(TDadosConsulta &Q_SaldoProducao, const TFiltroProdutosProcessos &filtro)
{
    TQuery q;
    q.SQL = sqlSaldoProducao();
    // The text starts with all three ORDER BY sections in it, and a statement may have only one,
    // so all are switched off before the chosen one is switched on.
    AlternaBlocosSQL(q, kOrdenacoes, false);
    // The enum value is the index into kOrdenacoes: MAIS_PRODUZIDO is 2 and selects
    // ORDEM_PRODUZIDO. Reordering either list without the other changes the sorting.
    AlternaBlocosSQL(q, {kOrdenacoes[int(filtro.ordenacao)]}, true);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), filtro.idTabelaPcp);
    q.bindFloat(QStringLiteral("ID_PROCESSO"), filtro.idProcesso);
    q.bindFloat(QStringLiteral("FILTRO_MINHA_ESTACAO"), filtro.filtraMinhaEstacao ? 1 : 0);
    // Bound even when the filter is off, because the placeholder remains in the statement.
    q.bindText(QStringLiteral("NOME_COMPUTADOR"), filtro.nomeTerminal);
    Q_SaldoProducao.Abrir(q);
}

bool EstacaoPossuiProdutos(const QString &nomeTerminal)
{
    TQuery q;
    // Assignments on any line or process count, as the subquery is restricted only by station and
    // TIPO.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ COUNT(*) QTDE FROM (") + kProdutosDaEstacao + u')');
    q.bindText(QStringLiteral("NOME_COMPUTADOR"), nomeTerminal);
    q.Open();
    return q.AsFloat(QStringLiteral("QTDE")) > 0;
}

void AbreProcessoLinha(TDadosConsulta &Q_Processo, double idLinhaProducao, double idProcesso)
{
    TQuery q;
    // POSSUI_PROCESSO_IRMAO counts the process itself: 1 means it is alone in its group and 2 that
    // it has one sibling. A null AGRUPAR equals nothing, not even itself, so the count is then 0.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ LPP.*,"),
             QStringLiteral("       (SELECT COUNT(*) FROM KORVA_PCP.LINHA_PRODUCAO_PROCESSO X"),
             QStringLiteral("         WHERE X.ID_LINHA_PRODUCAO = LPP.ID_LINHA_PRODUCAO"),
             QStringLiteral("           AND X.AGRUPAR = LPP.AGRUPAR) POSSUI_PROCESSO_IRMAO"),
             QStringLiteral("  FROM KORVA_PCP.LINHA_PRODUCAO_PROCESSO LPP"),
             QStringLiteral(" WHERE LPP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
             QStringLiteral("   AND LPP.ID_PROCESSO = :ID_PROCESSO")};
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bindFloat(QStringLiteral("ID_PROCESSO"), idProcesso);
    Q_Processo.Abrir(q);
}
