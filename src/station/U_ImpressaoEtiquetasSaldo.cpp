// "Saldo Produção": the balance of the order for the product being
// weighed, in a window the station keeps and shows without waiting.
#include "U_ImpressaoEtiquetas.h"

#include "U_ImpressaoEtiquetaSaldoProducao.h"

#include "entry/U_Erro.h"

#include <QLineEdit>
#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaSaldoProducao()
{
    F_ImpressaoEtiquetaSaldoProducao = new TF_ImpressaoEtiquetaSaldoProducao(
        [this]() -> std::optional<TF_ImpressaoEtiquetaSaldoProducao::TProdutoOrdem> {
            // A reprint produces nothing: no balance shows.
            if (modo.reimpressao || !DetalhesAbertos())
                return std::nullopt;
            return TF_ImpressaoEtiquetaSaldoProducao::TProdutoOrdem{
                Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble(),
                Q_DetalhesProduto.Campo(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble()};
        },
        this);
    conectaProtegido(ui.B_SaldoProducao, &QToolButton::clicked, this, &TF_ImpressaoEtiquetas::B_SaldoProducaoClick);
}

void TF_ImpressaoEtiquetas::B_SaldoProducaoClick()
{
    if (ui.Edit2->text().trimmed().isEmpty() || !DetalhesAbertos())
        return;
    F_ImpressaoEtiquetaSaldoProducao->show();
}
