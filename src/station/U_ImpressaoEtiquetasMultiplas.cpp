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
    conectaProtegido(ui.CheckBox1, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
    conectaProtegido(ui.CheckBox2, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
}

void TF_ImpressaoEtiquetas::CheckBox1Click() { replicar = ui.CheckBox1->isChecked() ? 1 : 0; }

// The confirmed weighing is printed as many times as the operator asks in
// the quantity window, with the scale held off meanwhile; afterwards the
// station is back to single labels, whatever happened in the window.
void TF_ImpressaoEtiquetas::imprimeMultiplasEtiquetas()
{
    ui.b_Liga->setEnabled(false);
    ui.LedConfirma->setChecked(false);
    Timer2.stop();
    const bool pesagemAnterior = pesagemAtiva;
    pesagemAtiva = false;
    peso_bruto_repl = ui.lblPesoBruto->text().toDouble();
    peso_liq_repl = ui.lblPesoLiq->text().toDouble();
    tara_repl = ui.lblTara->text().toDouble();
    const auto volta = [&] {
        ui.BitBtn3->setEnabled(false);
        ui.LedConfirma->setChecked(false);
        clausula_in.clear();
        replicar = 0;
        peso_bruto_repl = peso_liq_repl = tara_repl = 0;
        ui.CheckBox1->setChecked(false);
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
    if (!ui.CheckBox2->isChecked() && serial && !arquivoBalanca().isEmpty()) {
        ui.b_Liga->setEnabled(true);
        desligaBalanca();
        ui.b_Liga->setChecked(true);
    }
    if (ui.CheckBox5->isChecked() && serial) {
        ui.b_Liga->setChecked(true);
        ndtPesoPadraoExit();
    }
}
