#pragma once

// Sending one graphic file of a package to a printer port.

#include "PacotesGRF.h"

#include <QString>

struct TEnvioArquivoGRF {
    bool enviado = false;
    // The sending log's line: "SUCESSO: Arquivo ... OK!" or "FALHA: ...".
    QString linhaLog;
};

// Sends the file's content to the port byte for byte, with nothing added,
// and records it in the history; a failure of any step is the result's (the
// "GENERIC" port, which has no output for files, is also told in an error
// box). A file counts as sent only once its history row is written.
TEnvioArquivoGRF EnviaArquivoGRF(const TArquivoGRF &arquivo, const QString &porta, const QString &estacaoTrabalho);
