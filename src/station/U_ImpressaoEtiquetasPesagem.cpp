// The weighing cycle: the product entered, its order item, limits and
// tares, the standard weight, and the confirmation of a weighing.
#include "U_ImpressaoEtiquetas.h"

#include "CodigoEtiquetaInterna.h"
#include "DetalhesProduto.h"
#include "ItemOrdemProducao.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "devices/TComPort.h"
#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

// ---------------------------------------------------------------- product entry

void TF_ImpressaoEtiquetas::desligaBalanca() { ui.b_Liga->setChecked(false); }

// The product is refused: the scale goes off, the operator is told, the
// lot (and, for a code that is no product, the order) is cleared and the
// product is entered again.
void TF_ImpressaoEtiquetas::recusaProduto(const QString &texto, int tamanhoFonte, bool limpaOrdem)
{
    desligaBalanca();
    mensagemEstacao(texto, tamanhoFonte);
    ui.Label22->clear();
    ui.Label16->clear();
    ui.Edit2->setFocus();
    produtoOrdem.codigo_produto_old.clear();
    if (limpaOrdem) {
        const QSignalBlocker bloqueio(ui.cmbPrioridadeOP);
        ui.cmbPrioridadeOP->setCurrentIndex(-1);
    }
}

// The product's description, the longer the smaller.
void TF_ImpressaoEtiquetas::mostraDescricao(const QString &descricao)
{
    QFont fonte = ui.Label5->font();
    fonte.setPointSize(descricao.size() <= 30 ? 24 : descricao.size() <= 40 ? 21 : 18);
    fonte.setBold(true);
    ui.Label5->setFont(fonte);
    ui.Label5->setText(descricao);
}

// The end of every product entry, with a product or without: a label code
// being typed is dropped, the order combo shows an order whenever there is
// one, the graphic packages and the stop control follow that order, and the
// pre-label reading follows the weighing.
void TF_ImpressaoEtiquetas::concluiEntradaProduto()
{
    codigoProtudoEtiquetaInterna.clear();
    if (!BuscaOrdem.Q_OrdemProducao.Vazio() && ui.cmbPrioridadeOP->currentIndex() < 0) {
        posicionaOrdem(0);
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }
    abreItensOrdemGRF();
    avisaOrdemParada();
    if (!ui.btnLerPreEtiqueta->isHidden())
        ui.btnLerPreEtiqueta->setEnabled(pesagem.pesagemAtiva);
    if (produtoOrdem.vUtilizaPrePesagem)
        ui.AdrockSpinEdit1->setReadOnly(true);
}

void TF_ImpressaoEtiquetas::Edit2Exit()
{
    if (!ui.Edit2->isEnabled())
        return;
    produtoOrdem.codigo_produto_new = produtoOrdem.codigo_produto_new_pecas = ui.Edit2->text().trimmed();
    if (produtoOrdem.codigo_produto_new.isEmpty() || produtoOrdem.codigo_produto_new == QLatin1String("0")) {
        ui.Label5->clear();
        ui.AdrockSpinEdit1->setValue(0);
        ui.B_SaldoProducao->setEnabled(false);
        ui.CheckBox5->setEnabled(false);
        concluiEntradaProduto();
        return;
    }
    if (!leEtiquetaPorcionado())
        return;
    const QString produtoAnterior = produtoOrdem.codigo_produto_old;
    if (!cancelaEtiquetasLidas(produtoAnterior))
        return;
    const QString itemAnterior = produtoOrdem.id_item_tabela_pcp_old;
    const QString digitado = ui.Edit2->text();
    LocalizaOrdemProducao(produtoOrdem.codigo_produto_new);
    if (ui.Edit2->text() != digitado)
        return; // a barcode became its product, which has been entered meanwhile
    if (produtoOrdem.vIdTabelaPcP <= 0) {
        if (!AbortaProcesso)
            Interaction::error(QStringLiteral("Erro"),
                               QStringLiteral("Não existe OP ativa ou usuário não tem permissão no turno da linha de "
                                              "produção ! Por Favor verifique!"));
        return;
    }
    const bool mudou = produtoOrdem.codigo_produto_new != produtoAnterior || produtoOrdem.id_item_tabela_pcp_new != itemAnterior
                       || !codigoEAN13Lido.isEmpty() || !DetalhesAbertos()
                       || codigoProtudoEtiquetaInterna.size() == TCodigoEtiquetaInterna::kTamanho;
    if (mudou && ui.Edit2->isEnabled() && !carregaProduto())
        return;
    BuscaLote();
    Atualiza_Tara();
    AtualizaPesoPadrao();
    LeControlePecas();
    AtualizaRastreabilidadeData();
    if (produtoOrdem.leituraEtiquetaPorcionado) {
        ndtPesoPadraoExit();
        if (ui.CheckBox2->isChecked())
            BitBtn31Click();
    }
    if (arquivoBalanca().isEmpty())
        pesagem.pesagemAtiva = true;
    abreLotesAbate();
    aguardaPesagemPrix();
    concluiEntradaProduto();
}

// A portioned-product barcode: "F", product code, gross and net weight in
// grams, pieces and the production date.
bool TF_ImpressaoEtiquetas::leEtiquetaPorcionado()
{
    produtoOrdem.leituraEtiquetaPorcionado = produtoOrdem.codigo_produto_new.startsWith(u'F');
    if (!produtoOrdem.leituraEtiquetaPorcionado)
        return true;
    if (produtoOrdem.codigo_produto_new.size() < 32) {
        produtoOrdem.leituraEtiquetaPorcionado = false;
        recusaProduto(QStringLiteral("Código de Barras de Porcionados inválido!"), 15, true);
        return false;
    }
    const QString &c = produtoOrdem.codigo_produto_new;
    produtoOrdem.etiquetaPorcionado.codigoProduto = c.mid(1, 8).toInt();
    produtoOrdem.etiquetaPorcionado.pesoBruto = c.mid(9, 6).toInt() / 1000.0;
    produtoOrdem.etiquetaPorcionado.pesoLiquido = c.mid(15, 6).toInt() / 1000.0;
    produtoOrdem.etiquetaPorcionado.quantidadePeca = c.mid(21, 3).toInt();
    produtoOrdem.etiquetaPorcionado.dataProducao = QDate(c.mid(28, 4).toInt(), c.mid(26, 2).toInt(), c.mid(24, 2).toInt());
    produtoOrdem.codigo_produto_new = QString::number(produtoOrdem.etiquetaPorcionado.codigoProduto);
    return true;
}

// Loads the product's details and checks them; false when the product is
// refused.
bool TF_ImpressaoEtiquetas::carregaProduto()
{
    RecipienteDoProduto();
    produtoOrdem.qtdePecaLoteOld = 0;
    // A refusal switched the scale off: with automatic weighing from a
    // weight file it is switched on again for the product.
    if (ui.CheckBox2->isChecked() && parametrizado && !arquivoBalanca().isEmpty()) {
        ui.b_Liga->setEnabled(true);
        ui.b_Liga->setChecked(true);
    }
    ui.B_SaldoProducao->setEnabled(tipoLinha() != QLatin1String("T"));
    const std::optional<TProdutoEan> ean = ProdutoComEan(produtoOrdem.codigo_produto_new);
    if (!ean) {
        recusaProduto(QStringLiteral("É necessário configurar o código EAN no Cadastro de Produto!"), 15, true);
        return false;
    }
    produtoOrdem.vUtilizaPrePesagem = ean->utilizaPrePesagem;
    if (MaterialBloqueado(ean->codigoMaterial)) {
        recusaProduto(QStringLiteral("O Produto informado está bloqueado. Verifique!"), 15);
        return false;
    }
    abreDetalhesProduto();
    AjustaPainelLoteAbate();
    PreparaLoteAbate();
    ConfiguraPesoPadraoProduto(true);
    produtoOrdem.idioma_padrao = Q_DetalhesProduto.Campo(QStringLiteral("ID_IDIOMA")).toDouble();
    if (parametroPeriferico.TerminalSemPortaSerial == 1
        && Q_DetalhesProduto.Campo(QStringLiteral("PERMITE_PESO_PADRAO")).toDouble() == 0)
        recusaProduto(QStringLiteral("Este terminal está configurado para não usar porta serial. É necessário informar "
                                     "um produto que permita peso padrão!!!"),
                      10);
    if (!DetalhesAbertos()) {
        ui.Label5->clear();
        ui.AdrockSpinEdit1->setValue(0);
        ui.B_SaldoProducao->setEnabled(false);
        ui.CheckBox5->setEnabled(false);
        perguntaSubstituiOrdem();
        return false;
    }
    const QString tipo = tipoLinha();
    if (QStringList{QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("I")}.contains(tipo)
        && Q_DetalhesProduto.Campo(QStringLiteral("ID_EMBALAGEM")).isNull()) {
        if (!arquivoBalanca().isEmpty())
            desligaBalanca();
        mensagemEstacao(QStringLiteral("Este produto não possui embalagem! Favor rever o cadastro!"), 13);
        ui.Label22->clear();
        ui.Edit2->setFocus();
    }
    // On the bone-in line the product must be of that line: the only
    // product check there.
    if (tipo == QLatin1String("T") && Q_DetalhesProduto.Campo(QStringLiteral("ORIGEM")).toString() != QLatin1String("T")) {
        recusaProduto(QStringLiteral("Este Produto não pertence à Linha de Produto Carne com Osso!"), 11);
        ui.Label5->clear();
        Q_DetalhesProduto.Fechar();
        pesagem.pesagemAtiva = false;
        return false;
    }
    mostraDescricao(Q_DetalhesProduto.Campo(QStringLiteral("DESCRICAO")).toString());
    const double pesoBruto = Q_DetalhesProduto.Campo(QStringLiteral("PESO_BRUTO")).toDouble();
    if (tipo == QLatin1String("T")) {
        pesagem.peso_maximo = 1.9 * pesoBruto;
        pesagem.peso_minimo = 0.9 * pesoBruto;
    } else {
        const double maximo = Q_DetalhesProduto.Campo(QStringLiteral("LIMITE_MAXIMO_PESO")).toDouble();
        const double minimo = Q_DetalhesProduto.Campo(QStringLiteral("LIMITE_MINIMO_PESO")).toDouble();
        pesagem.peso_maximo = maximo > 0 ? maximo : 1.7 * pesoBruto;
        pesagem.peso_minimo = minimo > 0 ? minimo : 0.7 * pesoBruto;
    }
    if (tipo == QLatin1String("T") || produtoOrdem.codigo_produto_new_pecas != produtoOrdem.codigo_produto_old_pecas)
        ajustaPecas();
    produtoOrdem.codigo_produto_old_pecas = produtoOrdem.codigo_produto_new_pecas;
    if (!carregaLoteDoItem())
        return false;
    AjustaDataProducao();
    ConfereEtiquetasInternas(true);
    return true;
}

// The details for the order selected in the order combo (the order found
// while none is shown).
void TF_ImpressaoEtiquetas::abreDetalhesProduto()
{
    abreDetalhesProduto(OrdemSelecionada() > 0 ? OrdemSelecionada() : produtoOrdem.vIdTabelaPcP);
}

void TF_ImpressaoEtiquetas::abreDetalhesProduto(double ordem)
{
    AbreDetalhesProduto(Q_DetalhesProduto, {ordem > 0 ? ordem : 0, produtoOrdem.id_item_tabela_pcp_new.toDouble(),
                                            produtoOrdem.codigo_produto_new, linhaEstacao.Origem});
}

// The validity date of the product on its order item: the item's label date
// plus the validity days, or its slaughter date plus them when the product
// counts its validity from the slaughter; none without that date or days.
QVariant TF_ImpressaoEtiquetas::DataValidadeProduto() const
{
    const QString sobre = Q_DetalhesProduto.Campo(QStringLiteral("CALCULA_VALIDADE_SOBRE")).toString();
    const QVariant data =
        Q_DetalhesProduto.Campo(sobre.isEmpty() || sobre == QLatin1String("E") ? QStringLiteral("DATA_ETIQUETA")
                                                                                : QStringLiteral("DATA_ABATE"));
    const QVariant dias = Q_DetalhesProduto.Campo(QStringLiteral("DIAS_VALIDADE"));
    if (data.isNull() || dias.isNull())
        return {};
    return data.toDateTime().addDays(dias.toLongLong());
}

// The pieces of one box, from the line's and the item's settings.
void TF_ImpressaoEtiquetas::ajustaPecas()
{
    auto *login = loginDaEstacao();
    const bool informa = login && login->Q_Linha.Campo(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() == 1;
    const auto campo = [this](const char *nome) { return Q_DetalhesProduto.Campo(QLatin1String(nome)).toDouble(); };
    int pecas = 1;
    bool editavel = false;
    if (Q_DetalhesProduto.Campo(QStringLiteral("EXIGE_ETIQUETA_INTERNA")).toDouble() == 1) {
        // One piece per internal label: the labels read give the pieces.
    } else if (produtoOrdem.leituraEtiquetaPorcionado) {
        pecas = produtoOrdem.etiquetaPorcionado.quantidadePeca;
    } else if (ui.pnlLoteAbate->isVisible()) {
        pecas = 0; // the slaughter-lot shares give the pieces
    } else if (informa) {
        // The item's fixed count of pieces, else the product's pieces per
        // package (always that on the bone-in line).
        const double minimo = campo("QTD_MINIMA_PECAS");
        const double maximo = campo("QTD_MAXIMA_PECAS");
        const bool fixa = tipoLinha() != QLatin1String("T") && minimo > 0 && maximo > 0 && minimo == maximo;
        pecas = fixa ? int(maximo) : int(campo("QUANTIDADE_EMBALAGEM"));
        editavel = true;
    }
    ui.AdrockSpinEdit1->setValue(pecas);
    ui.AdrockSpinEdit1->setReadOnly(!editavel);
}

// ---------------------------------------------------------------- confirmation

void TF_ImpressaoEtiquetas::ConfirmaPesoEstavel()
{
    const bool automatica = ui.CheckBox2->isChecked();
    const bool serial = ComPortBalanca != nullptr;
    if (automatica)
        desligaBalanca();
    if (tipoLinha() != QLatin1String("T") && produtoOrdem.generica == 0)
        VerificaQuantidadeProduzida();
    if (automatica) {
        BitBtn31Click(ui.BitBtn3);
        if (serial)
            ui.b_Liga->setChecked(true);
    }
}

// The labels of one confirmed weighing: one per piece for a product that
// returns raw material per piece, else one.
int TF_ImpressaoEtiquetas::etiquetasDaPesagem() const
{
    if (Q_DetalhesProduto.Campo(QStringLiteral("RETORNO_MP_ETIQUETA_POR_PECA")).toDouble() == 1)
        return ui.AdrockSpinEdit1->value();
    return 1;
}

// Whether the order item has been closed.
bool TF_ImpressaoEtiquetas::itemConcluido(const QString &idItemTabelaPcp) const
{
    return ItemConcluido(idItemTabelaPcp.toDouble());
}

// After a box's label: the scale, lamp and confirmation as the way of
// weighing needs them for the next box.
void TF_ImpressaoEtiquetas::preparaProximaPesagem()
{
    const bool serial = ComPortBalanca != nullptr;
    if (!ui.CheckBox2->isChecked() && !ui.CheckBox5->isChecked()) {
        desligaBalanca();
        ui.b_Liga->setChecked(true);
    }
    if (qryBalanca.Campo(QStringLiteral("NOME_MODELO_BALANCA")).toString().trimmed().toUpper() == QLatin1String("LIDER")
        && arquivoBalanca().isEmpty() && !ui.CheckBox5->isChecked()) {
        if (!ui.CheckBox2->isChecked() && serial)
            ComPortBalanca->ClearBuffers();
        ui.BitBtn3->setEnabled(false);
        ui.LedConfirma->setChecked(false);
    }
    if (ui.CheckBox5->isChecked() && serial) {
        ui.b_Liga->setChecked(true);
        ConfirmaPesoEstavel();
        ui.LedConfirma->setChecked(true);
        ui.BitBtn3->setEnabled(true);
        ndtPesoPadraoExit();
    } else if (ui.Edit2->isEnabled()) {
        ui.Edit2->setFocus();
    }
}

// A portioned box is weighed once: its code leaves the entry.
void TF_ImpressaoEtiquetas::esquecePorcionado()
{
    ui.Edit2->clear();
    ui.AdrockSpinEdit1->setValue(0);
    ui.AdrockSpinEdit1->setReadOnly(false);
    produtoOrdem.codigo_produto_old.clear();
    produtoOrdem.codigo_produto_new.clear();
    produtoOrdem.id_item_tabela_pcp_new.clear();
    ui.lblPesoBruto->setText(QStringLiteral("0.000"));
    ui.lblPesoLiq->setText(QStringLiteral("0.000"));
    BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada());
    ui.cbDataFixa->setChecked(false);
}

// Ready for the next weighing of the product.
void TF_ImpressaoEtiquetas::rearmaPesagem()
{
    if (ComPortBalanca)
        ComPortBalanca->ClearBuffers();
    // A Prix scale is asked again only after the label's pause; the
    // station goes on meanwhile.
    if (pedePesoPrix())
        TimerProntoPrix.start();
    pesagem.pesagemAtiva = true;
    pesagem.vContinuar = true;
}

void TF_ImpressaoEtiquetas::BitBtn31Click(QObject *Sender)
{
    emit confirmacaoPesagem();
    if (ProtocoloPrix() && Sender != &ComDataPacketBalanca && !ui.CheckBox5->isChecked()) {
        leituraBalanca.Nova_Pesagem = true;
        if (ComPortBalanca && ComPortBalanca->isOpen())
            ComPortBalanca->write(QByteArray(1, char(parametroPeriferico.ComandoLeituraPrix)));
        return;
    }
    avisaAtividadeParada();
    pesagem.vPesoPadraoReal = 0;
    if (ui.b_confirmaLote->isVisible() && ui.b_confirmaLote->isEnabled())
        ui.BitBtn3->setEnabled(false); // the slaughter-lot shares are not confirmed yet
    if (!ui.BitBtn3->isEnabled() || ui.Edit2->text().trimmed().isEmpty()) {
        rearmaPesagem();
        return;
    }
    // The order item as it is now: another workstation may have closed it
    // since the product was entered.
    const QString itemPesado = produtoOrdem.id_item_tabela_pcp_new.isEmpty() ? produtoOrdem.id_item_tabela_pcp_old : produtoOrdem.id_item_tabela_pcp_new;
    reabreOrdemProducao();
    abreDetalhesProduto();
    if (Q_DetalhesProduto.Campo(QStringLiteral("EXIGE_ETIQUETA_INTERNA")).toDouble() == 1 && qEtq.IsEmpty()) {
        ExibeMensagemPadrao(QStringLiteral("É necessário informar as etiquetas Internas <F3> "), 18, true);
        validou = false;
        ui.Edit2->setFocus();
        rearmaPesagem();
        return;
    }
    if (!confereLotesAbate()) {
        rearmaPesagem();
        return;
    }
    if ((produtoOrdem.id_item_tabela_pcp_new.isEmpty() || produtoOrdem.id_item_tabela_pcp_old.isEmpty()) && itemConcluido(itemPesado)) {
        ExibeMensagemPadrao(QStringLiteral("Item já concluído!"), 18, true);
        rearmaPesagem();
        return;
    }
    if (produtoOrdem.vIdTabelaPcP <= 0) {
        ExibeMensagemPadrao(QStringLiteral("Ordem de Produção inválida!\nVerifique se a OP existe e foi iniciada pelo "
                                           "controle de Produção"),
                            18, true);
        rearmaPesagem();
        return;
    }
    validou = true;
    ui.BitBtn3->setEnabled(false);
    VerificaPrateleira();
    const TDataPesagem dataPesagem = VerificaDataProducao();
    if (dataPesagem == TDataPesagem::SemLimite) {
        validou = false;
        return;
    }
    if (dataPesagem == TDataPesagem::ForaDoLimite)
        validou = false;
    pesagem.p_data = QDateTime(ui.AdrockDateTimeEdit1->date(), QTime(0, 0));
    pesagem.p_quantidade = ui.AdrockSpinEdit1->value();
    bool ok = false;
    pesagem.Peso_Gravar = ui.lblPesoLiq->text().toDouble(&ok);
    if (!ok)
        pesagem.Peso_Gravar = 0;
    if (pesagem.Peso_Gravar < 0) {
        ExibeMensagemPadrao(QStringLiteral("Peso Líquido inválido!\nVerifique o peso para não ser negativo"), 18, true);
        rearmaPesagem();
        return;
    }
    if (produtoOrdem.vUtilizaPrePesagem && vPreEtiquetasID == 0) {
        ExibeMensagemPadrao(QStringLiteral("É Necessário ler a Pré-Etiqueta!"), 18, true);
        rearmaPesagem();
        return;
    }
    pesagem.p_tara = ui.lblTara->text().toDouble();
    if (ui.cbPesoPadraoVariavel->isChecked())
        validaPesoPadraoVariavel();
    if (validou) {
        AdrockSpinEdit1Exit();
        // The box confirmed stays on the scale until it is taken off: the
        // weighing is disarmed whatever the scale's line, and only an
        // emptied scale arms the next one.
        leituraBalanca.nPeso1 = leituraBalanca.nPeso2 = leituraBalanca.nPeso3 = 0;
        leituraBalanca.Nova_Pesagem = false;
        if (tipoLinha() == QLatin1String("T")) {
            ui.BitBtn3->setEnabled(true);
            ui.LedConfirma->setChecked(true);
        }
        if (modo.replicar == 1) {
            imprimeMultiplasEtiquetas();
        } else {
            verificaPalletCheio();
            if (aoConfirmar)
                aoConfirmar();
            preparaProximaPesagem();
        }
    }
    BuscaLote();
    if (produtoOrdem.leituraEtiquetaPorcionado)
        esquecePorcionado();
    rearmaPesagem();
    if (Q_Parametros.Campo(QStringLiteral("CONFIRMAR_PRODUTO_SAIDA_PROD")).toDouble() == 1)
        ui.Edit2->clear();
    if (vAumomatizarLeituraPreEtiquetaSaidaProducao)
        btnLerPreEtiquetaClick();
}

// An item whose production reached its quantity is closed; the order is
// closed by the host when all its items are.
void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    if (ui.Edit2->text().trimmed().isEmpty() || !DetalhesAbertos())
        return;
    const double item = Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble();
    const TProduzidoItem produzidoItem = ProduzidoItem(item);
    const double produzido =
        Q_DetalhesProduto.Campo(QStringLiteral("TIPO_UNIDADE_MEDIDA")).toString() != QLatin1String("U")
            ? produzidoItem.peso
            : produzidoItem.caixas;
    if (Q_DetalhesProduto.Campo(QStringLiteral("QUANTIDADE_PRODUZIR")).toDouble() <= produzido)
        ConcluiItem(item, Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO")).toString());
    // The host closes the item's order once none of its items is open.
    const double ordem = Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble();
    if (ordem > 0)
        EncerraOrdemProducao(ordem);
}

// An EAN-13 read or typed: its product is entered.
void TF_ImpressaoEtiquetas::LocalizaProdutoEAN(const QString &codigo)
{
    auto *login = loginDaEstacao();
    const QString produto = ProdutoDoEan13(
        login ? login->Q_Linha.Campo(QStringLiteral("CODIGO_EMPRESA")).toDouble() : 0, codigo);
    if (!produto.isEmpty()) {
        ui.Edit2->setText(produto);
        codigoEAN13Lido = codigo;
        Edit2Exit();
        codigoEAN13LidoOld = codigo;
    } else {
        ui.Edit2->clear();
        desligaBalanca();
        mensagemEstacao(QStringLiteral("Produto não localizado. Verifique o código GTIN-13 informado."), 15);
        ui.Label22->clear();
        Edit2Exit();
        ui.Edit2->setFocus();
    }
    codigoEAN13Lido.clear();
}
