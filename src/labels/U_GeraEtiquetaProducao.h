#pragma once

#include "TEtiqueta.h"
#include "TRastreioOrigem.h"

#include "entry/Errors.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// The undo of a label failed: its box stays recorded without a label (and
// marked as waiting for it). The run ends with this message.
class EFalhaCancelamento : public EKorva {
public:
    using EKorva::EKorva;
};

// One label run in the background: for each label a box number, the checks,
// the recording of the produced lot and its dependants, and the print; the
// station's displays are refreshed and every message is shown on the
// user-interface thread while the worker waits.
//
// The worker owns itself: it is deleted once its run has ended. The station
// keeps a QPointer to it, learns the end from `processoTerminado` and never
// deletes it. The worker has its own database connection with the session's
// user and company, so the station's statements and the worker's never meet
// on one connection.
class TGeraEtiquetaTesteira : public QThread {
    Q_OBJECT
public:
    // Starts a run on a copy of `etq` (the record moves into the worker).
    // Call on the user-interface thread.
    static TGeraEtiquetaTesteira *CriarEtq(TEtiqueta etq, bool etqInterna);

    // Asks the run to stop before its next label.
    void Terminate() { requestInterruption(); }
    bool Terminated() const { return isInterruptionRequested(); }
    // Waits on the user-interface thread until the run's thread has ended
    // (its port lock released, its connection closed), serving the worker's
    // calls to that thread meanwhile.
    void AguardarTermino();
    // Waits, on the user-interface thread, for every run still going on in
    // the process and deletes each once its thread has ended (the library
    // is being unloaded: no box may be cut off between its recording and
    // its label, and no thread may outlive the library's code).
    static void AguardarExecucoes();
    // Waits, on the user-interface thread, until no run of the process is
    // going on any more (each still deletes itself as usual): what their
    // boxes got is then known.
    static void AguardarExecucoesEmCurso();

    // The current label passed the checks and every recording step so far.
    bool validouEtq = false;
    // The last print attempt succeeded.
    bool etiquetaImpressa = false;
    // The layout being printed is sent directly (it has a Unicode field).
    bool Impressaodll = false;
    // The message that MostrarMensagem shows.
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    qint32 quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    // The run has ended; read from any thread.
    std::atomic_bool FprocessoTerminado{false};

    // Sets the message fields and shows the message (with the error sound).
    void Mensagem(const QString &texto, int tamanhoFonte);
    // Shows mensagemSincronizada on the user-interface thread and waits.
    void MostrarMensagem();

    // Label checks: clears validouEtq at the first refusal.
    void ValidarEtiqueta();
    TRastreioOrigem BuscarRastreioOrigem(double idRastreio);

    // Production recording of the current label.
    void GerarLoteEntrada();
    void AtualizarLoteAbate();
    bool AtualizarPrateleira();
    // Undoes the recording of the current label, at most once; a failed
    // undo raises EFalhaCancelamento and may be tried again.
    void CancelarEtiqueta(const QString &motivo);
    // The current label's box was recorded waiting for its label; its label
    // has now reached the printer.
    void LiberarEtiquetaPendente();
    void MarcarRegistroAbate();
    void MarcarSegundaVia();
    void DesmarcarSegundaVia();

    QString GerarNumeroCaixa();

    // Runs `passo` on the user-interface thread and waits for it; an
    // exception it raises comes back here.
    void Sincronizar(const std::function<void()> &passo);

signals:
    // The run has ended (delivered on the station's thread).
    void processoTerminado();

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(TEtiqueta etq, bool etqInterna);
    // Only the worker deletes itself, once its run has ended.
    ~TGeraEtiquetaTesteira() override = default;

    void Execute();
    void PrepararExecucao();
    bool EmitirEtiqueta();
    [[noreturn]] void FalhaGravacao(const QString &codigo, const QString &erro);
    // What the operator reads when a label cannot be recorded.
    static QString MensagemFalhaGravacao(const QString &erro);

    void IniciarStatus();
    void IniciarBarraProgresso();
    void AvancarBarraProgresso();
    void AtualizarStatusImpressas();
    void AtualizarRastreabilidade();
    void AtualizarResumo();
    void AtualizarPallet();
    void AtualizarSaldoProducao();
    void MostrarConfirmacaoPesagem();

    // Validation steps.
    void Recusar(const QString &texto, int tamanhoFonte);
    void ValidarPecasRastreabilidade();
    void ValidarOrdemELote();
    void ValidarSituacaoItem();
    void ValidarQuantidadeItem();
    void ValidarIdioma();
    void ValidarFaixaPeso();
    void ValidarDataProducao(const QDateTime &servidor);
    void ValidarDataValidade(const QDateTime &servidor);
    void ValidarOrdemIniciada();
    void ValidarParametroRendimento();
    void ValidarSaldoRastreio();
    void ValidarSaldoRetorno();

    // Recording steps.
    void InserirLoteEntrada();
    void VincularEtiquetasInternas();
    void InserirProducaoAutomatica();
    void GravarLoteAbate(const TLoteAbate &lote);
    void OcuparPrateleira();

    QString conexaoOrigem;
    QString usuarioSessao;
    double empresaSessao = 1;
    // The current label was undone already.
    bool etiquetaCancelada = false;
    QString erroPrateleira;
};
