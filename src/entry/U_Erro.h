#pragma once

#include <QDialog>

#include <exception>
#include <functional>

class QPlainTextEdit;
class QPushButton;

// The error dialog: every exception that escapes an event handler of the
// library ends here (see ProtegeEvento).
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1;

    // Shows the user text the host keeps for the error; the error's own
    // text stays available to support staff.
    void Translate(const QString &mensagem);
    QString mensagemTecnica() const { return sMensagemTecnica; }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    QString sMensagemTecnica;
};

extern TF_Erro *F_Erro;

// Runs an event handler of the library: a silent abort (EAbort) ends it
// quietly; any other exception reaches F_Erro->Translate.
void ProtegeEvento(const std::function<void()> &handler);
// The message of an exception caught by ProtegeEvento's callers.
QString MensagemExcecao(const std::exception_ptr &e);
