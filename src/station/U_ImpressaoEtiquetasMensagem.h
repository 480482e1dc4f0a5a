#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

// The station's message window: an optional first line (Label1) over the
// message (Panel1), answered with "&OK" alone or with "&Sim" / "&Não"; Esc
// answers "&Não" whichever buttons show. Every showing sounds the error
// sound. It is one object: what a caller sets stays until the next caller
// changes it.
class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasMensagem() override;

    QLabel *Label1;
    QLabel *Panel1;
    QPushButton *SpeedButton1; // "&OK"
    QPushButton *SpeedButton2; // "&Sim"
    QPushButton *SpeedButton3; // "&Não"
    QAction *Nao1;             // "&Não", Esc

    // Shows a message with only "&OK": in Panel1, or in Label1 (Panel1
    // then blank), in the colour and at the font size given (the window's
    // own dark red unless a caller asks for another).
    enum TLocalMensagem { NoPainel, NoRotulo };
    enum TCorMensagem { VermelhoEscuro, Vermelho, Azul };
    void Informa(const QString &mensagem, int tamanhoFonte, TLocalMensagem local, TCorMensagem cor = VermelhoEscuro);
    // Shows a message in Panel1 with "&OK" and "&Não"; true for "&OK".
    bool Confirma(const QString &mensagem, int tamanhoFonte);

    // "&Sim" and "&Não": the window's active control is cleared first.
    void SpeedButton2Click();
    void SpeedButton3Click();

private:
    int mostra(const QString &mensagem, int tamanhoFonte, bool comNao);
};

extern TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem;

// The station's message window, created under `dono` when there is none.
TF_ImpressaoEtiquetasMensagem &JanelaMensagemEstacao(QWidget *dono);
