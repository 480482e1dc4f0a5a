// The station's message window: Esc answers "&Não" whatever buttons show,
// every showing sounds the error sound, and a message shows in the colour its
// caller asks for, the next one in the window's own dark red again.
#include "ScriptedInteraction.h"

#include "station/U_ImpressaoEtiquetasMensagem.h"

#include <QLabel>
#include <QTemporaryFile>
#include <QtTest>

// Calls Informa and Confirma on a real message window while a ScriptedInteraction plays the
// operator. Its onDialog handler runs inside those calls and can inspect or drive the window
// before they return; its events() list records sounds and dialogs for checking afterwards. Each
// test builds its own window and script, and the data functions supply the rows for the tests they
// are named after.
class TstMensagemEstacao : public QObject {
    Q_OBJECT

private slots:
    void escapeAnswersNo_data();
    void escapeAnswersNo();
    void everyShowingSounds();
    void colourOfTheMessage_data();
    void colourOfTheMessage();
};

void TstMensagemEstacao::escapeAnswersNo_data()
{
    QTest::addColumn<bool>("pergunta");
    QTest::newRow("information, \"&OK\" alone") << false;
    QTest::newRow("question, \"&OK\" and \"&Não\"") << true;
}

void TstMensagemEstacao::escapeAnswersNo()
{
    QFETCH(bool, pergunta);
    ScriptedInteraction operador;
    bool okVisivel = false;
    operador.onDialog = [&](QDialog &janela) {
        janela.show();
        // isVisible() is true only when the window itself is showing, so this has to follow
        // show().
        okVisivel = janela.findChild<QWidget *>(QStringLiteral("SpeedButton1"))->isVisible();
        // A new QDialog already holds Rejected. Starting from Accepted means that only the Escape
        // key can produce the Rejected checked below.
        janela.setResult(QDialog::Accepted);
        QTest::keyClick(&janela, Qt::Key_Escape);
        return janela.result();
    };
    TF_ImpressaoEtiquetasMensagem mensagem;
    if (pergunta) {
        QVERIFY(!mensagem.Confirma(QStringLiteral("Deseja continuar?"), 13));
    } else {
        mensagem.Informa(QStringLiteral("Lote inválido!"), 10, TF_ImpressaoEtiquetasMensagem::NoPainel);
        QCOMPARE(mensagem.result(), int(QDialog::Rejected));
    }
    QVERIFY(okVisivel);
    QVERIFY(mensagem.isHidden());
}

void TstMensagemEstacao::everyShowingSounds()
{
    QTemporaryFile erro;
    // QTemporaryFile has no file name until it is opened, and the next line needs that name.
    QVERIFY(erro.open());
    qputenv("KORVA_SOUND_ERROR", erro.fileName().toLocal8Bit());
    ScriptedInteraction operador;
    // One window serves all three messages, so a sound played only on its first showing would
    // fail.
    TF_ImpressaoEtiquetasMensagem mensagem;
    mensagem.Informa(QStringLiteral("Primeira"), 10, TF_ImpressaoEtiquetasMensagem::NoPainel);
    mensagem.Informa(QStringLiteral("Segunda"), 10, TF_ImpressaoEtiquetasMensagem::NoRotulo,
                     TF_ImpressaoEtiquetasMensagem::Vermelho);
    mensagem.Confirma(QStringLiteral("Terceira?"), 13);
    QStringList vistos;
    // Sounds and dialogs go into one list in the order recorded, so the comparison also requires
    // each sound to come before its message.
    for (const auto &evento : operador.events())
        vistos << evento.kind + u':' + (evento.kind == QLatin1String("sound") ? evento.name : evento.text);
    const QString som = QStringLiteral("sound:") + erro.fileName();
    QCOMPARE(vistos, (QStringList{som, QStringLiteral("dialog:Primeira"), som, QStringLiteral("dialog:Segunda"), som,
                                  QStringLiteral("dialog:Terceira?")}));
    qunsetenv("KORVA_SOUND_ERROR");
}

void TstMensagemEstacao::colourOfTheMessage_data()
{
    QTest::addColumn<int>("cor");
    QTest::addColumn<QColor>("esperada");
    QTest::newRow("the window's own") << int(TF_ImpressaoEtiquetasMensagem::VermelhoEscuro) << QColor(191, 0, 0);
    QTest::newRow("red, a refusal") << int(TF_ImpressaoEtiquetasMensagem::Vermelho) << QColor(Qt::red);
    QTest::newRow("blue, a reversal done") << int(TF_ImpressaoEtiquetasMensagem::Azul) << QColor(Qt::blue);
}

void TstMensagemEstacao::colourOfTheMessage()
{
    QFETCH(int, cor);
    QFETCH(QColor, esperada);
    ScriptedInteraction operador;
    QList<QColor> vistas;
    operador.onDialog = [&](QDialog &janela) {
        QLabel *painel = janela.findChild<QLabel *>(QStringLiteral("Panel1"));
        // The handler never shows the window, and style sheet colours reach a widget's palette
        // only when it is polished.
        painel->ensurePolished();
        vistas << painel->palette().color(painel->foregroundRole());
        return int(QDialog::Accepted);
    };
    TF_ImpressaoEtiquetasMensagem mensagem;
    mensagem.Informa(QStringLiteral("Primeira"), 12, TF_ImpressaoEtiquetasMensagem::NoPainel,
                     TF_ImpressaoEtiquetasMensagem::TCorMensagem(cor));
    // No colour is passed here. In the red row, for example, the two showings must give red and
    // then 191, 0, 0, so a colour kept from the first call fails.
    mensagem.Informa(QStringLiteral("Segunda"), 12, TF_ImpressaoEtiquetasMensagem::NoPainel);
    QCOMPARE(vistas, (QList<QColor>{esperada, QColor(191, 0, 0)}));
}

QTEST_MAIN(TstMensagemEstacao)
#include "tst_mensagem_estacao.moc"
