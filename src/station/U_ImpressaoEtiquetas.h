#pragma once

#include "framework/C_Form5.h"

#include <QVariant>

class QComboBox;
class QFrame;
class QLineEdit;

// The label station, "Saída da Produção": one weighing, one label. It is
// opened by the login, which stays behind it and supplies the chosen line,
// process and printer port.
class TF_ImpressaoEtiquetas : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetas(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetas() override;

    QFrame *Panel3;               // header
    QFrame *pnlProcesso;          // "Processo"
    QComboBox *cmbProcessoDetalhe;
    QFrame *pnlEtiqueta;          // order barcode
    QLineEdit *edtEtiqueta;       // "Etiqueta O.P(F7)"
    QFrame *pnlProdutosProcessos; // product/process list
    QToolButton *B_SaldoProducao; // "Saldo &Produção"

    // The station's shape for the login's current line: with production
    // stages it shows the process and the product/process list, without
    // them the production balance button; the order-barcode panel follows
    // the line's barcode search.
    void AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra);
};

extern TF_ImpressaoEtiquetas *F_ImpressaoEtiquetas;
