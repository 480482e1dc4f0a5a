/*
 * Opens the two data sets that describe a workstation's scales. Both statements select from the
 * same inner query of scale items, so they see the same rows and the same connection text, and one
 * helper binds the company and the station name for both. The INDICE of the per-scale set points
 * into the per-connection set, which holds only while the two statements rank connections alike.
 */
#include "BalancasEstacao.h"

#include "entry/Query.h"

namespace {

// The scale items of the workstation with their connection text.
const QString kItensEstacao = QStringLiteral(
    "SELECT I.ID_PARAMETRO_BALANCA_ITEM, I.ID_BALANCA, I.DESCRICAO_BALANCA, I.PORTA, I.IP, I.IP_PORTA,"
    "       I.PADRAO, P.ID_PARAMETRO_BALANCA, P.CODIGO_EMPRESA,"
    "       NVL(I.PORTA, I.IP || DECODE(I.IP_PORTA, NULL, '', ':' || I.IP_PORTA)) CONEXAO"
    "  FROM KORVA_PCP.PARAMETRO_BALANCA_ITEM I"
    "  JOIN KORVA_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = I.ID_PARAMETRO_BALANCA"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND P.ESTACAO = :NOME_ESTACAO");

void abre(TDadosConsulta &dados, const QStringList &sql, double codigoEmpresa, const QString &nomeEstacao)
{
    TQuery q;
    q.SQL = sql;
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bindText(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    dados.Abrir(q);
}

} // namespace

void AbreBalancas(TDadosConsulta &qryBalanca, double codigoEmpresa, const QString &nomeEstacao)
{
    // DENSE_RANK leaves no gap after ties, so connections COM1, COM1, COM2 get INDICE 0, 0, 1.
    // RANK would give 0, 0, 2 and miss the second connection of the list.
    abre(qryBalanca,
         {QStringLiteral("SELECT /*PRG# 4902*/ E.DESCRICAO_BALANCA, E.ID_BALANCA, E.ID_PARAMETRO_BALANCA_ITEM,"),
          QStringLiteral("       E.CONEXAO PORTA, E.ID_PARAMETRO_BALANCA, E.PADRAO, E.CODIGO_EMPRESA,"),
          QStringLiteral("       B.NOME_MODELO_BALANCA, DENSE_RANK() OVER (ORDER BY E.CONEXAO) - 1 INDICE"),
          QStringLiteral("  FROM (") + kItensEstacao + QStringLiteral(") E"),
          QStringLiteral("  LEFT JOIN KORVA_PCP.BALANCA B ON B.ID_BALANCA = E.ID_BALANCA"),
          QStringLiteral(" ORDER BY E.PADRAO DESC, E.ID_PARAMETRO_BALANCA_ITEM")},
         codigoEmpresa, nomeEstacao);
}

void AbreListaBalanca(TDadosConsulta &Q_ListaBalanca, double codigoEmpresa, const QString &nomeEstacao)
{
    // GROUP BY leaves each connection once before ROW_NUMBER counts, so the same three scales give
    // COM1 0 and COM2 1, matching the per-scale INDICE.
    abre(Q_ListaBalanca,
         {QStringLiteral("SELECT /*PRG# 4902*/ E.CONEXAO PORTA, MIN(E.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM,"),
          QStringLiteral("       ROW_NUMBER() OVER (ORDER BY E.CONEXAO) - 1 INDICE"),
          QStringLiteral("  FROM (") + kItensEstacao + QStringLiteral(") E"),
          QStringLiteral(" GROUP BY E.CONEXAO"),
          QStringLiteral(" ORDER BY E.CONEXAO")},
         codigoEmpresa, nomeEstacao);
}
