/*
 * Lists one workstation's boxes still without a label and lets the operator print or undo the
 * selected ones. Mostra fills the table and `caixas` together, so a row's number is also its box's
 * index, and escolhidas relies on this to turn the selection into boxes; reordering only the table
 * would pick wrong boxes. Both actions work on a copy of the selection, then read the pending
 * boxes again through CaixasPendentes instead of editing the list themselves. That fresh list also
 * tells whether a print succeeded.
 */
#include "U_ImpressaoEtiquetasPendentes.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "labels/FormatoNumero.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace {

// The item is created without an owner; the table takes ownership when Mostra passes it to
// setItem.
QTableWidgetItem *celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return item;
}

QStringList numeros(const QList<TCaixaPendente> &lista)
{
    QStringList caixas;
    for (const TCaixaPendente &caixa : lista)
        caixas << caixa.numeroCaixa;
    return caixas;
}

} // namespace

// The list starts empty until Mostra is called. Inside this body `imprime` names the parameter,
// already moved from, so the callback must not be used here.
TF_ImpressaoEtiquetasPendentes::TF_ImpressaoEtiquetasPendentes(const QString &estacao,
                                                               std::function<void(const TCaixaPendente &)> imprime,
                                                               QWidget *parent)
    : QDialog(parent), estacao(estacao), imprime(std::move(imprime))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasPendentes"));
    ui.setupUi(this);
    conectaProtegido(ui.btnImprimir, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasPendentes::btnImprimirClick);
    conectaProtegido(ui.btnDesfazer, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasPendentes::btnDesfazerClick);
    connect(ui.btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.grdCaixas, &QTableWidget::itemSelectionChanged, this, &TF_ImpressaoEtiquetasPendentes::ajustaBotoes);
}

// Replaces the whole list, so any earlier selection is lost and the first row becomes the chosen
// one.
void TF_ImpressaoEtiquetasPendentes::Mostra(const QList<TCaixaPendente> &lista)
{
    caixas = lista;
    ui.grdCaixas->clearSelection();
    ui.grdCaixas->setRowCount(int(caixas.size()));
    for (int linha = 0; linha < caixas.size(); ++linha) {
        const TCaixaPendente &caixa = caixas[linha];
        QString produto = caixa.codigoProduto;
        if (!caixa.descricaoProduto.isEmpty())
            produto += QStringLiteral(" - ") + caixa.descricaoProduto;
        ui.grdCaixas->setItem(linha, Ui_ImpressaoEtiquetasPendentes::colCaixa, celula(caixa.numeroCaixa));
        ui.grdCaixas->setItem(linha, Ui_ImpressaoEtiquetasPendentes::colProduto, celula(produto));
        ui.grdCaixas->setItem(linha, Ui_ImpressaoEtiquetasPendentes::colPeso,
                              celula(FormatFloat(QStringLiteral("###,###,###,##0.000"), caixa.peso), Qt::AlignRight));
        ui.grdCaixas->setItem(linha, Ui_ImpressaoEtiquetasPendentes::colDataProducao,
                              celula(caixa.dataProducao.date().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    ui.grdCaixas->resizeColumnsToContents();
    if (!caixas.isEmpty())
        ui.grdCaixas->selectRow(0);
    // An empty list selects no row and may send no selection signal, so the buttons are also set
    // directly.
    ajustaBotoes();
}

// selectedItems returns one entry per cell, so the set reduces each row to one box and sorts the
// rows: choosing row 2 and then row 0 yields boxes 0 and 2.
QList<TCaixaPendente> TF_ImpressaoEtiquetasPendentes::escolhidas() const
{
    std::set<int> linhas;
    for (const QTableWidgetItem *item : ui.grdCaixas->selectedItems())
        linhas.insert(item->row());
    QList<TCaixaPendente> lista;
    for (int linha : linhas)
        if (linha < caixas.size())
            lista << caixas[linha];
    return lista;
}

// Matches by idLoteEntrada, not by the box number shown to the operator.
bool TF_ImpressaoEtiquetasPendentes::listada(double idLoteEntrada) const
{
    return std::any_of(caixas.cbegin(), caixas.cend(),
                       [&](const TCaixaPendente &caixa) { return caixa.idLoteEntrada == idLoteEntrada; });
}

void TF_ImpressaoEtiquetasPendentes::recarrega()
{
    Mostra(CaixasPendentes(estacao));
    if (caixas.isEmpty())
        accept();
}

void TF_ImpressaoEtiquetasPendentes::ajustaBotoes()
{
    const bool escolha = !ui.grdCaixas->selectedItems().isEmpty();
    ui.btnImprimir->setEnabled(escolha);
    ui.btnDesfazer->setEnabled(escolha);
}

void TF_ImpressaoEtiquetasPendentes::btnImprimirClick()
{
    // This must be a copy: Mostra replaces both `caixas` and the selection during the loop.
    const QList<TCaixaPendente> lista = escolhidas();
    if (lista.isEmpty())
        return;
    ui.lblSituacao->clear();
    // Nothing else is done here while a label is on its way.
    setEnabled(false);
    try {
        for (const TCaixaPendente &caixa : lista) {
            imprime(caixa);
            // `imprime` returns no result, so a box still pending after the reload counts as not
            // printed. Mostra is used instead of recarrega because the latter would close the
            // window in the middle of the loop once the list is empty.
            Mostra(CaixasPendentes(estacao));
            if (listada(caixa.idLoteEntrada)) {
                ui.lblSituacao->setText(QStringLiteral("A etiqueta da caixa ") + caixa.numeroCaixa
                                        + QStringLiteral(" não foi impressa: a caixa continua sem etiqueta."));
                // If the second of three boxes fails, the first is already gone from the list, the
                // third is not tried, and both remaining boxes stay listed.
                break;
            }
        }
    } catch (...) {
        // The window has to be enabled again on this path too, or it would stay locked after an
        // exception. Boxes printed before it may have left the list, hence the reload before the
        // exception goes on to the caller.
        setEnabled(true);
        recarrega();
        throw;
    }
    setEnabled(true);
    recarrega();
}

void TF_ImpressaoEtiquetasPendentes::btnDesfazerClick()
{
    const QList<TCaixaPendente> lista = escolhidas();
    if (lista.isEmpty())
        return;
    // Trimmed first, so a reason made only of spaces is refused like an empty one.
    const QString motivo = ui.edtMotivo->text().trimmed();
    if (motivo.isEmpty()) {
        Interaction::warning(windowTitle(), QStringLiteral("Informe o motivo para desfazer a caixa!"));
        ui.edtMotivo->setFocus();
        return;
    }
    const QString pergunta = lista.size() == 1 ? QStringLiteral("Confirma desfazer a caixa ") + lista[0].numeroCaixa
                                                     + QStringLiteral("? A caixa deixa de constar na produção.")
                                               : QStringLiteral("Confirma desfazer as caixas ")
                                                     + numeros(lista).join(QStringLiteral(", "))
                                                     + QStringLiteral("? As caixas deixam de constar na produção.");
    if (!Interaction::confirm(windowTitle(), pergunta))
        return;
    ui.lblSituacao->clear();
    QStringList impressas;
    try {
        // A false result means the box received its label meanwhile; it is noted and the loop goes
        // on, unlike printing, which stops at the first failure. A typed reason "rasgada" is
        // passed as "07-Caixa sem etiqueta: rasgada".
        for (const TCaixaPendente &caixa : lista)
            if (!DesfazerCaixaPendente(caixa.idLoteEntrada, kMotivoDesfeita + motivo))
                impressas << caixa.numeroCaixa;
    } catch (...) {
        // Some boxes may already be undone when a later one throws, so the list is read again. The
        // typed reason remains for another try, as it is cleared only after the full loop.
        recarrega();
        throw;
    }
    ui.edtMotivo->clear();
    if (!impressas.isEmpty())
        ui.lblSituacao->setText(QStringLiteral("Já receberam etiqueta e não foram desfeitas: ")
                                + impressas.join(QStringLiteral(", ")));
    recarrega();
}
