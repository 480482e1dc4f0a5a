#pragma once

// Opening, probing and closing the communication lines of a workstation's
// devices: the scale (serial port or TCP client), the barcode readers and
// similar serial devices. Warnings go to the operator as modal messages and
// the routine then returns false; the caller decides what follows.

#include "U_ParametrizacaoPeriferico.h"

#include <QString>

class QObject;
class QTcpSocket;
class TComDataPacket;
class TComPort;

// The library's working folder, "MORVANE" in the user's private folder
// (created when missing, see PastaPrivada.h), ending with "/". Throws EKorva
// when it cannot be used safely.
QString PastaTemporaria();

// PORT.INI in the working folder: the serial ports' last settings, and the
// printer port chosen for graphic packages in an entry of its own.
QString ArquivoPorta();

// True when the port's device can be opened now; a port held open by this
// or another program counts as not existing.
bool PortaExiste(const QString &porta);

// Opens the scale line: a TComPort from the settings (or from PORT.INI when
// the workstation has no settings) and true when it opened; a QTcpSocket
// starts connecting to the scale's address (the result is then false).
bool AbrirPortaBalanca(QObject *componente, const TParametrizacaoPeriferico &parametrizacao);

// Opens the first barcode reader's port and attaches its packet framer.
bool AbrirPortaLeitor(QObject *componente, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametrizacao);

// Closes a port (keeping its settings in PORT.INI) or a TCP client.
void FecharPorta(QObject *componente);

// Writes a port's settings to pasta + arquivo (the working folder when
// pasta is blank); failures are ignored.
void GravarConfiguracaoPorta(QObject *componente, const QString &pasta, const QString &arquivo);

// Opens the port on `nome` and returns the first text received within a
// short probe, empty when none. The port stays open on that name.
QString TestaPortaSerial(TComPort &porta, const QString &nome);

// When the settings ask for it, finds the port the scale answers on: first
// the port's own name, then COM1 to COM20. A port found other than the
// configured one is recorded for the scale item.
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &parametrizacao, TComPort &porta);

// Records the scale item's port in the host database.
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico &parametrizacao, const QString &porta);

// Sends a scale client that lost its connection back to the scale it was
// opened for, without a word to the operator (the station's lamp tells).
void ReconectaSocketBalanca(QTcpSocket &cliente);

// Gives a connecting scale client 600 ms; true when it is connected.
bool VerificaConexaoSocket(QTcpSocket &cliente);

// "HH:MM" as a fraction of a day; 0 when either part is not a number.
double HoraParaFracaoDia(const QString &hora);
