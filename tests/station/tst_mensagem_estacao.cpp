// The station's message window: Esc answers "&Não" whatever buttons show,
// and every showing sounds the error sound.
#include "ScriptedInteraction.h"

#include "station/U_ImpressaoEtiquetasMensagem.h"

#include <QTemporaryFile>
#include <QtTest>

class TstMensagemEstacao : public QObject {
    Q_OBJECT

private slots:
    void escapeAnswersNo_data();
    void escapeAnswersNo();
    void everyShowingSounds();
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
        okVisivel = janela.findChild<QWidget *>(QStringLiteral("SpeedButton1"))->isVisible();
        janela.setResult(QDialog::Accepted);
        QTest::keyClick(&janela, Qt::Key_Escape);
        return janela.result();
    };
    TF_ImpressaoEtiquetasMensagem mensagem;
    if (pergunta) {
        QVERIFY(!mensagem.Confirma(QStringLiteral("Deseja continuar?"), 13));
    } else {
        mensagem.Informa(QStringLiteral("Lote inválido!"), 10, TF_ImpressaoEtiquetasMensagem::NoPainel, false);
        QCOMPARE(mensagem.result(), int(QDialog::Rejected));
    }
    QVERIFY(okVisivel);
    QVERIFY(mensagem.isHidden());
}

void TstMensagemEstacao::everyShowingSounds()
{
    QTemporaryFile erro;
    QVERIFY(erro.open());
    qputenv("KORVA_SOUND_ERROR", erro.fileName().toLocal8Bit());
    ScriptedInteraction operador;
    TF_ImpressaoEtiquetasMensagem mensagem;
    mensagem.Informa(QStringLiteral("Primeira"), 10, TF_ImpressaoEtiquetasMensagem::NoPainel, false);
    mensagem.Informa(QStringLiteral("Segunda"), 10, TF_ImpressaoEtiquetasMensagem::NoRotulo, true);
    mensagem.Confirma(QStringLiteral("Terceira?"), 13);
    QStringList vistos;
    for (const auto &evento : operador.events())
        vistos << evento.kind + u':' + (evento.kind == QLatin1String("sound") ? evento.name : evento.text);
    const QString som = QStringLiteral("sound:") + erro.fileName();
    QCOMPARE(vistos, (QStringList{som, QStringLiteral("dialog:Primeira"), som, QStringLiteral("dialog:Segunda"), som,
                                  QStringLiteral("dialog:Terceira?")}));
    qunsetenv("KORVA_SOUND_ERROR");
}

QTEST_MAIN(TstMensagemEstacao)
#include "tst_mensagem_estacao.moc"
