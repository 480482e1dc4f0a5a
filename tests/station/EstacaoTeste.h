#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class ScriptedInteraction;
class TestHostDatabase;
class TF_ImpressaoEtiquetas;

// A TCP port on this machine where nothing listens: a scale or printer that
// never answers.
quint16 portaRecusada();

// Picks a line in a line combo (the login's or the station's) as the
// operator does.
void escolheLinha(QComboBox *combo, int idLinha);

// Logs in with the test operator's password, on idLinha (the login's own
// line when 0), and runs `verifica` on the station while it is shown; the
// station's messages are answered with OK and recorded; the station's
// other windows are answered by `dialogos` when given.
void abreEstacao(TestHostDatabase &host, ScriptedInteraction &operador, int idLinha,
                 const std::function<void(TF_ImpressaoEtiquetas &)> &verifica,
                 const std::function<int(QDialog &)> &dialogos = {});

// What the station told the operator (its own opening is not a message).
QStringList mensagens(const ScriptedInteraction &operador);
// The same without the sounds.
QStringList avisos(const ScriptedInteraction &operador);

// A key as the operator presses it: to the control with the focus in the
// station's window, made the active one.
void pressiona(TF_ImpressaoEtiquetas &estacao, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// The operator types a product code into the station's open entry and
// leaves the product edit.
void entraProduto(TF_ImpressaoEtiquetas &estacao, const QString &codigo);

// The entry as every action on a printed label (a second copy, a reprint,
// a reversal) leaves it: open, but the product waits for F1.
void verificaEntradaRestaurada(TF_ImpressaoEtiquetas &estacao);
