#pragma once

// Printer output: delivers a rendered label (printer-language text) to the
// printer target chosen at the station login.
//
// Targets: "GENERIC" (any case) is a raw job on the first installed printer
// whose name contains "Generic"; "TSPRN" is the current printer (see
// FilaImpressao.h); "tcp://host:port" a network label printer (port 9100
// when none is given); "PRN", "LPTn", "COMn" and every name mapped by a
// KORVA_PORT_<NAME> variable are the workstation's ports
// (DispositivoDaPorta); otherwise a device node or a file named by its full
// path (print to file). Any other text is refused: a mistyped name never
// becomes a file in the working folder.

#include "entry/Errors.h"
#include "entry/U_MensagemPadrao.h"
#include "SaidaImpressora.h"

#include <QString>

#include <functional>
#include <memory>

// Shows a message to the operator and returns when it is closed: text, font
// size, error sound. The label worker passes its own, which shows it on the
// user-interface thread.
using MostraMensagem = std::function<void(const QString &texto, int tamanhoFonte, bool disparaSom)>;

// The folder of print files: "KORVA" in the user's private folder (see
// PastaPrivada.h), created when missing; throws EKorva when it cannot be
// used safely.
QString PastaArquivosImpressao();

// A label that did not reach its printer.
class EFalhaImpressao : public EKorva {
public:
    using EKorva::EKorva;
};

// Empty when labels may be sent to `porta`; otherwise the message that
// tells the operator why not.
QString RecusaAlvoImpressora(const QString &porta);

// Sends `texto` as UTF-8 followed by CR LF; a blank text sends nothing.
// Throws EFalhaImpressao with RecusaAlvoImpressora's message for a refused
// target and EFalhaImpressao("Problemas ao abrir conexão com a porta ...")
// on any other failure.
void EnviarTextoImpressora(const QString &texto, const QString &porta);

// Sends `texto` as UTF-8, with no line end added, as a raw job on the first
// installed printer whose name contains `nome` (any case), which becomes the
// current printer; with no such printer, on the current printer. Shows
// nothing; returns whether the job was handed to the queue.
bool EnviarSpoolRaw(const QString &nome, const QString &texto);

// The output of a print file's target, for bytes sent as they are: "TSPRN"
// and "PRN" are the current printer; any other target as for a text (a
// device or file, tcp://host:port). "GENERIC" has no output of its own.
std::unique_ptr<SaidaImpressora> SaidaArquivoImpressao(const QString &porta);

// Sends the lines of a print file joined with nothing between them and
// followed by CR LF. Returns true when it failed; a missing file fails
// silently, every other failure (a refused target included) is shown (size
// 20, error sound).
bool EnviarArquivoPorta(const QString &arquivo, const QString &porta,
                        const MostraMensagem &mostrarMensagem = ExibeMensagemPadrao);

// Hands a print file, byte for byte, to a printer queue as a raw job;
// `impressora` empty = the current printer. Returns 0 when the job is
// scheduled, otherwise the spooler's error code; failures are shown (size 9,
// error sound).
int EnviarArquivoSpool(const QString &arquivo, const QString &impressora,
                       const MostraMensagem &mostrarMensagem = ExibeMensagemPadrao);
