#pragma once

// The printer port that graphic packages are sent to, chosen in the
// "Porta Impressão" dialog and kept for the workstation between uses.

#include "framework/C_Form5.h"

class QComboBox;
class QPushButton;

// The port chosen last; empty when none was chosen. It is kept in an entry
// of its own in PORT.INI, beside the serial ports' settings; a file whose
// first line is "[PORTA] " followed by the port (as older versions wrote it)
// is still read.
QString PortaImpressaoGRF();
void GravaPortaImpressaoGRF(const QString &porta);

// "Porta Impressão": the port from a list of the usual ones, or any other
// typed in (a device, a file, tcp://host:port).
class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    void FormShow() override;
    void b_OKClick();

private:
    struct Tela {
        QComboBox *ComboBox1;
        QPushButton *b_OK; // "&OK"
        void setupUi(TF_PortaImpressao *form);
    } ui;
};
