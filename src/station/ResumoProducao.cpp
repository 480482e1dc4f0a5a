/*
 * Lists the boxes a workstation labelled for an order and formats their weights for display.
 */
#include "ResumoProducao.h"

#include "entry/Query.h"

#include <QLocale>

void AbreResumoProducao(TDadosConsulta &Q_Resumo, double idTabelaPcp, const QString &nomeTerminal,
                        bool filtraProcesso, double idProcesso)
{
    TQuery q;
    // ORDER BY names L.DATA_ETIQUETA with its table so that it sorts by the full date. The bare
    // name would mean the "HH24:MI" text, which puts 23:50 of yesterday ahead of 00:10 of today. A
    // null ESTORNO counts as not reversed.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ L.ID_LOTE_ENTRADA, P.CODIGO_PRODUTO,"),
             QStringLiteral("       TO_CHAR(L.DATA_ETIQUETA, 'HH24:MI') DATA_ETIQUETA, L.NUMERO_CAIXA, L.PESO"),
             QStringLiteral("  FROM korva_pcp.lote_entrada L"),
             QStringLiteral("  JOIN korva_ven.produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
             QStringLiteral(" WHERE L.ID_TABELA_PCP = :id_tabela_pcp"),
             QStringLiteral("   AND L.NOME_TERMINAL = :nome_terminal"),
             QStringLiteral("   AND NVL(L.ESTORNO, 0) = 0"),
             QStringLiteral("   AND (:filtra_processo = 0 OR L.ID_PROCESSO = :id_processo)"),
             QStringLiteral(" ORDER BY L.DATA_ETIQUETA DESC, L.ID_LOTE_ENTRADA DESC")};
    q.bindFloat(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    q.bindText(QStringLiteral("nome_terminal"), nomeTerminal);
    q.bindFloat(QStringLiteral("filtra_processo"), filtraProcesso ? 1 : 0);
    // Without the filter the process is ignored by the condition, but its placeholder still needs
    // a value.
    q.bindFloat(QStringLiteral("id_processo"), filtraProcesso ? idProcesso : 0);
    Q_Resumo.Abrir(q);
}

QString FormataPesoResumo(double peso)
{
    QLocale formato = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234.5 becomes "1,234.500".
    formato.setNumberOptions(QLocale::DefaultNumberOptions);
    return formato.toString(peso, 'f', 3);
}
