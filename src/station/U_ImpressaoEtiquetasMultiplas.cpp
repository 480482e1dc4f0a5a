// Multiple labels: one weighing printed as several labels through the
// quantity window.
#include "U_ImpressaoEtiquetas.h"

#include "U_ImpressaoEtiquetaQuantidade.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

void TF_ImpressaoEtiquetas::conectaMultiplasEtiquetas()
{
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(*this);
    // Any change of the check box, the operator's or the standard weight's,
    // sets replicar.
    conectaProtegido(CheckBox1, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
    conectaProtegido(CheckBox2, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
}

void TF_ImpressaoEtiquetas::CheckBox1Click() { replicar = CheckBox1->isChecked() ? 1 : 0; }

// The confirmed weighing is printed as many times as the operator asks in
// the quantity window, with the scale held off meanwhile; afterwards the
// station is back to single labels, whatever happened in the window.
void TF_ImpressaoEtiquetas::imprimeMultiplasEtiquetas()
{
    b_Liga->setEnabled(false);
    LedConfirma->setChecked(false);
    Timer2.stop();
    const bool pesagemAnterior = pesagemAtiva;
    pesagemAtiva = false;
    peso_bruto_repl = lblPesoBruto->text().toDouble();
    peso_liq_repl = lblPesoLiq->text().toDouble();
    tara_repl = lblTara->text().toDouble();
    const auto volta = [&] {
        BitBtn3->setEnabled(false);
        LedConfirma->setChecked(false);
        clausula_in.clear();
        replicar = 0;
        peso_bruto_repl = peso_liq_repl = tara_repl = 0;
        CheckBox1->setChecked(false);
        pesagemAtiva = pesagemAnterior;
    };
    try {
        Interaction::exec(*F_ImpressaoEtiquetaQuantidade);
    } catch (...) {
        volta();
        throw;
    }
    volta();
    const bool serial = ComPortBalanca != nullptr;
    if (!CheckBox2->isChecked() && serial && !arquivoBalanca().isEmpty()) {
        b_Liga->setEnabled(true);
        desligaBalanca();
        b_Liga->setChecked(true);
    }
    if (CheckBox5->isChecked() && serial) {
        b_Liga->setChecked(true);
        ndtPesoPadraoExit();
    }
}
