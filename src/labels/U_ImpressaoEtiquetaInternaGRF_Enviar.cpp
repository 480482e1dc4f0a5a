#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "EnvioArquivoGRF.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/BarraFerramentas.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Coluna { Escolhido, Arquivo, Id, Pacote, Status };

QTableWidgetItem *celula(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

void TF_ImpressaoEtiquetaInternaGRF_Enviar::Tela::setupUi(TF_ImpressaoEtiquetaInternaGRF_Enviar *form)
{
    form->setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    form->setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    btnConfirmar = criaBotaoBarra(form->ToolBar1, QStringLiteral("btnConfirmar"), QStringLiteral("&Enviar"),
                                  QStringLiteral("Envia os arquivos selecionados para a impressora"));
    grdArquivos = new QTableWidget(form->Corpo);
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    grdArquivos->setColumnCount(5);
    grdArquivos->setHorizontalHeaderLabels({QString(), QStringLiteral("Arquivo GRF"), QStringLiteral("ID"),
                                            QStringLiteral("Pacote"), QStringLiteral("Status")});
    grdArquivos->horizontalHeader()->setStretchLastSection(true);
    grdArquivos->verticalHeader()->hide();
    grdArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    Memo1 = new QPlainTextEdit(form->Corpo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *layout = new QVBoxLayout(form->Corpo);
    layout->addWidget(grdArquivos, 2);
    layout->addWidget(Memo1, 1);
    form->resize(640, 460);
}

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(const QList<TArquivoGRF> &arquivos_,
                                                                             const QString &sPorta_, QWidget *parent)
    : TF_Single_Form5(parent), arquivos(arquivos_), sPorta(sPorta_)
{
    ui.setupUi(this);
    ui.grdArquivos->setRowCount(int(arquivos.size()));
    for (int linha = 0; linha < arquivos.size(); ++linha) {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Checked);
        ui.grdArquivos->setItem(linha, Escolhido, marca);
        ui.grdArquivos->setItem(linha, Arquivo, celula(arquivos[linha].nomeArquivo));
        ui.grdArquivos->setItem(linha, Id, celula(QString::number(arquivos[linha].idArquivosGrf, 'f', 0)));
        ui.grdArquivos->setItem(linha, Pacote, celula(arquivos[linha].descricaoPacote));
        ui.grdArquivos->setItem(linha, Status, celula(QString()));
    }
    conectaProtegido(ui.btnConfirmar, &QToolButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick);
}

bool TF_ImpressaoEtiquetaInternaGRF_Enviar::escolhido(int linha) const
{
    return ui.grdArquivos->item(linha, Escolhido)->checkState() == Qt::Checked;
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    ui.Memo1->clear();
    bool algumEscolhido = false;
    for (int linha = 0; linha < arquivos.size(); ++linha)
        algumEscolhido = algumEscolhido || escolhido(linha);
    if (!algumEscolhido) {
        Interaction::warning(QStringLiteral("Atenção"), QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    const QString estacao = NomeEstacao();
    int falhas = 0;
    for (int linha = 0; linha < arquivos.size(); ++linha) {
        if (!escolhido(linha))
            continue;
        ui.grdArquivos->setCurrentCell(linha, Escolhido);
        const TEnvioArquivoGRF envio = EnviaArquivoGRF(arquivos[linha], sPorta, estacao);
        ui.Memo1->appendPlainText(envio.linhaLog);
        ui.grdArquivos->item(linha, Status)->setText(envio.enviado ? QStringLiteral("Enviado com sucesso!")
                                                                   : QStringLiteral("Falhou"));
        if (envio.enviado)
            ui.grdArquivos->item(linha, Escolhido)->setCheckState(Qt::Unchecked);
        else
            ++falhas;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ui.grdArquivos->setCurrentCell(0, Escolhido);
    if (falhas > 0)
        Interaction::warning(QStringLiteral("Atenção"),
                             QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        Interaction::information(QStringLiteral("Informação"), QStringLiteral("Procedimento de Envio concluído!"));
}
