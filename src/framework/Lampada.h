#pragma once

// An indicator light: a round lamp lit green when checked, dark when not,
// red while it signals a failure. It stays a check box for everything but
// its look (object name, checked state, toggled signal), so scripts and
// tests read it as before; the operator cannot click it.

#include <QCheckBox>

class TLampada : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool falha READ falha WRITE setFalha)

public:
    explicit TLampada(QWidget *parent = nullptr);

    bool falha() const { return emFalha; }
    // A failure shows red whatever the checked state.
    void setFalha(bool falha);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &) const override { return false; }

private:
    int diametro() const;
    QColor cor() const;

    bool emFalha = false;
};
