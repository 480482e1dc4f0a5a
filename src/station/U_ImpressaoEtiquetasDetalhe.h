#pragma once

#include "EtiquetasProduzidas.h"
#include "LeitorJanela.h"
#include "Ui_ImpressaoEtiquetasDetalhe.h"

#include "devices/U_ParametrizacaoPeriferico.h"
#include "framework/C_Filter5.h"

#include <optional>

// What the station tells the window that asks it for a label number.
struct TChamadaDetalhe {
    // "NORMAL" asks the motive of a second copy, "ESTORNO_PRODUCAO" the
    // motive of a reversal; any other value asks none.
    QString origemChamada = QStringLiteral("NORMAL");
    // The company whose devices and box-number parameters apply.
    double empresaLinha = 0;
    // "ULTIMA_ETIQUETA" for the reversal of the workstation's last label:
    // a label older than limiteTempoEstorno seconds is refused.
    QString v_OrigemEstorno = QStringLiteral("ESTORNO");
    double limiteTempoEstorno = 5;
    // The pre-label row is offered: the station weighs from pre-labels, or
    // the line uses the automated conveyor.
    bool utilizaPrePesagem = false;
    bool esteiraAutomatizada = false;
};

// "Informe o Número da Etiqueta....": the number of a label already
// printed, read with the workstation's barcode reader or typed (a box
// number, a pre-label, or a product whose newest box is meant), before a
// second copy or a reversal. The window shows the box, checks that it may
// be used, asks the motive; OK is enabled only while a usable box is
// shown. The station reads the result back.
class TF_ImpressaoEtiquetasDetalhe : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasDetalhe(const TChamadaDetalhe &chamada, QWidget *parent = nullptr);

    // The controls; the station sets the entry modes ("Leitor", "Manual",
    // "Etiqueta") and the label number, and reads the motives.
    Ui_ImpressaoEtiquetasDetalhe &tela() { return ui; }
    const Ui_ImpressaoEtiquetasDetalhe &tela() const { return ui; }
    void DefineOrigemEstorno(const QString &origem) { chamada.v_OrigemEstorno = origem; }

    // The box shown (Q_Etiqueta); none before a look-up or after a refusal.
    const std::optional<TEtiquetaProduzida> &Q_Etiqueta() const { return etiqueta; }
    // The box number the station acts on: the box found for a pre-label,
    // else the label number typed or read.
    QString NumeroCaixa() const;

    // The manual entry (leaving the label or pre-label edit, their search
    // buttons, F9): looks the label up and shows it. After the warning of
    // a last label past its time limit it throws EAbort: the caller's
    // action ends too.
    void Edit1Exit();
    // A reading of the barcode reader: the box number is cut out of it by
    // the barcode layouts and looked up.
    void LeituraCodigoBarras(const QString &leitura);
    void B_ConfigScannerClick();

    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent *key) override;

signals:
    // A box is shown: the labels printed next take its language.
    void etiquetaMostrada(const QVariant &idIdioma);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int resultado) override;

private:
    Ui_ImpressaoEtiquetasDetalhe ui;
    TChamadaDetalhe chamada;
    TParametrizacaoPeriferico parametroPeriferico;
    TLeitorJanela Leitor;
    std::optional<TEtiquetaProduzida> etiqueta;
    bool cancelou = false;

    void conectaEventos();
    void FormShow();
    bool leitorSerial() const;
    void mostraLeitor();
    void AdrockRadioButton1Click();
    void AdrockRadioButton2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void limpaDetalhes();
    void mostraEtiqueta(const TEtiquetaProduzida &encontrada, bool comUsuario);
    void confereOrdem();
    bool confereTempoUltimaEtiqueta(const TEtiquetaProduzida &encontrada);
    void procuraProduto();
    void recusa(const QString &texto);
    void mensagem(const QString &texto);
    void Edit2Exit();
    void motivoExit(QLineEdit *edit, QLabel *descricao);
    void pesquisa(const QString &sql, QLineEdit *edit);
    bool confereMotivo();
};
