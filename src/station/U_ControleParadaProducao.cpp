/*
 * Watches the station for idleness and, when production stops, asks the operator for the motive in
 * a full-screen window. gerenciarParada must come first: it sets the interval, installs the event
 * filter and starts the idle timer, which registraAtividade restarts. The timer or
 * ativaParadaProducao sets dataInicial and calls abreParada, which stores the stop in parada and
 * shows it; FormShow then draws the tiles and starts the clock, and done writes the motive and
 * clears parada. While parada has a value, activity and idle timeouts are ignored.
 */
#include "U_ControleParadaProducao.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used when the configured idle time is zero or negative.
constexpr int kOciosoPadraoMs = 30000;
constexpr int kColunasMotivos = 3;
// How long the clicked tile keeps the flash colour before it turns yellow.
constexpr int kPiscaMs = 150;

const QString kCorTile = QStringLiteral("rgb(255, 206, 206)");
const QString kCorEscolhido = QStringLiteral("yellow");

// Replaces the tile's whole style sheet, so the border has to be repeated along with the new
// background.
void pintaTile(QPushButton *tile, const QString &cor)
{
    tile->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid rgb(140, 0, 0); }").arg(cor));
}

// A tile: the text word-wrapped in dark red, Arial 24 pixels bold.
QPushButton *criaTile(QWidget *pai, const QString &nome, const QString &texto, QSize tamanho)
{
    auto *tile = new QPushButton(pai);
    tile->setObjectName(nome);
    // The button has no text of its own, as the wrapped text is in a child label, so accessibility
    // tools get the name from here.
    tile->setAccessibleName(texto);
    tile->setFixedSize(tamanho);
    auto *rotulo = new QLabel(texto, tile);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignCenter);
    // The label covers the button, so mouse events are made to pass through it to the button.
    rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    rotulo->setStyleSheet(QStringLiteral("color: rgb(140, 0, 0); font: bold 24px Arial; background: transparent;"));
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(rotulo);
    pintaTile(tile, kCorTile);
    return tile;
}

// Deletes the tiles at once and not on return to the event loop, so it must not be called from the
// click of a tile in the same grid. A category's click clears the other grid, that of the motives.
// takeAt returns null on an empty grid, which ends the loop.
void limpaGrade(QGridLayout *grade)
{
    while (QLayoutItem *item = grade->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The clicked tile flashes, then stays yellow; the others return to their
// colour.
void destaca(QGridLayout *grade, QPushButton *escolhido)
{
    for (int i = 0; i < grade->count(); ++i) {
        if (auto *tile = qobject_cast<QPushButton *>(grade->itemAt(i)->widget()))
            pintaTile(tile, kCorTile);
    }
    pintaTile(escolhido, escolhido->palette().color(QPalette::Mid).name());
    // The tile is the timer's context object: if it is deleted within the 150 ms, as a motive tile
    // is on a change of category, the call is dropped.
    QTimer::singleShot(kPiscaMs, escolhido, [escolhido] { pintaTile(escolhido, kCorEscolhido); });
}

QLabel *criaTexto(QWidget *pai, const QString &nome, const QString &texto, int pixels)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setStyleSheet(QStringLiteral("color: white; font: bold %1px Arial;").arg(pixels));
    return rotulo;
}

// Hours, minutes and seconds with at least two digits each: 3725 gives 01:02:05. Hours do not wrap
// at a day, so 90000 gives 25:00:00, and a start later than the present shows 00:00:00.
QString duracao(qint64 segundos)
{
    segundos = qMax<qint64>(segundos, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

QScrollArea *rolagem(QWidget *conteudo, int largura, int altura)
{
    auto *area = new QScrollArea;
    // The scroll area takes ownership of the content; the area itself gets its parent when the
    // finished layout is set on Corpo.
    area->setWidget(conteudo);
    area->setWidgetResizable(true);
    area->setFixedSize(largura, altura);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: rgb(140, 0, 0); border: none; }"));
    conteudo->setStyleSheet(QStringLiteral("background: rgb(140, 0, 0);"));
    return area;
}

} // namespace

void TF_ControleParadaProducao::Tela::setupUi(TF_ControleParadaProducao *form)
{
    form->setObjectName(QStringLiteral("F_ControleParadaProducao"));
    form->setWindowTitle(QStringLiteral("Controle Parada Produção"));
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    form->setStyleSheet(QStringLiteral("#F_ControleParadaProducao, #Corpo { background: rgb(236, 0, 0); }"));
    form->Panel_ToolBar->hide();

    btnLogoff = new QToolButton(form->Corpo);
    btnLogoff->setObjectName(QStringLiteral("btnLogoff"));
    btnLogoff->setText(QStringLiteral("&Logoff"));
    btnLogoff->setToolTip(QStringLiteral("Logoff na aplicação"));
    btnVoltar = new QToolButton(form->Corpo);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setText(QStringLiteral("&Voltar"));
    btnVoltar->setToolTip(QStringLiteral("Fechar a tela"));
    auto *barra = new QVBoxLayout;
    for (QToolButton *botao : {btnLogoff, btnVoltar}) {
        botao->setFixedSize(90, 60);
        botao->setStyleSheet(QStringLiteral("color: white; font: bold 14px Arial; background: rgb(140, 0, 0);"));
        barra->addWidget(botao);
    }
    barra->addStretch();

    lblInicio = criaTexto(form->Corpo, QStringLiteral("lblInicio"), QString(), 24);
    cgCategorias = new QWidget;
    cgCategorias->setObjectName(QStringLiteral("cgCategorias"));
    gradeCategorias = new QGridLayout(cgCategorias);
    gradeCategorias->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(criaTexto(form->Corpo, QStringLiteral("lblParadoDesde"), QStringLiteral("Parado desde"), 20));
    esquerda->addWidget(lblInicio);
    // One tile of 196 pixels plus 40 in width, and 460 in height: five tiles of 82 take 410, the
    // rest is for gaps and margins, and further categories scroll. The tile size is set in
    // mostraCategorias and has to change together with this.
    esquerda->addWidget(rolagem(cgCategorias, 196 + 40, 5 * 88 + 20));
    esquerda->addStretch();

    lblCronometro = criaTexto(form->Corpo, QStringLiteral("lblCronometro"), QStringLiteral("00:00:00"), 37);
    lblCronometro->setStyleSheet(QStringLiteral("color: yellow; font: bold 37px Arial;"));
    lblCronometro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cgMotivos = new QWidget;
    cgMotivos->setObjectName(QStringLiteral("cgMotivos"));
    gradeMotivos = new QGridLayout(cgMotivos);
    gradeMotivos->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *direita = new QVBoxLayout;
    direita->addWidget(lblCronometro);
    // Three columns of 204 plus 40 give 652 pixels for tiles 198 wide; the 3 has to follow
    // kColunasMotivos.
    direita->addWidget(rolagem(cgMotivos, 3 * 204 + 40, 5 * 88 + 20));
    direita->addStretch();

    lblLinha = criaTexto(form->Corpo, QStringLiteral("lblLinha"), QString(), 18);
    lblEstacao = criaTexto(form->Corpo, QStringLiteral("lblEstacao"), QString(), 18);
    lblOperador = criaTexto(form->Corpo, QStringLiteral("lblOperador"), QString(), 18);
    auto *rodape = new QGridLayout;
    const QList<QPair<QString, QLabel *>> campos = {{QStringLiteral("Linha de Produção"), lblLinha},
                                                     {QStringLiteral("Estação de Trabalho"), lblEstacao},
                                                     {QStringLiteral("Operador"), lblOperador}};
    // Each field takes one column, its caption in row 0 and its value in row 1.
    for (int i = 0; i < campos.size(); ++i) {
        rodape->addWidget(criaTexto(form->Corpo, QString(), campos[i].first, 14), 0, i);
        rodape->addWidget(campos[i].second, 1, i);
    }

    auto *centro = new QHBoxLayout;
    centro->addLayout(esquerda);
    centro->addLayout(direita, 1);
    auto *principal = new QVBoxLayout;
    principal->addWidget(criaTexto(form->Corpo, QStringLiteral("lblTitulo"), QStringLiteral("Estação de Trabalho Parada"),
                                   32));
    principal->addLayout(centro, 1);
    principal->addLayout(rodape);
    auto *corpo = new QHBoxLayout(form->Corpo);
    corpo->addLayout(barra);
    corpo->addLayout(principal, 1);
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent) : TF_Single_Form5(parent)
{
    ui.setupUi(this);
    timerOcioso.setObjectName(QStringLiteral("TimerOcioso"));
    // Counted from the last activity to the millisecond (a coarse timer of
    // minutes would round its start to whole seconds).
    timerOcioso.setTimerType(Qt::PreciseTimer);
    cronoTimer.setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer.setInterval(1000);
    connect(&timerOcioso, &QTimer::timeout, this, [this] { ProtegeEvento([this] { TimerOciosoTimer(); }); });
    connect(&cronoTimer, &QTimer::timeout, this, [this] { ProtegeEvento([this] { cronoTimerTimer(); }); });
    conectaProtegido(ui.btnLogoff, &QToolButton::clicked, this, &TF_ControleParadaProducao::btnLogoffClick);
    conectaProtegido(ui.btnVoltar, &QToolButton::clicked, this, [this] { close(); });
}

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    nomeTerminal = NomeEstacao().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;
    const double minutos = TempoOciosoParadas(EmpresaAtual().toDouble());
    // The minutes may have a fraction: 2.5 gives 150000 ms. An interval of zero would time out on
    // each pass of the event loop, so zero or less gives the default.
    timerOcioso.setInterval(minutos > 0 ? int(minutos * 60000) : kOciosoPadraoMs);
    // The filter sits on the application object, so it sees the events of the station's other
    // windows too. A later call leaves it in place and just takes the new settings.
    if (!observando)
        qApp->installEventFilter(this);
    observando = true;
    timerOcioso.start();

    parada = ParadaAberta(nomeTerminal);
    if (parada) {
        // The stop passes to the user now connected, in the record and in memory alike. Its start
        // stays the stored one, so the clock goes on from there.
        parada->operador = UsuarioBanco();
        AtualizaOperadorParada(parada->idControleParadaProducao, parada->operador);
        dataInicial = parada->dataHoraInicio;
        mostraParada();
    }
}

void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPCP) { vIdTabelaPCP = idTabelaPCP; }

void TF_ControleParadaProducao::ativaParadaProducao()
{
    // dataInicial has to be set before abreParada, which copies it into the new stop. The operator
    // asked for this stop, so a missing order is told; the idle timer passes false and stays
    // silent.
    dataInicial = DataHoraServidor();
    abreParada(true);
}

void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    registraAtividade();
}

// Activity is what the operator does on purpose: keys, mouse buttons, menu
// choices and weighing confirmations. A key that runs a shortcut or a menu
// accelerator arrives as that shortcut, not as a key press. Mouse moves,
// timers and painting are not activity.
bool TF_ControleParadaProducao::eventFilter(QObject *objeto, QEvent *evento)
{
    // One press can pass here more than once, for the window and for the widgets it is offered to;
    // that merely restarts the timer again.
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        registraAtividade();
        break;
    case QEvent::MouseButtonPress: {
        const auto botao = static_cast<QMouseEvent *>(evento)->button();
        if (botao == Qt::LeftButton || botao == Qt::RightButton)
            registraAtividade();
        break;
    }
    default:
        // User + 1 is not a named enumerator of QEvent::Type, so it is tested here. An event of
        // that number sent to any object of the application counts as activity, so the number must
        // not be given another use.
        if (evento->type() == kEventoAtividade)
            registraAtividade();
        break;
    }
    // The filter itself just watches; whether the event goes on is left to the base form.
    return TF_Single_Form5::eventFilter(objeto, evento);
}

// The idle time counts again from now; while the stop window shows, nothing
// counts.
void TF_ControleParadaProducao::registraAtividade()
{
    // start() on a running timer begins its interval anew. Before gerenciarParada the interval is
    // still 0 and a start would time out at once, which observando prevents when the line is
    // changed early.
    if (observando && !parada)
        timerOcioso.start();
}

// The stop begins when the idleness began. While the idleness lasts without
// an active order, the timer fires again after each idle time; while the stop
// window shows, it is ignored.
void TF_ControleParadaProducao::TimerOciosoTimer()
{
    // The timer repeats and is not stopped when the window opens, so it can fire while the stop
    // shows.
    if (parada)
        return;
    // With an interval of five minutes, a timeout at 10:05:00 server time gives a stop starting at
    // 10:00:00.
    dataInicial = DataHoraServidor().addMSecs(-timerOcioso.interval());
    abreParada(false);
}

void TF_ControleParadaProducao::abreParada(bool avisaSemOrdem)
{
    // The order is looked up afresh for each stop, from the programme, workstation, line and order
    // last given to this object.
    const std::optional<TOrdemAtiva> ordem = OrdemAtiva(programaAtivo, nomeTerminal, vIdLinhaProducaoAtiva,
                                                        vIdTabelaPCP);
    if (!ordem) {
        if (avisaSemOrdem)
            Interaction::warning(QStringLiteral("Atenção"),
                                 QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    // The lookup of the station's description is inside the try as well. parada gets its value
    // after InsereParada returns, so on a failure it stays empty, no window opens and the idle
    // timer goes on counting.
    try {
        TParadaProducao nova;
        nova.idLinhaProducao = ordem->idLinhaProducao;
        nova.idTabelaPcp = ordem->idTabelaPcp;
        nova.estacaoTrabalho = nomeTerminal;
        nova.dataHoraInicio = dataInicial;
        nova.operador = UsuarioBanco();
        nova.descricaoLinhaProducao = ordem->descricaoLinhaProducao;
        nova.descricaoEstacaoTrabalho = DescricaoEstacaoTrabalho(nomeTerminal, EmpresaAtual().toDouble());
        // The returned record is kept, not nova: its id is what done passes to EncerraParada.
        parada = InsereParada(nova, programaAtivo);
    } catch (const std::exception &) {
        Interaction::warning(QStringLiteral("Atenção"), QStringLiteral("Erro na inserção da Parada!"));
        return;
    }
    mostraParada();
}

// parada must have a value here, as it is read without a test.
void TF_ControleParadaProducao::mostraParada()
{
    // Without an AM/PM mark in the format, hh runs from 00 to 23.
    ui.lblInicio->setText(parada->dataHoraInicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    ui.lblLinha->setText(parada->descricaoLinhaProducao);
    ui.lblEstacao->setText(parada->descricaoEstacaoTrabalho);
    ui.lblOperador->setText(parada->operador);
    setWindowState(Qt::WindowMaximized);
    Interaction::exec(*this);
}

void TF_ControleParadaProducao::FormShow()
{
    mostraCategorias();
    cronoTimer.start();
    // The timer's first tick comes a second later; this direct call replaces the time left from
    // the last showing right away.
    cronoTimerTimer();
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    // The time is worked out from the server's clock at each tick and not counted up, so late
    // ticks or a wrong workstation clock do not shift it.
    ui.lblCronometro->setText(duracao(dataInicial.secsTo(DataHoraServidor())));
}

// Drawing the tiles clears their choice: a new category clears the motive.
void TF_ControleParadaProducao::mostraCategorias()
{
    limpaGrade(ui.gradeCategorias);
    vUltimaCategoriaParadaSelecionada = 0;
    const QList<TCategoriaParada> categorias = CategoriasParada();
    for (int i = 0; i < categorias.size(); ++i) {
        const double id = categorias[i].id;
        QPushButton *tile = criaTile(ui.cgCategorias, QStringLiteral("Categoria_%1").arg(id),
                                     categorias[i].descricao, QSize(196, 82));
        ui.gradeCategorias->addWidget(tile, i, 0);
        conectaProtegido(tile, &QPushButton::clicked, this, [this, id, tile] {
            // The motives are loaded before the choice is recorded, so if the load throws, this
            // category is neither highlighted nor taken as chosen.
            mostraMotivos(id);
            destaca(ui.gradeCategorias, tile);
            vUltimaCategoriaParadaSelecionada = id;
        });
    }
    // The first category's motives show at once, but no category is chosen yet. A motive clicked
    // now is cleared by the category click that done still demands, so the category has to be
    // picked first.
    mostraMotivos(categorias.isEmpty() ? 0 : categorias.first().id);
}

void TF_ControleParadaProducao::mostraMotivos(double idCategoria)
{
    limpaGrade(ui.gradeMotivos);
    // 0 stands for no motive chosen, which is the value done tests.
    vUltimoMotivoParadaSelecioado = 0;
    const QList<TCategoriaParada> motivos = MotivosParada(idCategoria);
    for (int i = 0; i < motivos.size(); ++i) {
        const double id = motivos[i].id;
        QPushButton *tile = criaTile(ui.cgMotivos, QStringLiteral("Motivo_%1").arg(id), motivos[i].descricao,
                                     QSize(198, 82));
        // Filled row by row: with three columns, index 4 goes to row 1, column 1.
        ui.gradeMotivos->addWidget(tile, i / kColunasMotivos, i % kColunasMotivos);
        conectaProtegido(tile, &QPushButton::clicked, this, [this, id, tile] {
            destaca(ui.gradeMotivos, tile);
            vUltimoMotivoParadaSelecioado = id;
        });
    }
}

void TF_ControleParadaProducao::done(int resultado)
{
    if (!parada) {
        TF_Single_Form5::done(resultado);
        return;
    }
    // Returning without the base done keeps the window open, with the choices made so far.
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        Interaction::warning(QStringLiteral("Atenção"),
                             QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return;
    }
    try {
        EncerraParada(parada->idControleParadaProducao, vUltimoMotivoParadaSelecioado, UsuarioBanco());
    } catch (const std::exception &) {
        // The stop stays open and is shown again at the next start.
        Interaction::error(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar o motivo da parada!"));
    }
    cronoTimer.stop();
    // parada is cleared before registraAtividade, which does nothing while it has a value; the
    // idle time thus counts again from the closing.
    parada.reset();
    TF_Single_Form5::done(resultado);
    registraAtividade();
}

// The stop stays open (it is shown again at the next start) and only this
// application ends: every event loop of the host is asked to leave, the
// host's own included.
void TF_ControleParadaProducao::btnLogoffClick()
{
    if (Interaction::message(QMessageBox::Warning, QStringLiteral("Atenção"),
                             QStringLiteral("Confirma o Logoff da Aplicação?"), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // done is not called on this path, so no motive is demanded and the stop's record is not
    // ended.
    cronoTimer.stop();
    QCoreApplication::exit(0);
}
