#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class TEventosSaida;

// What the pre-label window needs of the station that opens it: the line's
// and the parameters' settings, the order selected, and the product entry
// the pre-label feeds.
struct TEstacaoPreEtiqueta {
    bool idAlfanumerico = false;   // pre-labels carry an alphanumeric id
    double utilizaQuantidade = 0;  // 0: no piece count; 1: the operator types it; else confirmed at once
    bool coletaAmostra = false;    // sampled boxes need their sample collected
    std::function<double()> ordemSelecionada;
    // The product uses pre-weighing (the station's piece quantity is then
    // the pre-label's).
    std::function<bool()> utilizaPrePesagem;
    std::function<void(bool)> defineUtilizaPrePesagem;
    // Enters the product as the operator would in the product edit.
    std::function<void(const QString &)> entraProduto;
    // The operator gave up: no automatic next reading.
    std::function<void()> cancelaLeituraAutomatica;
};

// "Leitura de Pré-Etiqueta": the pre-label of the box being weighed is read
// (product code in characters 1 to 9, pre-label number in 10 to 19) and
// checked, and its product entered at the station; with the line's piece
// count, the pieces are read too. OK returns the pre-label.
class TF_LeituraPreEtiqueta : public QDialog {
    Q_OBJECT
public:
    explicit TF_LeituraPreEtiqueta(TEstacaoPreEtiqueta estacao, QWidget *parent = nullptr);

    QLineEdit *edtEtiqueta;   // "Pré-Etiqueta"
    QLineEdit *edtQtdePecas;  // "Quantidade Peças"
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    QString FProduto, FNumeroCaixa, FQtdePecas;
    double vID_PreEtiqueta = 0;

    // The piece count is the pre-label's (read-only, grey) or typed.
    void habilitaCamposPrePesagem(bool pHabilita);

    // The leave rules of the two edits; a refusal is shown and thrown
    // (EAbort), the operator's input stays.
    void edtEtiquetaExit();
    void edtQtdePecasExit();
    void btnConfirmarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TEstacaoPreEtiqueta estacao;
    TEventosSaida *OnExit;

    [[noreturn]] void recusa(const QString &texto);
    void atualizaConfirmacao();
};
