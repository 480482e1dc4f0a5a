/*
 * Paints a check box as a round lamp whose colour comes from two states, emFalha first and then
 * the checked state. Either change asks for a repaint, and paintEvent and sizeHint both take their
 * measures from diametro(), so the size and the drawing agree.
 */
#include "Lampada.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor kAcesa(0x2e, 0xcc, 0x40);
const QColor kApagada(0x4a, 0x4f, 0x55);
const QColor kFalha(0xe0, 0x24, 0x24);

} // namespace

TLampada::TLampada(QWidget *parent) : QCheckBox(parent)
{
    // Mouse events pass to the widget beneath and the keyboard cannot reach the lamp, so its state
    // changes only from code.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QCheckBox::toggled, this, qOverload<>(&QWidget::update));
}

void TLampada::setFalha(bool falha)
{
    if (emFalha == falha)
        return;
    emFalha = falha;
    update();
}

// The lamp is as tall as two lines of the widget's font, so it grows with
// the screen's font; any text sits to its right.
int TLampada::diametro() const { return fontMetrics().height() * 2; }

QColor TLampada::cor() const
{
    if (emFalha)
        return kFalha;
    return isChecked() ? kAcesa : kApagada;
}

QSize TLampada::sizeHint() const
{
    const int d = diametro();
    // With a font 15 high, d is 30: a lamp without text asks for 34 by 34, and a text 60 wide adds
    // 60 + 10, giving 104 by 34.
    const int texto = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + d / 3;
    return {d + 4 + texto, d + 4};
}

void TLampada::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const int d = diametro();
    const QRectF circulo(2, (height() - d) / 2.0, d, d);
    // The gradient's centre sits up and to the left of the lamp's, which makes the disc look
    // rounded.
    QRadialGradient brilho(circulo.center() - QPointF(d / 6.0, d / 6.0), d / 1.6);
    brilho.setColorAt(0, cor().lighter(isChecked() || emFalha ? 160 : 120));
    brilho.setColorAt(1, cor());
    pintor.setPen(QPen(cor().darker(180), 1.5));
    pintor.setBrush(brilho);
    pintor.drawEllipse(circulo);
    if (!text().isEmpty()) {
        pintor.setPen(palette().color(QPalette::WindowText));
        pintor.drawText(QRectF(circulo.right() + d / 3.0, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                        text());
    }
}
