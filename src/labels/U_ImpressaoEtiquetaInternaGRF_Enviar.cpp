/*
 * Shows a list of graphic files, all marked at the start, and sends the marked ones to one printer
 * port in a single pass. Row n of the grid stands for element n of `arquivos`, which is filled
 * once in the constructor and not reordered. Each send writes a log line and a row status, and its
 * result decides whether the row stays marked for the next pass.
 */
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "EnvioArquivoGRF.h"
#include "GradeEscolha.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/BarraFerramentas.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid columns, in the order of the headings given to CriaGradeEscolha; the two must change
// together.
enum Coluna { Escolhido, Arquivo, Id, Pacote, Status };

} // namespace

void TF_ImpressaoEtiquetaInternaGRF_Enviar::Tela::setupUi(TF_ImpressaoEtiquetaInternaGRF_Enviar *form)
{
    form->setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    form->setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    btnConfirmar = criaBotaoBarra(form->ToolBar1, QStringLiteral("btnConfirmar"), QStringLiteral("&Enviar"),
                                  QStringLiteral("Envia os arquivos selecionados para a impressora"));
    grdArquivos = CriaGradeEscolha(form->Corpo, QStringLiteral("grdArquivos"),
                                   {QString(), QStringLiteral("Arquivo GRF"), QStringLiteral("ID"),
                                    QStringLiteral("Pacote"), QStringLiteral("Status")});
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
    PreparaLinhasEscolha(ui.grdArquivos, int(arquivos.size()));
    for (int linha = 0; linha < arquivos.size(); ++linha) {
        Escolhe(ui.grdArquivos, linha, true);
        PoeTexto(ui.grdArquivos, linha, Arquivo, arquivos[linha].nomeArquivo);
        PoeTexto(ui.grdArquivos, linha, Id, QString::number(arquivos[linha].idArquivosGrf, 'f', 0));
        PoeTexto(ui.grdArquivos, linha, Pacote, arquivos[linha].descricaoPacote);
        // The send loop dereferences the item of this column, so each row gets a status cell from
        // the start.
        PoeTexto(ui.grdArquivos, linha, Status, QString());
    }
    conectaProtegido(ui.btnConfirmar, &QToolButton::clicked, this,
                     &TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    ui.Memo1->clear();
    bool algumEscolhido = false;
    for (int linha = 0; linha < arquivos.size(); ++linha)
        algumEscolhido = algumEscolhido || Escolhida(ui.grdArquivos, linha);
    // With nothing marked the method stops here, so the messages at the end speak of at least one
    // attempt.
    if (!algumEscolhido) {
        Interaction::warning(QStringLiteral("Atenção"), QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    const QString estacao = NomeEstacao();
    int falhas = 0;
    for (int linha = 0; linha < arquivos.size(); ++linha) {
        if (!Escolhida(ui.grdArquivos, linha))
            continue;
        ui.grdArquivos->setCurrentCell(linha, Escolhido);
        const TEnvioArquivoGRF envio = EnviaArquivoGRF(arquivos[linha], sPorta, estacao);
        ui.Memo1->appendPlainText(envio.linhaLog);
        ui.grdArquivos->item(linha, Status)->setText(envio.enviado ? QStringLiteral("Enviado com sucesso!")
                                                                   : QStringLiteral("Falhou"));
        // Only a failure keeps its mark. With three files and the second refused, rows 1 and 3 are
        // cleared, `falhas` is 1 and the next click sends just the second.
        if (envio.enviado)
            Escolhe(ui.grdArquivos, linha, false);
        else
            ++falhas;
        // Lets the grid and the log repaint during the loop. User input is held back until later,
        // so a second click cannot start this method again in the middle of a pass.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ui.grdArquivos->setCurrentCell(0, Escolhido);
    if (falhas > 0)
        Interaction::warning(QStringLiteral("Atenção"),
                             QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        Interaction::information(QStringLiteral("Informação"), QStringLiteral("Procedimento de Envio concluído!"));
}
