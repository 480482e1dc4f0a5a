// The production date of the labels: which date the product's boxes carry,
// when the operator may change or fix it, the dates a weighing may carry,
// and the piece control that comes with the item's slaughter destination.
#include "U_ImpressaoEtiquetas.h"

#include "DataProducao.h"
#include "DestinoAbate.h"
#include "FuncionarioEstacao.h"
#include "ParametrosProducao.h"

#include "devices/TComPort.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "framework/EventosSaida.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

namespace {

// A null field becomes an invalid QDate, so later code can tell a missing date with isValid().
QDate dataDe(const QVariant &valor) { return valor.isNull() ? QDate() : valor.toDate(); }

QString dataTexto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// The checkbox and both date edits are wired through signals. The two captions have no click
// signal of their own, so their mouse events come through the form's event filter to
// rotuloDataClicado.
void TF_ImpressaoEtiquetas::conectaDatas()
{
    conectaProtegido(ui.Checkbox_Data, &QCheckBox::clicked, this, &TF_ImpressaoEtiquetas::Checkbox_DataClick);
    for (QDateEdit *edit : {ui.AdrockDateTimeEdit1, ui.cxDataAbateRep}) {
        // dateChanged also fires when code calls setDate. The focus test keeps dates set by
        // AjustaDataProducao or AtualizaRastreabilidadeData from pausing the weighing while the
        // operator is in another field.
        conectaProtegido(edit, &QDateEdit::dateChanged, this, [this, edit] {
            if (edit->hasFocus())
                AdrockDateTimeEdit1PropertiesChange();
        });
        OnExit->define(edit, [this] { AdrockDateTimeEdit1Exit(); });
    }
    ui.lblDataImpressao->installEventFilter(this);
    ui.lblFixar->installEventFilter(this);
}

// A click on a date caption (the station's event filter passes them on).
void TF_ImpressaoEtiquetas::rotuloDataClicado(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::MouseButtonRelease)
        return;
    if (objeto == ui.lblDataImpressao)
        ProtegeEvento([this] { lblDataImpressaoClick(); });
    else if (objeto == ui.lblFixar)
        ProtegeEvento([this] { lblFixarClick(); });
}

// The operator may choose the date unless the line forbids it; bone-in
// lines ("T") always may.
bool TF_ImpressaoEtiquetas::linhaPermiteAlterarData() const
{
    // An empty line parameter converts to 0 and so forbids the change, except on a "T" line.
    return tipoLinha() == QLatin1String("T") || campoLinha(QStringLiteral("PERMITE_ALT_DT_IMPRES_SD_PRD")).toDouble() != 0;
}

TDatasItem TF_ImpressaoEtiquetas::datasItem() const
{
    // Without open product details there is no item to read, so the callers get an empty set of
    // dates.
    if (!DetalhesAbertos())
        return {};
    // The values are given by position: label, production, then slaughter date. The order must
    // match the fields of TDatasItem.
    return {dataDe(Q_DetalhesProduto.Campo(QStringLiteral("DATA_ETIQUETA"))),
            dataDe(Q_DetalhesProduto.Campo(QStringLiteral("DATA_PRODUCAO"))),
            dataDe(Q_DetalhesProduto.Campo(QStringLiteral("DATA_ABATE")))};
}

// Sets the two dates of the weighing: data_producao from the item and the production day, p_data
// from the date edit. It reads DataProducaoDataAbate, so LeControlePecas must have run for the
// current item.
void TF_ImpressaoEtiquetas::AjustaDataProducao()
{
    // Unchecking cbDataFixa here has an effect further down: on a line that forbids changes no
    // date counts as fixed, so the edit is always set again from the item.
    if (!linhaPermiteAlterarData()) {
        for (QCheckBox *caixa : {ui.Checkbox_Data, ui.cbDataFixa}) {
            caixa->setChecked(false);
            caixa->setEnabled(false);
            caixa->setVisible(false);
        }
        ui.AdrockDateTimeEdit1->setEnabled(false);
        ui.lblFixar->setVisible(false);
    } else {
        // The fix box is enabled only when Checkbox_Data already is; whether that one is enabled
        // is decided in AtualizaRastreabilidadeData.
        if (ui.Checkbox_Data->isEnabled())
            ui.cbDataFixa->setEnabled(true);
        for (QWidget *controle : std::initializer_list<QWidget *>{ui.Checkbox_Data, ui.cbDataFixa, ui.lblFixar})
            controle->setVisible(true);
    }
    const bool carneComOsso = tipoLinha() == QLatin1String("T");
    const TDatasItem item = datasItem();
    const QDate diaProducao = DiaProducaoAtual();
    pesagem.data_producao = QDateTime(DataProducaoItem(carneComOsso, item, diaProducao), QTime(0, 0));
    // A fixed date stays what the operator fixed.
    if (!ui.cbDataFixa->isChecked())
        ui.AdrockDateTimeEdit1->setDate(
            DataEtiquetaItem(carneComOsso, item, linhaEstacao.DataProducaoDataAbate, diaProducao));
    // Read back from the edit, so a fixed date reaches the weighing. With the edit fixed at 10/03
    // and a production day of 12/03, p_data is 10/03 at midnight, while data_producao is still
    // worked out anew.
    pesagem.p_data = QDateTime(ui.AdrockDateTimeEdit1->date(), QTime(0, 0));
}

// Piece control and the slaughter date as production date come from the
// slaughter destination of the item's sales order, for production items.
void TF_ImpressaoEtiquetas::LeControlePecas()
{
    // Both flags are cleared first, so each early return below leaves them off instead of keeping
    // the previous item's values.
    produtoOrdem.utilizaControlePC = linhaEstacao.DataProducaoDataAbate = false;
    if (!DetalhesAbertos() || Q_DetalhesProduto.Campo(QStringLiteral("OPERACAO")).toString() != QLatin1String("P"))
        return;
    TDestinoAbate destino;
    try {
        destino = DestinoAbateOrdemVenda(Q_DetalhesProduto.Campo(QStringLiteral("ID_ORDEM_VENDA")));
    } catch (const std::exception &) {
        // A failed lookup is not reported: the item goes on without piece control and without the
        // slaughter date.
        return;
    }
    // The line can switch off piece control only; the slaughter date rule below follows the
    // destination alone.
    produtoOrdem.utilizaControlePC =
        destino.utilizaControlePeca && campoLinha(QStringLiteral("DESATIVAR_CONTROLE_PC_PRODUZ")).toDouble() == 0;
    linhaEstacao.DataProducaoDataAbate = destino.dataProducaoDataAbate;
}

// Applies the flags left by LeControlePecas to the screen, so it belongs after it.
void TF_ImpressaoEtiquetas::AtualizaRastreabilidadeData()
{
    ui.gbRastreabilidadePc->setVisible(produtoOrdem.utilizaControlePC);
    linhaEstacao.permite_alterar_data_impressa = PermiteAlterarDataImpressa();
    // One refusal is enough to lock the date: the line, a date given by the order, the
    // printed-date permission, the slaughter date rule or a portioned label.
    const bool podeAlterar = linhaPermiteAlterarData() && !produtoOrdem.data_etiqueta_informada_op
                             && linhaEstacao.permite_alterar_data_impressa && !linhaEstacao.DataProducaoDataAbate
                             && !produtoOrdem.leituraEtiquetaPorcionado;
    ui.Checkbox_Data->setEnabled(podeAlterar);
    ui.Checkbox_Data->setChecked(podeAlterar);
    // setChecked does not emit clicked, so the handler is called directly to bring the date edit
    // and the fix box into line.
    Checkbox_DataClick();
    // A portioned label's date goes before the slaughter date. Checking cbDataFixa makes
    // AjustaDataProducao keep it on lines that allow date changes.
    if (produtoOrdem.leituraEtiquetaPorcionado) {
        ui.AdrockDateTimeEdit1->setDate(produtoOrdem.etiquetaPorcionado.dataProducao);
        ui.AdrockDateTimeEdit1->setEnabled(false);
        ui.cbDataFixa->setChecked(true);
    } else if (linhaEstacao.DataProducaoDataAbate) {
        const QDate abate = datasItem().dataAbate;
        // An item without a slaughter date takes the server's current day.
        ui.AdrockDateTimeEdit1->setDate(abate.isValid() ? abate : DataHoraServidor().date());
    }
}

// Only enables or disables; a checked cbDataFixa stays checked and its date stays fixed.
void TF_ImpressaoEtiquetas::Checkbox_DataClick()
{
    const bool marcado = ui.Checkbox_Data->isChecked();
    ui.AdrockDateTimeEdit1->setEnabled(marcado);
    ui.cbDataFixa->setEnabled(marcado);
}

void TF_ImpressaoEtiquetas::lblDataImpressaoClick()
{
    // click() toggles the box and emits clicked, so Checkbox_DataClick runs as if the box itself
    // had been pressed.
    if (ui.Checkbox_Data->isEnabled() && ui.Checkbox_Data->isVisibleTo(this))
        ui.Checkbox_Data->click();
}

void TF_ImpressaoEtiquetas::lblFixarClick()
{
    if (ui.cbDataFixa->isEnabled() && ui.cbDataFixa->isVisibleTo(this))
        ui.cbDataFixa->click();
}

// The operator changes a date: readings wait until the date is left.
void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1PropertiesChange()
{
    // The reading routines receive this flag through atualizaContextoPesagem;
    // AdrockDateTimeEdit1Exit sets it again.
    pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->ClearBuffers();
}

void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1Exit()
{
    // Weighing is resumed here only for a workstation without a weight file.
    if (arquivoBalanca().isEmpty()) {
        pesagem.pesagemAtiva = true;
        if (ComPortBalanca && ComPortBalanca->isOpen())
            ComPortBalanca->ClearBuffers();
    }
    const QDate servidor = DataHoraServidor().date();
    if (ui.AdrockDateTimeEdit1->date() > servidor) {
        // The date is put back before the throw, so the edit does not keep the refused value: with
        // the server at 12/03, a typed 15/03 becomes 12/03 and then the error is raised.
        ui.AdrockDateTimeEdit1->setDate(servidor);
        throw EKorva(QStringLiteral(" Data Não Pode Ser Maior Que A Atual !"));
    }
}

// The weighing's date must lie within the company's production date limit
// around the server's date; the operator is told when it does not, or when
// the company has no limit (then nothing may be weighed).
TF_ImpressaoEtiquetas::TDataPesagem TF_ImpressaoEtiquetas::VerificaDataProducao()
{
    const int dias = DiasLimiteProducao(empresaLinha());
    // A disabled edit cannot take the focus, so the focus then stays where it is.
    const auto focaData = [this] {
        if (ui.AdrockDateTimeEdit1->isEnabled())
            ui.AdrockDateTimeEdit1->setFocus();
    };
    // Tested before the window is built, since 0 means that no limit is configured, not a window
    // of one day.
    if (dias == 0) {
        Interaction::warning(Interaction::kAdvertencia,
                             QStringLiteral("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de "
                                            "parâmetro de produção, aba Pesagem Desossa"));
        focaData();
        return TDataPesagem::SemLimite;
    }
    const TJanelaDataProducao janela = JanelaDataProducao(DataHoraServidor().date(), dias);
    // The date tested is the one shown in the edit, not pesagem.p_data. For both refusals the
    // operator has already been warned when the result is returned.
    if (janela.contem(ui.AdrockDateTimeEdit1->date()))
        return TDataPesagem::Permitida;
    Interaction::warning(Interaction::kAdvertencia,
                         QStringLiteral("Data de Impressão não permitida! \nSão válidas apenas datas entre ")
                             + dataTexto(janela.inicio) + QStringLiteral(" e ") + dataTexto(janela.fim)
                             + QStringLiteral(" conforme limite de ") + QString::number(dias)
                             + QStringLiteral(" dias configurado nos parametros de produção, aba Pesagem Desossa!"));
    focaData();
    return TDataPesagem::ForaDoLimite;
}
