#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QFrame;

// The large operator message of the label station.
class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg;
    QLabel *lblMsg;
    QPushButton *btnOk;
    QPushButton *btnSim;
    QPushButton *btnNao;
    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows `texto` (trimmed) in the standard message at the given font size,
// with the error sound when asked; returns when the operator closes it.
void ExibeMensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSom);
