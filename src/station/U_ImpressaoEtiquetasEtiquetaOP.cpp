// The order barcode (edtEtiqueta, F7): the order label read gives the order
// and the product the station produces.
#include "U_ImpressaoEtiquetas.h"

#include "BuscaOrdemEtiqueta.h"

#include "entry/Errors.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/PreviaTeclado.h"

#include <QKeyEvent>
#include <QLineEdit>

// Turns down a label that gave no usable order: shows the message, then empties edtEtiqueta so the
// next reading does not join the old text.
void TF_ImpressaoEtiquetas::recusaEtiquetaOrdem()
{
    ExibeMensagemPadrao(QStringLiteral("Ordem de Produção não Localizada para a Etiqueta Lida!"), 15, false);
    ui.edtEtiqueta->clear();
}

void TF_ImpressaoEtiquetas::edtEtiquetaExit()
{
    const QString etiqueta = ui.edtEtiqueta->text().trimmed();
    if (etiqueta.isEmpty())
        return;
    // The search takes the process chosen at the station as well as the label text.
    const TOrdemEtiqueta ordem = BuscaOrdemEtiqueta(etiqueta, processoEscolhido());
    if (!ordem.encontrada) {
        recusaEtiquetaOrdem();
        Habilita_Desabilita_Botoes(false);
        return;
    }
    // A label for another product changes the product first. Edit2Exit is called by hand because
    // setText does not trigger the exit handling.
    if (ui.Edit2->isEnabled() && !ordem.codigoProduto.isEmpty() && ordem.codigoProduto != ui.Edit2->text().trimmed()) {
        ui.Edit2->setText(ordem.codigoProduto);
        Edit2Exit();
    }
    const TDadosConsulta &ordens = BuscaOrdem.Q_OrdemProducao;
    int linha = 0;
    // Without a match linha stops at Count(): with 3 rows it ends at 3, and the label is refused.
    while (linha < ordens.Count() && ordens.Campo(linha, QStringLiteral("ID_TABELA_PCP")).toDouble() != ordem.idTabelaPcp)
        ++linha;
    if (linha == ordens.Count()) {
        recusaEtiquetaOrdem();
        return;
    }
    posicionaOrdem(ordem.idTabelaPcp);
    ui.edtEtiqueta->clear();
}

bool TF_ImpressaoEtiquetas::edtEtiquetaKeyPress(QKeyEvent *Key)
{
    if (!EhEnter(Key))
        return false;
    ui.Edit2->setFocus();
    return true;
}
