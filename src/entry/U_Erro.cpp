/*
 * Turns exceptions that escape event handlers into something the operator can read. ProtegeEvento
 * runs the handler, gets a text from MensagemExcecao and passes it to F_Erro->Translate, which
 * asks the database for the user wording and shows the dialog. Accounting errors branch off to a
 * display registered through DefineExibicaoInconsistencias. With no dialog, or when Translate
 * itself throws, a plain message box shows the raw text.
 */
#include "U_Erro.h"

#include "Errors.h"
#include "Interaction.h"
#include "Query.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

namespace {

// Empty until DefineExibicaoInconsistencias is called; calling an empty std::function throws,
// hence the test before its use.
std::function<void()> exibeInconsistencias;

} // namespace

void DefineExibicaoInconsistencias(std::function<void()> exibe) { exibeInconsistencias = std::move(exibe); }

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(479, 208);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy;"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));

    auto *copiar = new QAction(QStringLiteral("Copiar informações técnicas"), Memo1);
    copiar->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    auto *fechar = new QAction(QStringLiteral("Fechar"), Memo1);
    fechar->setObjectName(QStringLiteral("Fechar1"));
    // A shortcut works only once its action belongs to a widget, which addActions on Memo1
    // provides.
    fechar->setShortcut(Qt::Key_Return);
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Memo1->addActions({copiar, fechar});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);

    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connect(fechar, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(copiar, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

void TF_Erro::Translate(const QString &mensagem)
{
    // A case-sensitive match anywhere in the message is enough, and this dialog is then not shown
    // at all.
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        MostraInconsistenciasContabeis();
        return;
    }
    // Kept for the copy action, because the memo receives only the wording returned by
    // mensagem_erro.
    sMensagemTecnica = mensagem;
    TQuery q;
    q.setSql(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.bindText(QStringLiteral("1"), mensagem);
    // A database failure here leaves Translate as an exception; ProtegeEvento catches it and falls
    // back to the message box.
    q.Open();
    Memo1->setPlainText(q.AsString(QStringLiteral("mensagem")));
    setProperty("interactionText", Memo1->toPlainText());
    Interaction::exec(*this);
}

void TF_Erro::MostraInconsistenciasContabeis()
{
    TQuery q;
    // The pieces are joined without line breaks, so the leading spaces are what separates BEGIN
    // from the package name.
    q.setSql(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
             + QStringLiteral("END;"));
    q.ExecSQL();
    // The recorded inconsistencies are cleared whatever happened to the
    // dialog; a failure of the dialog then goes on.
    std::exception_ptr falha;
    try {
        if (exibeInconsistencias)
            exibeInconsistencias();
    } catch (...) {
        falha = std::current_exception();
    }
    TQuery zera;
    zera.setSql(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                + QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    zera.ExecSQL();
    // Null when the display returned normally or none was registered, so the function then simply
    // ends.
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The empty entry becomes a blank line between the two sections.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QGuiApplication::clipboard()->setText(linhas.join(u'\n'));
}

QString MensagemExcecao(const std::exception_ptr &e)
{
    // Rethrowing lets the handlers pick by type, tried in order, so an EKorva gives its own
    // message rather than going through what(). The pointer must not be null, as
    // std::rethrow_exception requires.
    try {
        std::rethrow_exception(e);
    } catch (const EKorva &k) {
        return k.message();
    } catch (const std::exception &s) {
        return QString::fromLocal8Bit(s.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void ProtegeEvento(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const EAbort &) {
        // Already shown to the operator.
    } catch (...) {
        const QString mensagem = MensagemExcecao(std::current_exception());
        // If Translate throws, the inner handler drops that second exception and the box below
        // still shows the original message. The return keeps a shown error from appearing twice.
        if (F_Erro) {
            try {
                F_Erro->Translate(mensagem);
                return;
            } catch (...) {
            }
        }
        Interaction::error(QStringLiteral("Mensagem"), mensagem);
    }
}
