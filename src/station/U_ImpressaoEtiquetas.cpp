#include "U_ImpressaoEtiquetas.h"

#include "framework/BarraFerramentas.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetas *F_ImpressaoEtiquetas = nullptr;

namespace {

constexpr int kLarguraComEtapas = 1023;
constexpr int kLarguraSemEtapas = 1035;
constexpr int kAlturaCabecalho = 195;

QFrame *painel(const char *nome, QWidget *pai)
{
    auto *frame = new QFrame(pai);
    frame->setObjectName(QLatin1String(nome));
    return frame;
}

} // namespace

TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(QWidget *parent)
    : TF_Single_Form5(parent), Panel3(painel("Panel3", Corpo)), pnlProcesso(painel("pnlProcesso", Panel3)),
      cmbProcessoDetalhe(new QComboBox(pnlProcesso)), pnlEtiqueta(painel("pnlEtiqueta", Panel3)),
      edtEtiqueta(new QLineEdit(pnlEtiqueta)), pnlProdutosProcessos(painel("pnlProdutosProcessos", Corpo)),
      B_SaldoProducao(criaBotaoBarra(ToolBar1, QStringLiteral("B_SaldoProducao"), QStringLiteral("Saldo &Produção"),
                                     QString()))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetas"));
    setWindowTitle(QStringLiteral("Saída da Produção"));
    cmbProcessoDetalhe->setObjectName(QStringLiteral("cmbProcessoDetalhe"));
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    pnlProdutosProcessos->setFixedWidth(240);

    auto *processo = new QHBoxLayout(pnlProcesso);
    processo->addWidget(new QLabel(QStringLiteral("Processo"), pnlProcesso));
    processo->addWidget(cmbProcessoDetalhe);
    auto *etiqueta = new QHBoxLayout(pnlEtiqueta);
    etiqueta->addWidget(new QLabel(QStringLiteral("Etiqueta O.P(F7)"), pnlEtiqueta));
    etiqueta->addWidget(edtEtiqueta);
    auto *cabecalho = new QVBoxLayout(Panel3);
    cabecalho->addWidget(pnlProcesso);
    cabecalho->addWidget(pnlEtiqueta);

    auto *corpo = new QHBoxLayout(Corpo);
    corpo->addWidget(Panel3, 1);
    corpo->addWidget(pnlProdutosProcessos);
}

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    if (F_ImpressaoEtiquetas == this)
        F_ImpressaoEtiquetas = nullptr;
}

void TF_ImpressaoEtiquetas::AjustaLayoutLinha(bool possuiEtapas, const QVariant &idProcesso, bool localizaOpCodigoBarra)
{
    pnlProcesso->setVisible(possuiEtapas);
    pnlProdutosProcessos->setVisible(possuiEtapas);
    B_SaldoProducao->setVisible(!possuiEtapas);
    if (possuiEtapas) {
        cmbProcessoDetalhe->setCurrentIndex(cmbProcessoDetalhe->findData(idProcesso));
        resize(kLarguraComEtapas, height());
    } else {
        resize(kLarguraSemEtapas - pnlProdutosProcessos->width(), height());
    }
    pnlEtiqueta->setVisible(localizaOpCodigoBarra);
    int altura = kAlturaCabecalho;
    if (!localizaOpCodigoBarra)
        altura -= pnlEtiqueta->height();
    if (!possuiEtapas)
        altura -= pnlProcesso->height();
    Panel3->setFixedHeight(altura);
}
