/*
 * Reverses a produced box by undoing, step by step, what was tied to its lot, and answers two
 * questions around a reversal: whether the workflow applies and which pallet holds the box. The
 * helpers each run one statement keyed by the lot id and do not commit. EstornaCaixa fixes their
 * order and holds the transaction around them, so a helper should be called only from inside it.
 */
#include "EstornoEtiqueta.h"

#include "EtiquetasProduzidas.h"

#include "entry/Query.h"
#include "entry/Transacao.h"
#include "entry/U_KORVA.h"
#include "labels/CaixaPendente.h"

namespace {

void apagaProcessosFabricacao(double idLoteEntrada)
{
    TQuery q;
    q.setSql(QStringLiteral("BEGIN KORVA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(:ID_LOTE_ENTRADA); END;"));
    q.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    q.ExecSQL();
}

// The row is kept and only unlinked, with the reason left in its error message. Once unlinked it
// no longer matches this lot id, so a second run changes nothing.
void estornaProducaoAutomatica(double idLoteEntrada, const QString &motivo)
{
    TQuery q;
    q.SQL = {QStringLiteral("UPDATE /*PRG# 4902*/ korva_pcp.producao_automatica"),
             QStringLiteral("   SET id_lote_entrada = NULL, mensagem_erro = :mensagem_erro"),
             QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada")};
    // For the motive "Peso errado" the stored text reads "REGISTRO ESTORNADO - < Peso errado > ".
    q.bindText(QStringLiteral("mensagem_erro"),
               QStringLiteral("REGISTRO ESTORNADO - < ") + motivo + QStringLiteral(" > "));
    q.bindFloat(QStringLiteral("id_lote_entrada"), idLoteEntrada);
    q.ExecSQL();
}

// Clearing the lot id makes the labels count as being in no box again.
void liberaEtiquetasInternas(double idLoteEntrada)
{
    TQuery q;
    q.setSql(QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = NULL "
                            "WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    q.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    q.ExecSQL();
}

void estornaLoteEntrada(double idLoteEntrada, const QVariant &idMotivoEstorno)
{
    TQuery q;
    q.setSql(QStringLiteral(
        "BEGIN korva_pcp.pkg_lote_entrada.estorna_lote_entrada(:id_lote_entrada, :id_motivo_estorno); END;"));
    q.bindFloat(QStringLiteral("id_lote_entrada"), idLoteEntrada);
    // A missing or blank motive goes to the procedure as null; converted to a number it would
    // arrive as motive 0.
    if (idMotivoEstorno.isNull() || idMotivoEstorno.toString().trimmed().isEmpty())
        q.bindNull(QStringLiteral("id_motivo_estorno"));
    else
        q.bindFloat(QStringLiteral("id_motivo_estorno"), idMotivoEstorno.toDouble());
    q.ExecSQL();
}

} // namespace

void EstornaCaixa(const TEstornoCaixa &estorno)
{
    // Opened before the first change, so that a step that throws before commit() takes the earlier
    // ones back with it.
    TTransacao transacao(Data_Base());
    LiberarPrateleira(estorno.idLoteEntrada);
    apagaProcessosFabricacao(estorno.idLoteEntrada);
    // A motive that is not numeric or not registered leaves the message's reason empty and does
    // not stop the reversal.
    if (estorno.producaoAutomatica)
        estornaProducaoAutomatica(estorno.idLoteEntrada,
                                  DescricaoMotivoEstorno(estorno.idMotivoEstorno.toString()).value_or(QString()));
    liberaEtiquetasInternas(estorno.idLoteEntrada);
    estornaLoteEntrada(estorno.idLoteEntrada, estorno.idMotivoEstorno);
    transacao.commit();
}

bool UtilizaWorkflowProducao()
{
    // A setting that is absent or not a number converts to 0, which means no workflow.
    return BuscaConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() != 0;
}

// The inner join drops lots without a pallet, so a repeated box number resolves to its newest lot
// that has one. The count covers the whole pallet: five boxes with one reversed give 4.
std::optional<TPalletDaCaixa> PalletDaCaixa(const QString &numeroCaixa)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.SITUACAO, P.ID_PALLET,"),
             QStringLiteral("       (SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA C"),
             QStringLiteral("         WHERE C.ID_PALLET = P.ID_PALLET AND NVL(C.ESTORNO, 0) = 0) QTDE_LOTES"),
             QStringLiteral("  FROM KORVA_PCP.PALLET P"),
             QStringLiteral("  JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_PALLET = P.ID_PALLET"),
             QStringLiteral(" WHERE L.NUMERO_CAIXA = :numero_caixa"),
             QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA DESC")};
    q.bindText(QStringLiteral("numero_caixa"), numeroCaixa.trimmed());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TPalletDaCaixa{q.AsFloat(QStringLiteral("ID_PALLET")), q.AsString(QStringLiteral("SITUACAO")),
                          int(q.AsInteger(QStringLiteral("QTDE_LOTES")))};
}
