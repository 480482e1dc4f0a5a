/*
 * Lists the entry lots still waiting for a label, deletes lots as cancelled prints and empties
 * shelf slots. Both deleting functions go through cancelaLote and differ in the extra condition
 * they add to its delete. Neither of them touches the shelves: a caller that wants the slot freed
 * calls LiberarPrateleira itself.
 */
#include "CaixaPendente.h"

#include "ValoresEtiqueta.h"

#include "entry/Query.h"

QList<TCaixaPendente> CaixasPendentes(const QString &estacao)
{
    TQuery q;
    // The left join keeps a box in the list even when its product row is not found; its code and
    // description then come from no row.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ l.id_lote_entrada, l.numero_caixa, p.codigo_produto, p.descricao,"),
             QStringLiteral("       l.peso, l.data_producao"),
             QStringLiteral("  from korva_pcp.lote_entrada l"),
             QStringLiteral("  left join korva_ven.produto p on p.sequencial_produto = l.sequencial_produto"),
             QStringLiteral(" where l.etiqueta_pendente = 1"),
             QStringLiteral("   and l.nome_terminal = :nome_terminal"),
             QStringLiteral(" order by l.id_lote_entrada")};
    q.bindText(QStringLiteral("nome_terminal"), estacao);
    q.Open();
    QList<TCaixaPendente> caixas;
    for (; !q.Eof(); q.Next())
        caixas << TCaixaPendente{q.AsFloat(QStringLiteral("id_lote_entrada")),
                                 q.AsString(QStringLiteral("numero_caixa")),
                                 q.AsString(QStringLiteral("codigo_produto")),
                                 q.AsString(QStringLiteral("descricao")),
                                 q.AsFloat(QStringLiteral("peso")),
                                 q.AsDateTime(QStringLiteral("data_producao"))};
    return caixas;
}

namespace {

// The host records the deleted lot as a cancelled print with its reason
// while the package says so. `condicao` narrows the delete.
void cancelaLote(const QVariant &idLoteEntrada, const QString &motivo, const QString &condicao)
{
    TQuery q;
    // Flag, reason, delete and reset go as one block, so no other statement of the session runs
    // while the flag is set.
    q.SQL = {QStringLiteral("begin"),
             QStringLiteral("  korva_pcp.pkg_lote_entrada.set_cancelando_impressao(1);"),
             QStringLiteral("  korva_pcp.pkg_lote_entrada.set_motivo_nao_impressao(:motivo);"),
             QStringLiteral("  delete korva_pcp.lote_entrada where id_lote_entrada = :id_lote_entrada") + condicao
                 + u';',
             QStringLiteral("  korva_pcp.pkg_lote_entrada.set_cancelando_impressao(0);"),
             QStringLiteral("end;")};
    q.bindText(QStringLiteral("motivo"), motivo);
    bindNumero(q, QStringLiteral("id_lote_entrada"), idLoteEntrada);
    try {
        q.ExecSQL();
    } catch (...) {
        // A failed delete leaves the block before its last line, so the flag would stay at 1 and
        // later deletes would be recorded as cancelled prints. It is reset here before the
        // original error goes on.
        TQuery volta;
        volta.setSql(QStringLiteral("begin korva_pcp.pkg_lote_entrada.set_cancelando_impressao(0); end;"));
        volta.ExecSQL();
        throw;
    }
}

} // namespace

void CancelarLoteEntrada(const QVariant &idLoteEntrada, const QString &motivo)
{
    // An empty condition deletes the lot whether or not its label is pending.
    cancelaLote(idLoteEntrada, motivo, QString());
}

bool DesfazerCaixaPendente(double idLoteEntrada, const QString &motivo)
{
    // The delete itself asks for the mark, so a label that reaches the
    // printer meanwhile (the worker clears the mark) keeps its box.
    cancelaLote(idLoteEntrada, motivo, QStringLiteral(" and etiqueta_pendente = 1"));
    // The lot is looked up again to learn the outcome: a count of 0 means it is gone, 1 means the
    // mark had been cleared and the delete spared it.
    TQuery resta;
    resta.setSql(QStringLiteral("select /*PRG# 4902*/ count(*) quantidade from korva_pcp.lote_entrada "
                                "where id_lote_entrada = :id_lote_entrada"));
    resta.bindFloat(QStringLiteral("id_lote_entrada"), idLoteEntrada);
    resta.Open();
    return resta.AsInteger(QStringLiteral("quantidade")) == 0;
}

void LiberarPrateleira(const QVariant &idLoteEntrada)
{
    TQuery q;
    q.setSql(QStringLiteral("UPDATE /*PRG# 4902*/ korva_pcp.item_prateleira SET id_lote_entrada = null "
                            "WHERE id_lote_entrada = :id_lote_entrada"));
    bindNumero(q, QStringLiteral("id_lote_entrada"), idLoteEntrada);
    q.ExecSQL();
}
