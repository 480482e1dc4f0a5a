/*
 * These helpers drive the login and the label station as an operator would. abreEstacao installs a
 * dialog handler before it clicks the login, and that handler runs the caller's checks while the
 * station is shown; the key, product and entry helpers work on that window, and the message
 * helpers filter the events recorded by ScriptedInteraction. A failed QVERIFY in a helper records
 * the failure and leaves that helper only, so the caller's next lines still run.
 */
#include "EstacaoTeste.h"

#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasLogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

quint16 portaRecusada()
{
    // Listening without a port number makes the system pick a free one; the server closes when the
    // function returns, so connections to that port are refused.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort();
}

void escolheLinha(QComboBox *combo, int idLinha)
{
    const int indice = combo->findData(idLinha);
    QVERIFY(indice >= 0);
    combo->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so it
    // is emitted here for the slots connected to it.
    emit combo->activated(indice);
}

void abreEstacao(TestHostDatabase &host, ScriptedInteraction &operador, int idLinha,
                 const std::function<void(TF_ImpressaoEtiquetas &)> &verifica,
                 const std::function<int(QDialog &)> &dialogos)
{
    bool aberta = false;
    operador.onDialog = [&](QDialog &dialogo) {
        if (auto *estacao = qobject_cast<TF_ImpressaoEtiquetas *>(&dialogo)) {
            estacao->show();
            aberta = true;
            verifica(*estacao);
            return int(QDialog::Rejected);
        }
        return dialogos ? dialogos(dialogo) : int(QDialog::Accepted);
    };
    TF_ImpressaoEtiquetasLogin login;
    login.show();
    if (idLinha != 0)
        escolheLinha(login.DBLookupComboBox2, idLinha);
    login.Edit2->setText(host.password());
    login.SpeedButton2->click();
    // The handler sets aberta during the click, so a login that stops before the station fails
    // here instead of passing with verifica never run.
    QVERIFY(aberta);
}

QStringList mensagens(const ScriptedInteraction &operador)
{
    QStringList textos;
    for (const auto &evento : operador.events())
        if (evento.name != QLatin1String("F_ImpressaoEtiquetas"))
            textos << evento.text;
    return textos;
}

QStringList avisos(const ScriptedInteraction &operador)
{
    QStringList textos = mensagens(operador);
    textos.removeAll(QString()); // sounds
    return textos;
}

void pressiona(TF_ImpressaoEtiquetas &estacao, int tecla, Qt::KeyboardModifiers modificadores)
{
    estacao.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&estacao));
    // focusWidget is application-wide and null without an active window, hence the wait above.
    QWidget *alvo = QApplication::focusWidget();
    QVERIFY(alvo && alvo->window() == &estacao);
    QTest::keyClick(alvo, Qt::Key(tecla), modificadores);
}

void entraProduto(TF_ImpressaoEtiquetas &estacao, const QString &codigo)
{
    estacao.Habilita_Desabilita_Botoes(true);
    estacao.tela().Edit2->setText(codigo);
    // setText alone does not emit editingFinished.
    emit estacao.tela().Edit2->editingFinished();
}

void verificaEntradaRestaurada(TF_ImpressaoEtiquetas &estacao)
{
    for (QWidget *campo : std::initializer_list<QWidget *>{estacao.tela().Edit2, estacao.tela().SpeedButton1,
                                                           estacao.tela().AdrockSpinEdit1})
        QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
    QVERIFY(estacao.tela().B_Producao->isEnabled());
    QVERIFY(estacao.tela().B_UltimaEtiqueta->isEnabled());
    QVERIFY(!estacao.ProcessoAbortado());
}
