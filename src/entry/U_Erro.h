#pragma once

#include <QDialog>

#include <exception>
#include <functional>
#include <type_traits>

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
    // text stays available to support staff (Copiarinformaestcnicas1).
    void Translate(const QString &mensagem);
    QString mensagemTecnica() const { return sMensagemTecnica; }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    QString sMensagemTecnica;

    // An error of the host's accounting triggers ("CTB_ONLINE"): the
    // inconsistencies they recorded are listed instead of the message.
    void MostraInconsistenciasContabeis();
};

extern TF_Erro *F_Erro;

// Lists the accounting inconsistencies recorded by the host's triggers. Their
// form is built on the framework's forms, above this dialog, so the library
// sets it when it loads; unset, an accounting error lists nothing.
void DefineExibicaoInconsistencias(std::function<void()> exibe);

// Runs an event handler of the library: a silent abort (EAbort) ends it
// quietly; any other exception reaches F_Erro->Translate.
void ProtegeEvento(const std::function<void()> &handler);
// The message of an exception caught by ProtegeEvento's callers.
QString MensagemExcecao(const std::exception_ptr &e);

// Connects `signal` of `sender` to a handler of `receiver` run through
// ProtegeEvento, so that no handler needs its own try/catch. The handler is
// a member function or a callable; it takes the signal's arguments or none.
//   conectaProtegido(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection conectaProtegido(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto... args) {
        ProtegeEvento([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Receiver *, decltype(args)...>)
                    std::invoke(handler, receiver, args...);
                else
                    std::invoke(handler, receiver);
            } else {
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    std::invoke(handler, args...);
                else
                    std::invoke(handler);
            }
        });
    });
}
