// Multiple labels: one weighing printed as several labels through the
// quantity window.
#include "U_ImpressaoEtiquetas.h"

#include "U_ImpressaoEtiquetaQuantidade.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

void TF_ImpressaoEtiquetas::conectaMultiplasEtiquetas()
{
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(this);
    // While the window is open a run shows its progress there; its
    // "&Imprimir" prints the weighing as many times as asked.
    connect(F_ImpressaoEtiquetaQuantidade, &TF_ImpressaoEtiquetaQuantidade::aberta, this,
            [this](QProgressBar *progresso, QStatusBar *status) {
                modo.multiplas_etiquetas = true;
                MostraProgressoEm(progresso, status);
            });
    conectaProtegido(F_ImpressaoEtiquetaQuantidade, &TF_ImpressaoEtiquetaQuantidade::imprimir, this,
                     [this](int quantidade) {
                         ImprimeEtiqueta(quantidade, QString(), false);
                         F_ImpressaoEtiquetaQuantidade->AcompanhaExecucao(v_gera_etiqueta);
                     });
    connect(F_ImpressaoEtiquetaQuantidade, &TF_ImpressaoEtiquetaQuantidade::fechada, this, [this] {
        v_gera_etiqueta = nullptr;
        modo.multiplas_etiquetas = false;
        MostraProgressoEm(nullptr, nullptr);
    });
    // Any change of the check box, the operator's or the standard weight's,
    // sets replicar.
    conectaProtegido(ui.CheckBox1, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
    conectaProtegido(ui.CheckBox2, &QCheckBox::toggled, this, &TF_ImpressaoEtiquetas::CheckBox1Click);
}

void TF_ImpressaoEtiquetas::MostraProgressoEm(QProgressBar *barra, QStatusBar *status)
{
    Gauge1Quantidade = barra;
    BarEtiquetasQuantidade = status;
}

void TF_ImpressaoEtiquetas::CheckBox1Click() { modo.replicar = ui.CheckBox1->isChecked() ? 1 : 0; }

// The confirmed weighing is printed as many times as the operator asks in
// the quantity window, with the scale held off meanwhile; afterwards the
// station is back to single labels, whatever happened in the window.
void TF_ImpressaoEtiquetas::imprimeMultiplasEtiquetas()
{
    ui.b_Liga->setEnabled(false);
    ui.LedConfirma->setChecked(false);
    Timer2.stop();
    const bool pesagemAnterior = pesagem.pesagemAtiva;
    pesagem.pesagemAtiva = false;
    pesagem.peso_bruto_repl = ui.lblPesoBruto->text().toDouble();
    pesagem.peso_liq_repl = ui.lblPesoLiq->text().toDouble();
    pesagem.tara_repl = ui.lblTara->text().toDouble();
    const auto volta = [&] {
        ui.BitBtn3->setEnabled(false);
        ui.LedConfirma->setChecked(false);
        clausula_in.clear();
        modo.replicar = 0;
        pesagem.peso_bruto_repl = pesagem.peso_liq_repl = pesagem.tara_repl = 0;
        ui.CheckBox1->setChecked(false);
        pesagem.pesagemAtiva = pesagemAnterior;
    };
    F_ImpressaoEtiquetaQuantidade->AcompanhaExecucao(v_gera_etiqueta);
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
