// The station's pallet panel (part of its screen structure).
#include "Ui_ImpressaoEtiquetas.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// The text is the starting value, seen until the first real one is set.
QLabel *rotulo(const char *nome, const QString &texto, QWidget *pai)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    return label;
}

} // namespace

// PnlResumo and its layout must exist before this runs. The panel is appended at the end of that
// layout, so the order of the calls that add panels there decides which one stands lower.
void Ui_ImpressaoEtiquetas::montaPallet()
{
    PnlPallet = new QFrame(PnlResumo);
    PnlPallet->setObjectName(QStringLiteral("PnlPallet"));
    PnlPallet->setFrameShape(QFrame::StyledPanel);
    // A copy of the panel's font, so family and style are kept: a 9 point font becomes 13 point
    // bold. Changing it later has no effect on labels that already received it.
    QFont destaque = PnlPallet->font();
    destaque.setBold(true);
    destaque.setPointSize(destaque.pointSize() + 4);

    auto *titulo = new QLabel(QStringLiteral("Pallet"), PnlPallet);
    titulo->setFont(destaque);
    lb_Pallet = rotulo("lb_Pallet", QStringLiteral("0"), PnlPallet);
    lb_Pallet->setFont(destaque);
    lb_Programado = rotulo("lb_Programado", QStringLiteral("0"), PnlPallet);
    lb_Produzido = rotulo("lb_Produzido", QStringLiteral("0"), PnlPallet);
    lb_Saldo = rotulo("lb_Saldo", QStringLiteral("0"), PnlPallet);
    lb_UndProgramado = rotulo("lb_UndProgramado", QStringLiteral("Cx"), PnlPallet);
    lb_UndProduzido = rotulo("lb_UndProduzido", QStringLiteral("Cx"), PnlPallet);
    lb_UndSaldo = rotulo("lb_UndSaldo", QStringLiteral("Cx"), PnlPallet);
    // Right alignment lines up the last digits of the three quantities, next to their units.
    for (QLabel *valor : {lb_Programado, lb_Produzido, lb_Saldo}) {
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFont(destaque);
    }
    b_pallet = new QPushButton(QStringLiteral("<F4>Encerrar"), PnlPallet);
    b_pallet->setObjectName(QStringLiteral("b_pallet"));
    // Keeps the keyboard focus where it was when the button is clicked.
    b_pallet->setFocusPolicy(Qt::NoFocus);
    b_reabrirpallet = new QPushButton(QStringLiteral("<F6> Reabrir 9999999"), PnlPallet);
    b_reabrirpallet->setObjectName(QStringLiteral("b_reabrirpallet"));
    b_reabrirpallet->setFocusPolicy(Qt::NoFocus);

    auto *grade = new QGridLayout(PnlPallet);
    grade->addWidget(titulo, 0, 0);
    grade->addWidget(lb_Pallet, 0, 1, 1, 2);
    // The table copies the label pointers, so it has to come after the labels are created. A
    // further quantity needs one more entry here, and the button rows below checked against it.
    const struct {
        const char *texto;
        QLabel *valor, *unidade;
    } linhas[] = {{"Programado", lb_Programado, lb_UndProgramado},
                  {"Produzido", lb_Produzido, lb_UndProduzido},
                  {"Saldo", lb_Saldo, lb_UndSaldo}};
    // Row 0 holds the title and the pallet id, so the quantities take rows 1, 2 and 3.
    int linha = 1;
    for (const auto &l : linhas) {
        grade->addWidget(new QLabel(QString::fromUtf8(l.texto), PnlPallet), linha, 0);
        grade->addWidget(l.valor, linha, 1);
        grade->addWidget(l.unidade, linha, 2);
        ++linha;
    }
    grade->addWidget(b_pallet, 1, 3);
    // Starts at row 2 and spans two rows, beside "Produzido" and "Saldo"; the closing button
    // stands beside "Programado" in row 1.
    grade->addWidget(b_reabrirpallet, 2, 3, 2, 1);
    // Spare width goes to the values' column, leaving captions, units and buttons at their natural
    // width.
    grade->setColumnStretch(1, 1);
    PnlResumo->layout()->addWidget(PnlPallet);
    PnlPallet->setVisible(false);
}
