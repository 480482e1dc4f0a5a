#pragma once

#include <QString>

class QDialog;

// The plug-in's life: load, the host's session, screens, unload.

// Creates the library-wide objects (search dialogs, error dialog, data
// module) once; every export runs it first, so the host's first call finds
// the library loaded.
void CarregarBiblioteca();
bool BibliotecaCarregada();

// DBSync's steps, with the host's connection given by its connection name.
void SincronizaBanco(const QString &conexaoHost);

// Shows a screen: modally after the server-clock check (the form is freed
// when it closes, or at once when the check fails), or modelessly (the form
// lives until the library unloads).
void ExibeFormulario(QDialog *form, bool modal);

// Frees the library-wide objects and the modeless screens.
void LiberaBiblioteca();

extern "C" {
Q_DECL_EXPORT void DBSync(void *reservado1, const char *handle, void *reservado3);
Q_DECL_EXPORT void Ex_F_ParametroPCP(void *reservado, bool Modal);
Q_DECL_EXPORT void Ex_F_ImpressaoEtiquetasLogin(void *reservado, bool Modal);
Q_DECL_EXPORT void LibExit();
}
