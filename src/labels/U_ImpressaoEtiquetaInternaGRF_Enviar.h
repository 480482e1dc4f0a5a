#pragma once

#include "PacotesGRF.h"

#include "framework/C_Form5.h"

class QPlainTextEdit;
class QTableWidget;
class QToolButton;

// "Selecionar Arquivos": the files of the packages chosen, all chosen at
// first. "&Enviar" sends the chosen ones to the printer port one by one: each
// row tells how its file went and the log below tells why; a file sent is
// unchosen, so sending again retries only the ones that failed.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(const QList<TArquivoGRF> &arquivos, const QString &sPorta,
                                          QWidget *parent = nullptr);

    void btnConfirmarClick();

private:
    struct Tela {
        QToolButton *btnConfirmar; // "&Enviar"
        QTableWidget *grdArquivos; // chosen, "Arquivo GRF", "ID", "Pacote", "Status"
        QPlainTextEdit *Memo1;     // the sending log
        void setupUi(TF_ImpressaoEtiquetaInternaGRF_Enviar *form);
    } ui;
    QList<TArquivoGRF> arquivos;
    QString sPorta;
};
