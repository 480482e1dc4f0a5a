// The station's production lot: found for the order item or among the lots
// the user may use for the station's origin and operation, shown at the top
// and read with its flags.
#include "U_ImpressaoEtiquetas.h"
#include "ItemOrdemProducao.h"
#include "LotesProducao.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "entry/U_KORVA.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

void colore(QWidget *controle, const char *cor)
{
    controle->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
}

} // namespace

void TF_ImpressaoEtiquetas::BuscaLote()
{
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        colore(ui.Label22, "red");
        colore(ui.Label16, "red");
        colore(ui.B_Lote, "red");
        return;
    }
    colore(ui.Label22, "blue");
    colore(ui.Label16, "blue");
    colore(ui.B_Lote, "navy");
    const double ordem = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble();
    const QVariant programacao = DataProgramacaoOrdem(ordem);
    const bool doItem = !programacao.isNull() && DetalhesAbertos() && !ui.Edit2->text().trimmed().isEmpty();
    const double empresa = campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    const std::optional<TLoteEncontrado> lote =
        doItem ? LoteDoItem(Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble(),
                            Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble(), empresa,
                            linhaEstacao.Origem, UsuarioBanco())
               : LoteDoUsuario(modo.Operacao, empresa, linhaEstacao.Origem, UsuarioBanco());
    loteProducao.operacao_lote = lote ? lote->operacao.toUpper() : QString();
    if (!lote) {
        ui.Label22->clear();
        mensagemEstacao(QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário "
                                       "sem permissão para o mesmo!"),
                        10, true);
        return;
    }
    ui.Label22->setText(lote->numero);
    ui.Label16->setText(lote->descricao);
    LerParametroLote();
}

void TF_ImpressaoEtiquetas::LerParametroLote()
{
    const QString lote = ui.Label22->text().trimmed();
    if (lote.isEmpty() || lote == QLatin1String("0"))
        return;
    AbreFlagsLote(Q_ParametroLote, campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble(), lote.toDouble());
    if (Q_ParametroLote.Vazio()) {
        mensagemEstacao(QStringLiteral("Lote inválido!"), 10, false, true);
        return;
    }
    loteProducao.parametro_lote = Q_ParametroLote.Campo(QStringLiteral("ID_PARAMETRO_LOTE")).toDouble();
    loteProducao.validaPesoMinimoMaximo = Q_ParametroLote.Campo(QStringLiteral("VALIDA_PESO")).toDouble() == 1;
    loteProducao.operacao_lote = Q_ParametroLote.Campo(QStringLiteral("OPERACAO_LOTE")).toString();
    ui.Label16->setText(Q_ParametroLote.Campo(QStringLiteral("DESCRICAO")).toString());
    if (loteProducao.operacao_lote == QLatin1String("RC"))
        modo.reclassifica = true;
    ConfiguraPesoPadraoProduto(false);
}
