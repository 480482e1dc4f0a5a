#pragma once

// The station's own files (print files, PORT.INI) live in folders that
// belong to the user running it and that no other account can open: a
// shared folder such as /tmp lets another local user plant links where the
// station writes, swap a file between writing and sending, or take the name
// first.

#include <QString>

// The folder `nome` inside `base`, created for the owner only (0700) when
// missing. Throws EKorva when it is a symbolic link or not a folder, belongs
// to another user or is open to other users.
QString PastaPrivada(const QString &base, const QString &nome);

// The user's private base: "korva-<user id>" in the temporary folder
// (checked as above).
QString PastaPrivadaUsuario();

// Creates `arquivo` for writing, exclusively (an existing name, a link
// included, is a failure) and for the owner only. Returns the open
// descriptor, or -1 with errno set.
int CriarArquivoPrivado(const QString &arquivo);
