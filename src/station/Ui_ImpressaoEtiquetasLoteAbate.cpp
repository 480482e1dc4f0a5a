// The station's slaughter-lot panels (part of its screen structure).
#include "Ui_ImpressaoEtiquetas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// "linhas" sets only the visible height; the table itself starts with no rows. It takes neither
// edits nor keyboard focus, so its content and, apart from mouse clicks, its current row are
// changed by code.
QTableWidget *gradeLotes(const char *nome, const QStringList &colunas, int linhas, QWidget *pai)
{
    auto *grade = new QTableWidget(0, int(colunas.size()), pai);
    grade->setObjectName(QLatin1String(nome));
    grade->setHorizontalHeaderLabels(colunas);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setFocusPolicy(Qt::NoFocus);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Room for the header, 24 pixels per line and 4 more: 4 lines give 4 * 24 + 4 = 100 pixels
    // under the header, 5 lines give 124. The height is fixed, so further rows are reached by
    // scrolling.
    grade->setFixedHeight(grade->horizontalHeader()->sizeHint().height() + linhas * 24 + 4);
    return grade;
}

} // namespace

// PnlResumo must already exist and have a layout, because the second panel is created under it and
// appended to that layout. The first panel only gets "corpo" as its parent here and is not put
// into any layout of it.
void Ui_ImpressaoEtiquetas::montaLoteAbate(QWidget *corpo)
{
    auto *lotes = new QGroupBox(QStringLiteral("Lote Abate (F3)"), corpo);
    pnlLoteAbate = lotes;
    pnlLoteAbate->setObjectName(QStringLiteral("pnlLoteAbate"));
    GroupBox3 = new QGroupBox(pnlLoteAbate);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    DBCtrlGrid3 =
        gradeLotes("DBCtrlGrid3", {QStringLiteral("Número Lote"), QStringLiteral("Qtd de peças")}, 4, GroupBox3);
    dbeNumeroLote = new QLineEdit(GroupBox3);
    dbeNumeroLote->setObjectName(QStringLiteral("dbeNumeroLote"));
    dbeQuantidadePecas = new QLineEdit(GroupBox3);
    dbeQuantidadePecas->setObjectName(QStringLiteral("dbeQuantidadePecas"));
    // Read-only stops typing, while setText from code still works.
    dbeQuantidadePecas->setReadOnly(true);
    b_confirmaLote = new QPushButton(QStringLiteral("Confirma (F5)"), pnlLoteAbate);
    b_confirmaLote->setObjectName(QStringLiteral("b_confirmaLote"));
    // Starts disabled, so a click does nothing until other code enables it.
    b_confirmaLote->setEnabled(false);
    auto *grupo = new QGridLayout(GroupBox3);
    // The grid spans all four columns, above the two caption and edit pairs in row 1.
    grupo->addWidget(DBCtrlGrid3, 0, 0, 1, 4);
    grupo->addWidget(new QLabel(QStringLiteral("Número Lote"), GroupBox3), 1, 0);
    grupo->addWidget(dbeNumeroLote, 1, 1);
    grupo->addWidget(new QLabel(QStringLiteral("Qtd de peças"), GroupBox3), 1, 2);
    grupo->addWidget(dbeQuantidadePecas, 1, 3);
    auto *painel = new QHBoxLayout(pnlLoteAbate);
    painel->addWidget(GroupBox3, 1);
    painel->addWidget(b_confirmaLote);
    // An explicit hide lasts when the parent is shown, so the panel stays out of sight until it is
    // made visible itself.
    pnlLoteAbate->setVisible(false);

    pnlResumoLote = new QGroupBox(QStringLiteral("Lote Abate"), PnlResumo);
    pnlResumoLote->setObjectName(QStringLiteral("pnlResumoLote"));
    grdResumoLote =
        gradeLotes("grdResumoLote", {QStringLiteral("Lote Abate"), QStringLiteral("Quantidade")}, 5, pnlResumoLote);
    auto *resumo = new QVBoxLayout(pnlResumoLote);
    resumo->addWidget(grdResumoLote);
    PnlResumo->layout()->addWidget(pnlResumoLote);
    pnlResumoLote->setVisible(false);
}
