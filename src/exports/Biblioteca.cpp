/*
 * Exports the entry points the host calls, and creates and frees the objects the library shares.
 * DBSync loads the library and points its database at the host's connection; the two Ex_ exports
 * load it if needed, create their form and pass it to ExibeFormulario; LibExit frees it all
 * through LiberaBiblioteca. The global pointers are the shared state, and DataModule_Library
 * doubles as the mark that the library is loaded.
 */
#include "Biblioteca.h"

#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "parameters/U_Parametro.h"
#include "station/U_ImpressaoEtiquetasLogin.h"

#include <QDialog>
#include <QList>
#include <QLocale>
#include <QPointer>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// A QPointer turns null when its form is destroyed elsewhere, so LiberaBiblioteca does not delete
// such a form twice.
QList<QPointer<QDialog>> formulariosNaoModais;

// The global is cleared before the delete, so code run by the destructor finds null there and not
// a half-destroyed object. A null pointer passes through harmlessly.
template <typename T> void libera(T *&objeto)
{
    T *o = objeto;
    objeto = nullptr;
    delete o;
}

// An export that opens a screen: the new form is kept in its unit variable
// while it is alive (a modal one dies before the export returns).
template <typename T> void abreTela(T *&variavel, bool modal)
{
    CarregarBiblioteca();
    ProtegeEvento([&] {
        variavel = new T;
        T *form = variavel;
        // ExibeFormulario deletes a modal form, so the variable is cleared beforehand and is not
        // left pointing at freed memory.
        if (modal)
            variavel = nullptr;
        ExibeFormulario(form, modal);
    });
}

} // namespace

bool BibliotecaCarregada() { return DataModule_Library != nullptr; }

void CarregarBiblioteca()
{
    if (BibliotecaCarregada())
        return;
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DefineExibicaoInconsistencias(ExibeInconsistenciasContabeis);
    // Created last because BibliotecaCarregada tests only this pointer: if an earlier constructor
    // throws, the library does not count as loaded.
    DataModule_Library = new TDataModule_Library;
    // Dates of the library read and print as dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void SincronizaBanco(const QString &conexaoHost)
{
    TDatabase *db = DataModule_Library->Database1;
    db->Close();
    db->setHandle(conexaoHost);
    // Reading deletes the session rows, so the list is held in a local while the handle is
    // dropped, Params replaced and the handle attached again.
    const QStringList parametros = LeParametrosSessao();
    db->setHandle(QString());
    db->Params = parametros;
    db->setHandle(conexaoHost);
    bool ok = false;
    const int idioma = db->Param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    // A LANGUAGE that is missing or not a number selects language 1; " 3 " is trimmed and selects
    // 3.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? idioma : 1);
}

void ExibeFormulario(QDialog *form, bool modal)
{
    // A failing server read leaves nothing shown.
    QDateTime servidor;
    try {
        servidor = DataHoraServidor();
    } catch (...) {
        if (modal)
            delete form;
        throw;
    }
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        // Closing a modeless screen only hides it; the object stays until LiberaBiblioteca deletes
        // it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        formulariosNaoModais << form;
        form->show();
        return;
    }
    // With the server at 12:00, a local clock at 15:00 still opens the screen; at 15:01 the
    // warning takes its place and the form is freed unshown.
    if (RelogiosDivergem(servidor, local))
        Interaction::warning(QStringLiteral("Aviso"),
                             QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        Interaction::exec(*form);
    delete form;
}

void LiberaBiblioteca()
{
    // A box recorded by a run still going on gets its label before the
    // library goes.
    TGeraEtiquetaTesteira::AguardarExecucoes();
    // Screens go before the shared objects and the data module goes last, so a form's destructor
    // can still reach them.
    for (const QPointer<QDialog> &form : std::as_const(formulariosNaoModais))
        delete form.data();
    formulariosNaoModais.clear();
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);
    libera(DataModule_Library);
}

extern "C" {

void DBSync(void *, const char *handle, void *)
{
    CarregarBiblioteca();
    // A failure here reaches the host.
    SincronizaBanco(QString::fromUtf8(handle ? handle : ""));
}

void Ex_F_ParametroPCP(void *, bool Modal)
{
    abreTela(F_Parametro, Modal);
}

void Ex_F_ImpressaoEtiquetasLogin(void *, bool Modal)
{
    abreTela(F_ImpressaoEtiquetasLogin, Modal);
}

void LibExit()
{
    LiberaBiblioteca();
}

} // extern "C"
