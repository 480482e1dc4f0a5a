/*
 * Builds the toolbar band of a screen and fills it with buttons and dividers. criaBarraFerramentas
 * has to come first: it gives ToolBar1 a horizontal layout ending in a stretch, and the other two
 * functions insert their widget just before that stretch. Commands therefore stand left to right
 * in the order of the calls. Nothing is kept between calls, and the widgets belong to their Qt
 * parents.
 */
#include "BarraFerramentas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Needs a toolbar whose layout is a QHBoxLayout already holding the stretch, since the cast is not
// checked. With the stretch alone count() is 1 and the item goes to index 0; the next one goes to
// index 1.
void adicionaNaBarra(QWidget *toolBar, QWidget *item)
{
    auto *layout = static_cast<QHBoxLayout *>(toolBar->layout());
    // The last item of the toolbar's layout is the stretch that keeps the
    // commands on the left.
    layout->insertWidget(layout->count() - 1, item);
}

} // namespace

TBarraFerramentas criaBarraFerramentas(QWidget *form)
{
    // Holds plain pointers only. The form owns the band through the parent chain, so the struct
    // can be copied or dropped freely.
    TBarraFerramentas barra;
    barra.Panel_ToolBar = new QFrame(form);
    barra.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    barra.Panel_ToolBar->setFixedHeight(37);
    barra.Panel_ToolBar->setAutoFillBackground(true);
    // A style sheet also reaches child widgets, so the rule selects by object name. Renaming one
    // of these three widgets would lose its white background.
    barra.Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar, #Panel_TopToolBar, #ToolBar1 { background: white; }"));

    barra.Panel_TopToolBar = new QFrame(barra.Panel_ToolBar);
    barra.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    barra.Panel_TopToolBar->setFixedHeight(5);

    barra.ToolBar1 = new QWidget(barra.Panel_ToolBar);
    barra.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *itens = new QHBoxLayout(barra.ToolBar1);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->setSpacing(0);
    // Must be added before the first adicionaNaBarra call, which counts on the stretch being the
    // last item.
    itens->addStretch();
    barra.Panel_Separator_1 = new QFrame(barra.ToolBar1);
    barra.Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    barra.Panel_Separator_1->setFixedWidth(1);
    adicionaNaBarra(barra.ToolBar1, barra.Panel_Separator_1);

    barra.Bevel_Panel = new QFrame(barra.Panel_ToolBar);
    barra.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    barra.Bevel_Panel->setFrameShape(QFrame::HLine);
    barra.Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(barra.Panel_ToolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra.Panel_TopToolBar);
    layout->addWidget(barra.ToolBar1);
    layout->addWidget(barra.Bevel_Panel);
    return barra;
}

QToolButton *criaBotaoBarra(QWidget *toolBar, const QString &name, const QString &caption, const QString &hint,
                            QSize size)
{
    auto *botao = new QToolButton(toolBar);
    botao->setObjectName(name);
    botao->setText(caption);
    botao->setToolTip(hint);
    botao->setAutoRaise(true);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Set before the size is worked out below, because bold text widens the size hint. With a
    // width of 70, a hint of 92 gives 92 and a hint of 50 gives 70. The size is then fixed, so a
    // later setText does not change it.
    botao->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; background: white; }"
                                        "QToolButton:disabled { color: gray; }"));
    // The toolbar's size, or wider when the caption needs it.
    botao->setFixedSize(qMax(size.width(), botao->sizeHint().width()), size.height());
    adicionaNaBarra(toolBar, botao);
    return botao;
}

void criaDivisorBarra(QWidget *toolBar, const QString &name)
{
    auto *divisor = new QFrame(toolBar);
    divisor->setObjectName(name);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Sunken);
    divisor->setFixedWidth(8);
    adicionaNaBarra(toolBar, divisor);
}
