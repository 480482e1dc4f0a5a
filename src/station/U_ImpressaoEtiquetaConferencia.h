#pragma once

#include "LeitorJanela.h"

#include "devices/U_ParametrizacaoPeriferico.h"
#include "framework/C_Filter5.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QTableWidget;
class TEtiquetasLidas;

// "Etiquetas Lidas": the internal labels of the box being weighed are read
// (typed, from a keyboard or serial reader, or as a QR code) into the
// station's list qEtq (given to the window). Each label must be of the order item and the
// product being produced, registered and not yet in a box. F5 confirms, Esc
// leaves without confirming.
class TF_ImpressaoEtiquetaConferencia : public TFilter5 {
    Q_OBJECT
public:
    // The labels are read into `lidas`; the reader is the one of the
    // workstation's devices for the company.
    TF_ImpressaoEtiquetaConferencia(TEtiquetasLidas &lidas, double codigoEmpresa, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaConferencia() override;

    QLineEdit *edtCodBarManual;
    QTableWidget *grdEtiquetas; // "Código de Barras"
    QLabel *lblLidas;
    TLeitorJanela Leitor;
    QTimer TimerLeitor; // clears an unfinished keyboard reading

    double vIdItemTabelaPCP = 0; // the order item the labels must belong to
    bool vConfirmado = false;

    // The leave rule of the label edit: checks the label read and takes it.
    void edtCodBarManualExit();
    void AtualizaResumoEtiquetas();
    // A reading of the serial reader: the label after "=" (a QR code), or
    // the reading itself.
    void DataPacketLeitorPacket(const QString &Str);

    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent *key) override;

signals:
    // A label was taken.
    void etiquetaLida();
    // The operator gave up the labels read (they are still in the list).
    void leituraCancelada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int resultado) override;

private:
    TEtiquetasLidas &lidas;
    double codigoEmpresa;
    TParametrizacaoPeriferico parametroPeriferico;
    bool v_lerQRCODE = false;
    QString v_QRCODE;

    bool confereEtiqueta(const QString &codigo);
    bool teclaQRCode(QKeyEvent *key);
    void fechaLeitor();
};
