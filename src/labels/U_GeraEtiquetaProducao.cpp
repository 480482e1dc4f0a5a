/*
 * Runs a batch of labels on a worker thread with its own database connection. CriarEtq registers
 * and starts the worker; run opens the cloned connection, and Execute takes the port lock,
 * prepares the run and calls EmitirEtiqueta once per label. The steps share `etiqueta` and the
 * flags validouEtq and etiquetaImpressa, which decide how far a label goes. Widgets and station
 * datasets are reached through Sincronizar, which blocks the worker until the interface thread has
 * run the step, so that thread must keep serving events while it waits for a run.
 */
#include "U_GeraEtiquetaProducao.h"

#include "BloqueioImpressaoPorta.h"
#include "FormatoNumero.h"
#include "U_EtiquetaZPL.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"

#include <HostDatabase.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSqlError>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

namespace {

// An empty connection name falls back to this one, which is resolved through Data_Base() instead
// of a lookup by name.
const QString kConexaoCompartilhada = QStringLiteral("data_base");
constexpr int kConfirmacaoPesagemMs = 800;

// The runs started and not yet deleted (user-interface thread only).
QList<QPointer<TGeraEtiquetaTesteira>> &execucoes()
{
    // An entry turns null when its worker deletes itself; callers drop the nulls before they use
    // the list.
    static QList<QPointer<TGeraEtiquetaTesteira>> lista;
    return lista;
}

QString novoNomeConexao()
{
    // Qt keeps connection names for the whole process, and adding one under a name in use replaces
    // the old connection. The atomic counter keeps the names distinct when several workers start
    // together.
    static std::atomic_int contador{0};
    return QStringLiteral("TGeraEtiquetaTesteira_%1").arg(++contador);
}

} // namespace

TGeraEtiquetaTesteira *TGeraEtiquetaTesteira::CriarEtq(TEtiqueta etq, bool etqInterna)
{
    auto *gerador = new TGeraEtiquetaTesteira(std::move(etq), etqInterna);
    // Connected before start, so even a very short run is deleted. The object belongs to the
    // creating thread, whose event loop carries out the deletion.
    connect(gerador, &QThread::finished, gerador, &QObject::deleteLater);
    execucoes().removeAll(nullptr);
    execucoes().append(gerador);
    gerador->start();
    return gerador;
}

void TGeraEtiquetaTesteira::AguardarExecucoes()
{
    // Taking the list out first gives the loop a fixed copy: events served during the wait can
    // call CriarEtq, which changes the shared list.
    const QList<QPointer<TGeraEtiquetaTesteira>> emCurso = std::exchange(execucoes(), {});
    for (const QPointer<TGeraEtiquetaTesteira> &gerador : emCurso) {
        // Null when the worker deleted itself while an earlier one was waited for; the delete
        // below then does nothing.
        if (gerador)
            gerador->AguardarTermino();
        // Its thread has ended: the deletion it asked for is done now.
        delete gerador.data();
    }
}

void TGeraEtiquetaTesteira::AguardarExecucoesEmCurso()
{
    for (;;) {
        execucoes().removeAll(nullptr);
        // The nulls were removed just above on this same thread, so each pointer can be
        // dereferenced.
        const auto emCurso = std::find_if(execucoes().cbegin(), execucoes().cend(),
                                          [](const QPointer<TGeraEtiquetaTesteira> &g) { return !g->isFinished(); });
        if (emCurso == execucoes().cend())
            return;
        // Runs may start or end while this one is waited for: look again.
        const QPointer<TGeraEtiquetaTesteira> gerador = *emCurso;
        gerador->AguardarTermino();
    }
}

// Runs on the caller's thread before the worker exists, because the source connection may only be
// used there. An exception from the company query reaches CriarEtq's caller and no thread is
// started.
TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(TEtiqueta etq, bool etqInterna) : etiqueta(std::move(etq))
{
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        // Internal mode makes a single pass that carries the count: a request for 50 becomes
        // quantidadeEtiquetasInternas = 50 and qtdEtiquetas = 1.
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = kConexaoCompartilhada;

    // The worker's connection is a clone of this one, with the same user
    // and company (a connection cannot move between threads).
    const QSqlDatabase origem = dataBaseNameThread.compare(kConexaoCompartilhada, Qt::CaseInsensitive) == 0
        ? Data_Base()
        : QSqlDatabase::database(dataBaseNameThread, false);
    conexaoOrigem = origem.connectionName();
    usuarioSessao = hostdb::sessionUser(origem);
    TQuery empresa(origem);
    empresa.setSql(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    empresa.Open();
    empresaSessao = empresa.AsFloat(QStringLiteral("EMPRESA"));
}

void TGeraEtiquetaTesteira::AguardarTermino()
{
    // The worker may be deleted while events are served.
    const QPointer<TGeraEtiquetaTesteira> vivo(this);
    QEventLoop espera;
    // Connected before isFinished is tested: a run that ends between the two has already queued
    // quit, which exec then picks up.
    connect(this, &QThread::finished, &espera, &QEventLoop::quit);
    if (!isFinished())
        espera.exec();
    // The finished signal is emitted from the worker's thread just before it ends; wait covers
    // that last stretch.
    if (vivo)
        vivo->wait();
}

void TGeraEtiquetaTesteira::run()
{
    const QString nome = novoNomeConexao();
    {
        // The inner block ends the life of `db` before removeDatabase, which needs the connection
        // to be no longer in use. Cloning by name is Qt's form for a source that belongs to
        // another thread.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(conexaoOrigem, nome);
        try {
            if (!db.open())
                throw EDatabaseError(db.lastError().text());
            hostdb::attachSession(db, usuarioSessao, empresaSessao);
            DataBaseScope escopo(db);
            Execute();
        } catch (const std::exception &e) {
            // Reached when the connection cannot be opened or the session cannot be attached;
            // Execute deals with failures of the labels themselves.
            Mensagem(QString::fromUtf8(e.what()), 12);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    // Set before the signal, so a receiver already reads true. By now the port lock is released
    // and the connection removed, after a failure too.
    FprocessoTerminado = true;
    emit processoTerminado();
}

void TGeraEtiquetaTesteira::Execute()
{
    // A run that writes straight to the port holds it from the first label to the last, and the
    // destructor releases it on every way out. A spool run leaves it unlocked here, since the
    // layout printing locks it for each direct write.
    std::unique_lock<QMutex> bloqueio(BloqueioImpressaoPorta, std::defer_lock);
    if (!etiqueta.usaSpoolImpressora)
        bloqueio.lock();
    try {
        PrepararExecucao();
        for (int i = 0; i < etiqueta.qtdEtiquetas && !Terminated(); ++i)
            if (!EmitirEtiqueta())
                break;
    } catch (const EAbort &) {
        // The operator has been told already.
    } catch (const std::exception &e) {
        // An unexpected failure ends the run; the operator sees why.
        Mensagem(QString::fromUtf8(e.what()), 12);
    }
}

void TGeraEtiquetaTesteira::PrepararExecucao()
{
    FprocessoTerminado = false;
    etiqueta.iteracaoEtiquetas = 0;
    IniciarStatus();
    // A quantity of zero or less still gives one label. This must come before the progress bar is
    // set up, as a maximum of 0 would turn it into a busy indicator.
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    IniciarBarraProgresso();
}

// Issues the next label of the run; false when the run must end here.
bool TGeraEtiquetaTesteira::EmitirEtiqueta()
{
    TEtiqueta &e = etiqueta;
    ++e.iteracaoEtiquetas;
    // ISENTO, in any case, is kept for the whole run. Otherwise a number supplied by the station
    // serves the first label only: with "00001234" and three labels, the first keeps it and the
    // other two draw new ones.
    if (e.numeroCaixa.toUpper() != QLatin1String("ISENTO") && (e.numeroCaixa.isEmpty() || e.iteracaoEtiquetas > 1)) {
        try {
            e.numeroCaixa = GerarNumeroCaixa();
        } catch (const std::exception &erro) {
            // A label without a number is never recorded: nothing of it is
            // written yet, the operator is told and the run ends.
            validouEtq = false;
            Mensagem(MensagemFalhaGravacao(QString::fromUtf8(erro.what())), 12);
            throw EAbort();
        }
    }

    // State of the previous label must not carry over: an old etiquetaImpressa would confirm a
    // label that was not printed, and an old etiquetaCancelada would count this one as already
    // undone.
    validouEtq = true;
    e.retornoValidacaoTesteira = true;
    etiquetaImpressa = false;
    etiquetaCancelada = false;

    if (e.validaTesteira) {
        ValidarEtiqueta();
        // The remaining weight and quantity go down with each such label: 100 less a net 12.5
        // leaves 87.5. A refusal here ends the run, while a refused label of another kind still
        // reaches the display updates below.
        if (e.etiquetaRetornoMateriaPrima) {
            e.pesoRetornoMateriaPrima -= e.pesoLiquido;
            e.qtdeEtiquetaRetorno -= 1;
            if (!validouEtq)
                return false;
        }
    }
    if (validouEtq && e.geraLoteEntrada) {
        e.producao = 1;
        GerarLoteEntrada();
    }
    if (e.atualizaLoteAbate == 1)
        AtualizarLoteAbate();
    // A box whose shelf slot failed is no longer recorded (the step undid
    // it): it gets no label and the run stops, as for any failed recording.
    if (validouEtq && e.atualizaPrateleira && !AtualizarPrateleira()) {
        validouEtq = false;
        Mensagem(MensagemFalhaGravacao(erroPrateleira), 12);
        throw EAbort();
    }
    if (validouEtq && e.imprimeTesteira) {
        if (e.seta2ViaImpressa)
            MarcarSegundaVia();
        // The secondary layout is tried only after the primary has printed, and counts as printed
        // when there is none. The pending label is therefore released only when both succeed.
        bool impressa = ImprimirEtiquetaLayout(*this, false);
        if (impressa)
            impressa = ImprimirEtiquetaLayout(*this, true);
        if (impressa)
            LiberarEtiquetaPendente();
        if (!impressa && e.seta2ViaImpressa)
            DesmarcarSegundaVia();
    }
    e.retornoValidacaoTesteira = validouEtq;

    // Refused and unprinted labels get here too, so the bar counts labels handled. AtualizarPallet
    // may also change the idPallet that the next label uses.
    AvancarBarraProgresso();
    AtualizarStatusImpressas();
    AtualizarRastreabilidade();
    AtualizarResumo();
    AtualizarPallet();
    AtualizarSaldoProducao();

    // Without printing, passing the checks and recording is enough for the confirmation. Otherwise
    // a valid label whose print failed has its result turned to false below.
    if (validouEtq && (etiquetaImpressa || !e.imprimeTesteira)) {
        MostrarConfirmacaoPesagem();
    } else {
        e.retornoValidacaoTesteira = etiquetaImpressa;
    }
    return true;
}

// A failure of the draw reaches the caller: a box is never recorded or
// labelled without its number.
QString TGeraEtiquetaTesteira::GerarNumeroCaixa()
{
    try {
        TQuery q;
        q.setSql(QStringLiteral("select lp.codigo_fabrica from korva_pcp.linha_producao lp "
                                "where lp.id_linha_producao = :id_linha_producao"));
        q.bindFloat(QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao);
        q.Open();
        etiqueta.codigoFabricaCodBar = q.AsString(QStringLiteral("codigo_fabrica"));
    } catch (const std::exception &) {
        // Without a factory code the number is drawn all the same.
    }
    const QVariant empresa = BuscaValor(QStringLiteral("KORVA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                        QStringLiteral("ID_LINHA_PRODUCAO"), QString(),
                                        FloatToStr(etiqueta.idLinhaProducao));
    TQuery q;
    q.SQL = {QStringLiteral("select p.*, e.sif, p.imprime_empresa"),
             QStringLiteral("  from korva_pcp.parametro_numero_etiqueta p, korva_fis.empresa e"),
             QStringLiteral(" where p.codigo_empresa = e.codigo_empresa"),
             QStringLiteral("   and e.codigo_empresa = :codigo_empresa")};
    // A line without a company binds null, which equals nothing in SQL, so the query finds no row.
    q.bind(QStringLiteral("codigo_empresa"), empresa.isNull() ? QVariant() : QVariant(empresa.toDouble()));
    q.Open();
    QString formato = q.AsString(QStringLiteral("formato_numero_caixa"));
    const bool imprimeEmpresa = q.AsInteger(QStringLiteral("imprime_empresa")) == 1;
    q.Close();
    // Drawn after the parameters are read, so a failure of that query uses up no number.
    const double numero = ProximoSequencial(QStringLiteral("KORVA_PCP.SQ_NUMERO_CAIXA"));
    if (formato.isEmpty())
        formato = QStringLiteral("00000000");
    QString resultado = FormatFloat(formato, numero);
    // With the default format, number 1234 gives "00001234"; factory code "7" then makes it
    // "00001234007". An empty or non-numeric code throws, and EmitirEtiqueta ends the run before
    // recording anything.
    if (imprimeEmpresa) {
        bool numerico = false;
        const double fabrica = etiqueta.codigoFabricaCodBar.trimmed().toDouble(&numerico);
        if (!numerico)
            throw EKorva(QStringLiteral("'%1' is not a valid floating point value").arg(etiqueta.codigoFabricaCodBar));
        resultado += FormatFloat(QStringLiteral("000"), fabrica);
    }
    return resultado;
}

void TGeraEtiquetaTesteira::Mensagem(const QString &texto, int tamanhoFonte)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = true;
    MostrarMensagem();
}

void TGeraEtiquetaTesteira::MostrarMensagem()
{
    const QString texto = mensagemSincronizada;
    const int tamanho = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    Sincronizar([&] { ExibeMensagemPadrao(texto, tamanho, som); });
}

void TGeraEtiquetaTesteira::Sincronizar(const std::function<void()> &passo)
{
    QObject *interface = QCoreApplication::instance();
    std::exception_ptr erro;
    // An exception must not escape into Qt's event loop, so it is caught on the interface thread,
    // carried back and rethrown to the caller.
    auto protegido = [&] {
        try {
            passo();
        } catch (...) {
            erro = std::current_exception();
        }
    };
    // A blocking queued call to the current thread would deadlock, so a caller already on the
    // interface thread runs the step directly. Capturing by reference works because the call
    // returns only after the step has run.
    if (!interface || QThread::currentThread() == interface->thread())
        protegido();
    else
        QMetaObject::invokeMethod(interface, protegido, Qt::BlockingQueuedConnection);
    if (erro)
        std::rethrow_exception(erro);
}

void TGeraEtiquetaTesteira::IniciarStatus()
{
    Sincronizar([this] {
        if (QStatusBar *barra = etiqueta.BarraStatus)
            barra->showMessage(QStringLiteral("Etiquetas : 1 de ") + QString::number(etiqueta.qtdEtiquetas));
    });
}

void TGeraEtiquetaTesteira::IniciarBarraProgresso()
{
    Sincronizar([this] {
        if (QProgressBar *barra = etiqueta.BarraProgressao) {
            barra->setMaximum(etiqueta.qtdEtiquetas);
            barra->setValue(0);
        }
    });
}

void TGeraEtiquetaTesteira::AvancarBarraProgresso()
{
    Sincronizar([this] {
        if (QProgressBar *barra = etiqueta.BarraProgressao)
            barra->setValue(barra->value() + 1);
    });
}

void TGeraEtiquetaTesteira::AtualizarStatusImpressas()
{
    Sincronizar([this] {
        if (QStatusBar *barra = etiqueta.BarraStatus)
            barra->showMessage(QStringLiteral("Etiquetas Impressas: ") + QString::number(etiqueta.iteracaoEtiquetas)
                               + QStringLiteral(" de ") + QString::number(etiqueta.qtdEtiquetas));
    });
}

namespace {

// Closes and reopens a station dataset; a failure leaves it as it is.
void Reabrir(TDataSetEstacao *dataSet)
{
    if (!dataSet)
        return;
    // These datasets only feed the displays, so a failed refresh is dropped and the run goes on.
    try {
        dataSet->Close();
        dataSet->Open();
    } catch (const std::exception &) {
    }
}

} // namespace

void TGeraEtiquetaTesteira::AtualizarRastreabilidade()
{
    Sincronizar([this] { Reabrir(etiqueta.Q_Rastreabilidade); });
}

void TGeraEtiquetaTesteira::AtualizarResumo()
{
    Sincronizar([this] { Reabrir(etiqueta.Q_Resumo); });
}

void TGeraEtiquetaTesteira::AtualizarPallet()
{
    Sincronizar([this] {
        TDataSetEstacao *pallet = etiqueta.Q_BuscaPallet;
        if (!pallet)
            return;
        try {
            pallet->Close();
            pallet->Open();
            // The further labels of the run go on the pallet open now (the
            // one this label filled was closed meanwhile).
            if (!pallet->IsEmpty()) {
                // An empty dataset skips this and leaves idPallet as it was.
                pallet->First();
                etiqueta.idPallet = pallet->FieldByName(QStringLiteral("ID_PALLET"));
            }
        } catch (const std::exception &) {
            // Shown, unlike the other refresh failures, because later labels may go on with the
            // previous idPallet. This step is already on the interface thread, so the message is
            // called directly.
            ExibeMensagemPadrao(QStringLiteral("Problemas com a impressão da Etiqueta Pallet!"), 20, true);
        }
    });
}

void TGeraEtiquetaTesteira::AtualizarSaldoProducao()
{
    Sincronizar([this] {
        TDataSetEstacao *saldo = etiqueta.Q_SaldoProducao;
        if (!saldo)
            return;
        try {
            // Read before Close, because reopening loses the current row; Locate then returns to
            // the same product.
            const QVariant produto = saldo->Active() ? saldo->FieldByName(QStringLiteral("CODIGO_PRODUTO")) : QVariant();
            saldo->Close();
            saldo->Open();
            if (!produto.isNull())
                saldo->Locate(QStringLiteral("CODIGO_PRODUTO"), produto);
            // Closed again when empty, so the next refresh finds it inactive and reads no product
            // from it.
            if (saldo->IsEmpty())
                saldo->Close();
        } catch (const std::exception &) {
        }
    });
}

// The panel stays up for 800 ms after the latest label; the user-interface
// thread hides it. Neither the run nor the printer port waits for it, so the
// next box's label is never held up by the panel of the one before.
void TGeraEtiquetaTesteira::MostrarConfirmacaoPesagem()
{
    Sincronizar([this] {
        QWidget *painel = etiqueta.pnlConfirmaPesagem;
        if (!painel)
            return;
        // The timer is a child of the panel and is found by name, so successive runs share one
        // timer, which is destroyed with the panel.
        auto *ocultar = painel->findChild<QTimer *>(QStringLiteral("ocultaConfirmacaoPesagem"),
                                                    Qt::FindDirectChildrenOnly);
        if (!ocultar) {
            ocultar = new QTimer(painel);
            ocultar->setObjectName(QStringLiteral("ocultaConfirmacaoPesagem"));
            ocultar->setSingleShot(true);
            connect(ocultar, &QTimer::timeout, painel, [painel] { painel->setVisible(false); });
        }
        painel->setVisible(true);
        // Starting a running timer restarts it: labels at 0 and 500 ms keep the panel up until
        // 1300 ms.
        ocultar->start(kConfirmacaoPesagemMs);
    });
}
