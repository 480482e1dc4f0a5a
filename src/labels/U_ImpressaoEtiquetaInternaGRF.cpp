/*
 * Lets the operator pick printer graphic packages, choose the printer port and open the sending
 * window for the files of the chosen packages. FormShow loads the packages and fills both grids;
 * from then on row n of the package grid stands for element n of `pacotes`, and the selection
 * buttons and the confirm step rely on that match. The choice itself lives in the grid; the
 * confirm step reads it back, turns it into files and hands them to the sending window together
 * with the port.
 */
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include "EscolhaPortaImpressao.h"
#include "GradeEscolha.h"
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "framework/BarraFerramentas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed notation without decimals keeps a whole id readable: QString::number(1234567.0) alone
// would give 1.23457e+06, while this gives 1234567.
QString codigo(double id) { return QString::number(id, 'f', 0); }

} // namespace

void TF_ImpressaoEtiquetaInternaGRF::Tela::setupUi(TF_ImpressaoEtiquetaInternaGRF *form)
{
    form->setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    form->setWindowTitle(QStringLiteral("Selecionar Pacotes GRF"));
    btnConfirmar = criaBotaoBarra(form->ToolBar1, QStringLiteral("btnConfirmar"), QStringLiteral("&Arquivos"),
                                  QStringLiteral("Envia .GRF para a Impressora"));
    btnPorta = criaBotaoBarra(form->ToolBar1, QStringLiteral("btnPorta"), QStringLiteral("&Porta"),
                              QStringLiteral("Porta Impressora"));

    pgcPacotes = new QTabWidget(form->Corpo);
    pgcPacotes->setObjectName(QStringLiteral("pgcPacotes"));
    // Created without a parent; addTab below puts the page into the tab widget, which then owns
    // it.
    tabPacotes = new QWidget;
    tabPacotes->setObjectName(QStringLiteral("tabPacotes"));
    // The column with the empty heading holds the choice mark, so the code and the description sit
    // in columns 1 and 2, where mostraPacotes writes them.
    grdPacotes = CriaGradeEscolha(tabPacotes, QStringLiteral("grdPacotes"),
                           {QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote")});
    b_InverterSelecao = new QPushButton(QStringLiteral("&Inverter Seleção"), tabPacotes);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    b_DesmarcarTodos = new QPushButton(QStringLiteral("&Desmarcar Todos"), tabPacotes);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_SelecionarTodos = new QPushButton(QStringLiteral("S&elecionar Todos"), tabPacotes);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(b_InverterSelecao);
    botoes->addWidget(b_DesmarcarTodos);
    botoes->addWidget(b_SelecionarTodos);
    auto *pacotes = new QVBoxLayout(tabPacotes);
    pacotes->addWidget(grdPacotes, 1);
    pacotes->addLayout(botoes);
    pgcPacotes->addTab(tabPacotes, QStringLiteral("Pacotes"));

    tabLayoutsUtilizados = new QWidget;
    tabLayoutsUtilizados->setObjectName(QStringLiteral("tabLayoutsUtilizados"));
    grdLayouts = CriaGradeEscolha(tabLayoutsUtilizados, QStringLiteral("grdLayouts"),
                           {QStringLiteral("Código"), QStringLiteral("Descrição")});
    auto *layouts = new QVBoxLayout(tabLayoutsUtilizados);
    layouts->addWidget(grdLayouts);
    pgcPacotes->addTab(tabLayoutsUtilizados, QStringLiteral("Layouts Utilizados"));

    auto *corpo = new QVBoxLayout(form->Corpo);
    corpo->addWidget(pgcPacotes);
    form->resize(560, 420);
}

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TF_Single_Form5(parent)
{
    // The widget pointers of `ui` have no value until setupUi has run, so the connections must
    // come after it.
    ui.setupUi(this);
    conectaProtegido(ui.btnConfirmar, &QToolButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick);
    conectaProtegido(ui.btnPorta, &QToolButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnPortaClick);
    conectaProtegido(ui.b_SelecionarTodos, &QPushButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick);
    conectaProtegido(ui.b_DesmarcarTodos, &QPushButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick);
    conectaProtegido(ui.b_InverterSelecao, &QPushButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick);
}

// The packages of the order's layouts come chosen: exactly those, however
// many layouts share a package.
void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    // `pacotes` has to be loaded before mostraPacotes, which reads the member and takes only the
    // chosen ids as its argument.
    pacotes = PacotesGRF();
    mostraPacotes(PacotesDosLayoutsGRF());
    mostraLayouts(LayoutsGRF());
    ui.btnConfirmar->setEnabled(!pacotes.isEmpty());
    // Row -1 leaves the grid with no current cell when there is no package.
    ui.grdPacotes->setCurrentCell(pacotes.isEmpty() ? -1 : 0, 0);
    ui.pgcPacotes->setCurrentWidget(ui.tabPacotes);
}

void TF_ImpressaoEtiquetaInternaGRF::mostraPacotes(const QSet<double> &escolhidos)
{
    PreparaLinhasEscolha(ui.grdPacotes, int(pacotes.size()));
    for (int linha = 0; linha < pacotes.size(); ++linha) {
        PoeTexto(ui.grdPacotes, linha, 1, codigo(pacotes[linha].idPacoteGrf));
        PoeTexto(ui.grdPacotes, linha, 2, pacotes[linha].descricao);
        // The id is looked up for each row, so a package is marked or cleared here whatever its
        // row showed before.
        Escolhe(ui.grdPacotes, linha, escolhidos.contains(pacotes[linha].idPacoteGrf));
    }
}

void TF_ImpressaoEtiquetaInternaGRF::mostraLayouts(const QList<TLayoutGRF> &layouts)
{
    ui.grdLayouts->setRowCount(int(layouts.size()));
    for (int linha = 0; linha < layouts.size(); ++linha) {
        PoeTexto(ui.grdLayouts, linha, 0, codigo(layouts[linha].idLayoutExp));
        PoeTexto(ui.grdLayouts, linha, 1, layouts[linha].descricao);
    }
}

// Walks the rows in grid order and collects the ids of the marked ones; the list is empty when
// none is marked.
QList<double> TF_ImpressaoEtiquetaInternaGRF::pacotesEscolhidos() const
{
    QList<double> escolhidos;
    for (int linha = 0; linha < pacotes.size(); ++linha) {
        if (Escolhida(ui.grdPacotes, linha))
            escolhidos << pacotes[linha].idPacoteGrf;
    }
    return escolhidos;
}

void TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick()
{
    for (int linha = 0; linha < pacotes.size(); ++linha)
        Escolhe(ui.grdPacotes, linha, true);
}

void TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick()
{
    for (int linha = 0; linha < pacotes.size(); ++linha)
        Escolhe(ui.grdPacotes, linha, false);
}

void TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick()
{
    for (int linha = 0; linha < pacotes.size(); ++linha)
        Escolhe(ui.grdPacotes, linha, !Escolhida(ui.grdPacotes, linha));
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    Interaction::exec(porta);
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // The port is read at each click rather than kept from FormShow, and an empty one stops here,
    // before the files are looked up.
    const QString porta = PortaImpressaoGRF();
    if (porta.isEmpty()) {
        Interaction::error(QStringLiteral("Erro"), QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    const QList<TArquivoGRF> arquivos = ArquivosDosPacotesGRF(pacotesEscolhidos());
    ui.grdPacotes->setCurrentCell(pacotes.isEmpty() ? -1 : 0, 0);
    // The files are tested, not the packages: chosen packages that bring no file are turned away
    // too, so the sending window does not open empty.
    if (arquivos.isEmpty()) {
        Interaction::warning(QStringLiteral("Atenção"),
                             QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    TF_ImpressaoEtiquetaInternaGRF_Enviar envio(arquivos, porta, this);
    Interaction::exec(envio);
}

// Leaving through this button calls LimpaLayoutsGRF first and then the exit handling of the base
// class.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    LimpaLayoutsGRF();
    TF_Single_Form5::B_SairClick();
}
