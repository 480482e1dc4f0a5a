/*
 * Shows the production balance of one order and product and keeps it current by polling. The owner
 * supplies a function that tells the key of the moment; each timer tick calls it, reads the
 * balance and rewrites the labels, or blanks them when there is no key or no balance. The timer
 * runs from show to hide, so a hidden window does no reading.
 */
#include "U_ImpressaoEtiquetaSaldoProducao.h"

#include "SaldoOrdemProducao.h"

#include "entry/U_Erro.h"
#include "labels/FormatoNumero.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kFormatoQuantidade = QStringLiteral("###,###,###,##0.000");
constexpr int kIntervaloMs = 2000;

// The label starts blank and carries its column's name as object name, so it can be found by that
// name in the widget tree.
QLabel *valor(const char *nome, QWidget *pai)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(QLatin1String(nome));
    return rotulo;
}

// A boxed figure with its caption, in its colour.
QFrame *caixa(const QString &titulo, QLabel *figura, const char *cor, QWidget *pai)
{
    auto *quadro = new QFrame(pai);
    quadro->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(quadro);
    auto *legenda = new QLabel(titulo, quadro);
    legenda->setAlignment(Qt::AlignCenter);
    figura->setAlignment(Qt::AlignCenter);
    QFont fonte = figura->font();
    fonte.setBold(true);
    fonte.setPixelSize(24);
    figura->setFont(fonte);
    figura->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
    layout->addWidget(legenda);
    layout->addWidget(figura);
    return quadro;
}

} // namespace

TF_ImpressaoEtiquetaSaldoProducao::TF_ImpressaoEtiquetaSaldoProducao(
    std::function<std::optional<TProdutoOrdem>()> produtoOrdem_, QWidget *parent)
    : TF_Pesquisa5(parent), ID_TABELA_PCP(valor("ID_TABELA_PCP", this)), CONTRATO(valor("CONTRATO", this)),
      CLIENTE(valor("CLIENTE", this)), QUANTIDADE_PRODUZIR(valor("QUANTIDADE_PRODUZIR", this)),
      QUANTIDADE_PRODUZIDA(valor("QUANTIDADE_PRODUZIDA", this)), FALTA_PRODUZIR(valor("FALTA_PRODUZIR", this)),
      produtoOrdem(std::move(produtoOrdem_))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaSaldoProducao"));
    setWindowTitle(QStringLiteral("Saldo Produção"));
    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Ordem de Produção"), ID_TABELA_PCP);
    dados->addRow(QStringLiteral("Contrato"), CONTRATO);
    dados->addRow(QStringLiteral("Cliente"), CLIENTE);
    dados->addRow(QStringLiteral("Quantidade Estimada"), QUANTIDADE_PRODUZIR);
    auto *caixas = new QHBoxLayout;
    // Adding the figure to the box's layout moves it from the window to the frame as parent; the
    // frame then destroys it.
    caixas->addWidget(caixa(QStringLiteral("Produzida"), QUANTIDADE_PRODUZIDA, "green", this));
    caixas->addWidget(caixa(QStringLiteral("Falta Produzir"), FALTA_PRODUZIR, "rgb(128, 0, 0)", this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addLayout(caixas);

    // Only the interval is set here. showEvent starts the timer, so the first timeout comes 2000
    // ms after the window shows.
    Timer1.setInterval(kIntervaloMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { ProtegeEvento([this] { Timer1Timer(); }); });
    connect(Sair1, &QAction::triggered, this, &QDialog::close);
}

void TF_ImpressaoEtiquetaSaldoProducao::showEvent(QShowEvent *event)
{
    TF_Pesquisa5::showEvent(event);
    Timer1.start();
}

void TF_ImpressaoEtiquetaSaldoProducao::hideEvent(QHideEvent *event)
{
    Timer1.stop();
    TF_Pesquisa5::hideEvent(event);
}

void TF_ImpressaoEtiquetaSaldoProducao::limpa()
{
    // The six labels are cleared together, so no figure of an earlier order stays beside blank
    // ones.
    for (QLabel *figura : {ID_TABELA_PCP, CONTRATO, CLIENTE, QUANTIDADE_PRODUZIR, QUANTIDADE_PRODUZIDA, FALTA_PRODUZIR})
        figura->clear();
}

void TF_ImpressaoEtiquetaSaldoProducao::Timer1Timer()
{
    // The key is asked for on every tick, which lets the window follow a change of order or
    // product without being told of it.
    const std::optional<TProdutoOrdem> chave = produtoOrdem();
    const std::optional<TSaldoOrdemProducao> saldo =
        chave ? SaldoOrdemProducao(chave->idTabelaPcp, chave->sequencialProduto) : std::nullopt;
    // Empty in two cases: the station has no key, or no balance was found for the key.
    if (!saldo) {
        limpa();
        return;
    }
    // Format 'f' without decimals keeps a long id whole; the default format would turn 1234567
    // into 1.23457e+06.
    ID_TABELA_PCP->setText(QString::number(saldo->idTabelaPcp, 'f', 0));
    CONTRATO->setText(saldo->contrato);
    CLIENTE->setText(saldo->cliente);
    // The three quantities share one mask with three fixed decimals, so they can be compared at a
    // glance.
    QUANTIDADE_PRODUZIR->setText(FormatFloat(kFormatoQuantidade, saldo->quantidadeProduzir));
    QUANTIDADE_PRODUZIDA->setText(FormatFloat(kFormatoQuantidade, saldo->quantidadeProduzida));
    FALTA_PRODUZIR->setText(FormatFloat(kFormatoQuantidade, saldo->faltaProduzir()));
}
