/*
 * Builds the dialog that lists boxes recorded without a printed label, with a reason field and
 * buttons to print again, undo or close. setupUi creates the widgets under the dialog first and
 * then stacks them in one column, so the dialog owns them and the struct only keeps their
 * addresses. The grid is created empty, and filling it and acting on the chosen rows is left to
 * the code that uses the struct.
 */
#include "Ui_ImpressaoEtiquetasPendentes.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

template <typename T> T *componente(const char *nome, QWidget *pai)
{
    auto *widget = new T(pai);
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

QPushButton *botao(const char *nome, const QString &legenda, QWidget *pai)
{
    auto *b = componente<QPushButton>(nome, pai);
    b->setText(legenda);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the reason
    // edit could then press one of them, such as print or undo.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void Ui_ImpressaoEtiquetasPendentes::setupUi(QDialog *form)
{
    form->setWindowTitle(QStringLiteral("Caixas sem Etiqueta"));
    form->resize(640, 360);

    lblAviso = componente<QLabel>("lblAviso", form);
    lblAviso->setWordWrap(true);
    lblAviso->setText(QStringLiteral("Estas caixas foram gravadas nesta estação mas a etiqueta não chegou à "
                                     "impressora. Imprima novamente ou desfaça cada caixa; as que ficarem voltam "
                                     "a aparecer na próxima abertura."));

    grdCaixas = componente<QTableWidget>("grdCaixas", form);
    // The count and the order of the captions must match the enum Coluna, which gives the column
    // numbers 0 to 3; a new column has to be added in both places.
    grdCaixas->setColumnCount(4);
    grdCaixas->setHorizontalHeaderLabels(
        {QStringLiteral("Caixa"), QStringLiteral("Produto"), QStringLiteral("Peso"), QStringLiteral("Data Produção")});
    grdCaixas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ctrl and Shift extend the choice, so one action can cover several boxes; code reading the
    // selection must expect none, one or many rows.
    grdCaixas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdCaixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCaixas->verticalHeader()->setVisible(false);
    // Column 1, the product, takes the spare width; the others keep their own size.
    grdCaixas->horizontalHeader()->setSectionResizeMode(colProduto, QHeaderView::Stretch);

    edtMotivo = componente<QLineEdit>("edtMotivo", form);
    // Typing or pasting stops at 200 characters; an empty reason is not refused here.
    edtMotivo->setMaxLength(200);
    auto *motivo = new QHBoxLayout;
    motivo->addWidget(new QLabel(QStringLiteral("Motivo"), form));
    motivo->addWidget(edtMotivo, 1);

    btnImprimir = botao("btnImprimir", QStringLiteral("&Imprimir Novamente"), form);
    btnDesfazer = botao("btnDesfazer", QStringLiteral("&Desfazer"), form);
    btnFechar = botao("btnFechar", QStringLiteral("&Fechar"), form);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnDesfazer);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);

    // Starts empty and wraps, so a long message grows downwards instead of widening the dialog.
    lblSituacao = componente<QLabel>("lblSituacao", form);
    lblSituacao->setWordWrap(true);
    lblSituacao->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));

    auto *layout = new QVBoxLayout(form);
    layout->addWidget(lblAviso);
    layout->addWidget(grdCaixas, 1);
    // The reason and button rows were created without a parent; addLayout hands them to the main
    // layout, which then owns them.
    layout->addLayout(motivo);
    layout->addWidget(lblSituacao);
    layout->addLayout(botoes);
}
