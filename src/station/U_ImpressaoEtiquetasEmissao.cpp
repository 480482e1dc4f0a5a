// The station's label issue: the weighing becomes a label record, a label
// run starts in the background and the station is ready for the next box.
#include "U_ImpressaoEtiquetas.h"

#include "DadosEstacao.h"
#include "DetalhesProduto.h"
#include "ItemOrdemProducao.h"
#include "LayoutsEtiqueta.h"
#include "LotesProducao.h"
#include "PalletsProducao.h"
#include "ParametroNumeroEtiqueta.h"
#include "ProdutosProcessos.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "entry/U_KORVA.h"
#include "labels/FormatoNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>

#include <cmath>

namespace {

// A weight rounded to grams, halves away from zero (the decimal half: the
// nudge keeps 1.0005 from reading as 1.000499...).
double R(double valor)
{
    // For 1.0005 the sum is just above 1000.5, which rounds to 1001 and gives 1.001. The nudge
    // takes the sign of the value, so -1.0005 gives -1.001.
    return std::round(valor * 1000.0 + std::copysign(1e-7, valor)) / 1000.0;
}

// A missing panel counts as hidden, so callers need no null test of their own.
bool visivel(const QWidget *painel) { return painel && painel->isVisible(); }

// Null reads as 0, so a flag tested as numero(campo) == 1 is off when the field holds nothing.
double numero(const QVariant &valor) { return valor.isNull() ? 0 : valor.toDouble(); }

} // namespace

// Fills a TEtiqueta from the screen, the weighing and the open queries, hands it to CriarEtq and
// returns the box number without waiting for the run to end. Without a product it returns an empty
// string and starts nothing. The order of the steps matters, because several of them open a query
// or set a field that later ones read.
QString TF_ImpressaoEtiquetas::ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao)
{
    if (ui.Edit2->text().trimmed().isEmpty())
        return {};
    TF_ImpressaoEtiquetasLogin *login = loginDaEstacao();
    // The reprint mode prints without checks or shelf placement too.
    const bool apenasImpressao = somenteImpressao || modo.reimpressao;

    // The setting is looked up once and kept. A missing one is stored as 0, so the next box does
    // not search for it again.
    if (linhaEstacao.utiliza_rendimento.isNull() || linhaEstacao.utiliza_rendimento.toString().isEmpty()) {
        linhaEstacao.utiliza_rendimento = BuscaConfiguracao(QStringLiteral("utiliza_rendimento"));
        if (linhaEstacao.utiliza_rendimento.isNull())
            linhaEstacao.utiliza_rendimento = 0;
    }

    TEtiqueta e;
    e.geraLoteEntrada = true;
    // An id above 0 ties the box to the pre-label being weighed; it is reset at the end of this
    // method so that the next box does not inherit it.
    if (vPreEtiquetasID > 0) {
        e.geraProducaoAutomatica = true;
        e.PreEtiquetaID = vPreEtiquetasID;
        e.PreEtiquetasLeitura = vPreEtiquetasEtiqueta;
        e.PreEtiquetaQtdePecas = vPreEtiquetasQtdePecas;
    }
    e.validaTesteira = !apenasImpressao;
    e.imprimeTesteira = ImprimirEtiqueta(ui.Edit2->text());
    e.pesoPadraoReal = pesagem.vPesoPadraoReal;
    // Set before pesosEtiqueta, which copies it to qtdeEtiquetaRetorno for labels printed per
    // piece.
    e.qtdEtiquetas = qtdEtq;
    pesosEtiqueta(e);

    // Opened before the number is made: geraNumeroCaixa takes its format and the company suffix
    // from this query.
    abreParametroNumeroEtiqueta();
    // A number passed in is used as it is, so no value is drawn from the sequence for it.
    e.numeroCaixa = numeroCaixa.isEmpty() ? geraNumeroCaixa() : numeroCaixa;
    // Kept apart because e is moved into the run below and cannot be read afterwards.
    const QString resultado = e.numeroCaixa;
    e.sqlFixaImpressao.clear();

    if (!apenasImpressao) {
        e.atualizaPrateleira = estocagemNaLinha() && linhaEstacao.controla_prateleira;
        e.tipoPrateleira = linhaEstacao.tipo_prateleira;
    }

    const bool imprimeEmpresa = numero(Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("imprime_empresa"))) == 1;
    e.imprimeCodigoFabricaCodBar = imprimeEmpresa;
    e.codigoFabricaCodBar = campoLinha(QStringLiteral("codigo_fabrica")).toString();
    e.codigoCliente = QVariant();
    e.codigoProdutoSimilar = QVariant();
    e.sequencialProdutoSimilar = QVariant();

    // Comes before the production date is read. When that date is not valid, midnight of the
    // current production day is used.
    AjustaDataProducao();
    e.dataProducao = pesagem.data_producao.isValid() ? pesagem.data_producao : QDateTime(DiaProducaoAtual(), QTime(0, 0));
    e.dataImpressa = pesagem.p_data;
    e.OrdemProducaoGenerica = produtoOrdem.generica == 0;
    e.utilizaRendimento = linhaEstacao.utiliza_rendimento.toDouble() == 1;
    e.origemProcessoLinha = login ? login->v_origem : QString();
    e.operacaoProcessoTela = modo.Operacao;

    // A lot text that is not a number, such as "A12", becomes lot 0, and the lot parameters below
    // are then opened for 0.
    bool loteNumerico = false;
    e.numeroLote = ui.Label22->text().trimmed().toDouble(&loteNumerico);
    if (!loteNumerico)
        e.numeroLote = 0;
    e.validaPeso = true;
    e.qtdPcMinima = qint32(numero(Q_DetalhesProduto.Campo(QStringLiteral("qtd_minima_pecas"))));
    e.qtdPcMaxima = qint32(numero(Q_DetalhesProduto.Campo(QStringLiteral("qtd_maxima_pecas"))));
    e.unidadeMedidaProduto = Q_DetalhesProduto.Campo(QStringLiteral("tipo_unidade_medida")).toString();
    // The order's own language wins; 0 means it has none, and the default language is taken.
    e.idIdioma = produtoOrdem.idioma != 0 ? produtoOrdem.idioma : produtoOrdem.idioma_padrao;

    e.idLayoutImpressao = buscaLayoutImpressao();
    e.idLayoutImpressaoSecundaria = buscaLayoutImpressaoSecundario();
    e.portaImpressora = login ? login->PortaImpressora() : QString();
    e.usaSpoolImpressora = parametroPeriferico.UsaSpoolImpressaoEtiqueta;

    // The weight and piece checks below read this query, so it must already be open for the lot of
    // this box.
    abreParametroLote(e.numeroLote);
    loteProducao.validaPesoMinimoMaximo = numero(Q_ParametroLote.Campo(QStringLiteral("valida_peso"))) == 1;
    e.validaPesoMinimoMaximo = loteProducao.validaPesoMinimoMaximo;
    // One parameter turns on both the minimum and the maximum piece check.
    e.validaQtdMinima = e.validaQtdMaxima = numero(Q_ParametroLote.Campo(QStringLiteral("valida_qtde_peca"))) == 1;
    e.pesoMinimo = pesagem.peso_minimo;
    e.pesoMaximo = pesagem.peso_maximo;
    e.codigoSif = Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("sif")).toString();
    e.idParametroLote = loteProducao.parametro_lote;
    e.tipoEmbalagem = 1;
    e.tipoMovimento = linhaEstacao.tipo_movimento;
    e.validaTara = true;
    e.idLinhaProducao = idLinha();

    // Runs after tipoMovimento took the line's value, because a reprocessing or reclassification
    // may replace it.
    movimentoEtiqueta(e);
    datasEtiqueta(e);

    e.idOrdemVenda = Q_DetalhesProduto.Campo(QStringLiteral("ID_ORDEM_VENDA"));
    e.idTabelaPcp = Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP"));
    e.idItemTabelaPcp = Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP"));
    if (login && login->UsandoLocalProducao)
        e.idLocalProducao = login->ID_Local_Producao;
    e.sequencialProduto = numero(Q_DetalhesProduto.Campo(QStringLiteral("sequencial_produto")));
    e.codigoProduto = Q_DetalhesProduto.Campo(QStringLiteral("codigo_produto")).toString();

    preparaDataSetsEtiqueta();
    e.validaPcPrdRastreabilidade = produtoOrdem.utilizaControlePC;
    e.nomeTerminal = linhaEstacao.nomeTerminal;
    e.Q_Resumo = dsResumo;
    if (numero(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("imprime_etiqueta_pallet"))) == 1) {
        e.Q_BuscaPallet = dsBuscaPallet;
        if (pallet.nId_Pallet > 0)
            e.idPallet = pallet.nId_Pallet;
        // The pallet data is gathered now and captured by value, so changes at the station for the
        // next box do not reach a run still working on this one.
        e.palletDaCaixa = [novo = novoPallet(e.codigoProduto)](const QVariant &idPallet) {
            return QVariant(PalletDaCaixa(novo, idPallet));
        };
    }

    if (modo.replicar == 1) {
        e.BarraProgressao = Gauge1Quantidade;
        e.BarraStatus = BarEtiquetasQuantidade;
    }

    lotesAbateEtiqueta(e);

    if (processoVisivel()) {
        abreProcessoLogin();
        e.agruparProcesso = Q_Processo.Campo(QStringLiteral("AGRUPAR")).toString();
        e.idProcesso = numero(Q_Processo.Campo(QStringLiteral("ID_PROCESSO")));
        e.utilizaProcessoProducao = numero(Q_Processo.Campo(QStringLiteral("POSSUI_PROCESSO_IRMAO"))) > 1;
        e.Q_SaldoProducao = dsSaldoProducao;
        ui.edtEtiqueta->clear();
    }

    e.TimerConfirmaPesagem = ui.TimerEtiquetaLida;
    e.pnlConfirmaPesagem = ui.pnlEtiquetaExpedida;
    // The container's id and weight are taken only while its panel is shown; otherwise these
    // fields keep their defaults.
    if (visivel(ui.pnlTaraRecipienteIndustrial)) {
        e.idRecipienteIndustrial = numero(Q_RecipienteIndustrial.Campo(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")));
        e.pesoRecipiente = numero(Q_RecipienteIndustrial.Campo(QStringLiteral("PESO")));
    }
    e.taraTotalVara = pesagem.vTaraTotalVara;
    e.qtdeVara = ui.edtVaras ? ui.edtVaras->value() : 0;
    // From here on the labels read belong to this box. The result is null when no reading list is
    // active, so the connection below is skipped.
    TEtiquetasLidas *etiquetasDaCaixa = separaEtiquetasLidas();
    e.Q_EtiquetaInterna = etiquetasDaCaixa;

    // Needs idTabelaPcp, filled in above, to find the reception of the order.
    origemRastreioEtiqueta(e);

    // A box from a pre-label leaves the product edit open for typing again.
    if (e.PreEtiquetaID > 0)
        ui.Edit2->setReadOnly(false);

    // Read before the move, as the summary row still needs the weight once e has been handed over.
    const double pesoLiquido = e.pesoLiquido;
    v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(std::move(e), false);
    if (etiquetasDaCaixa) {
        // A recorded box takes its labels (the run empties the list); a
        // refused one gives them back to the station.
        const QPointer<TF_ImpressaoEtiquetas> estacao(this);
        // The list is the context object of the connection, not the station: the handler still
        // runs and frees the list after the station is gone, and the QPointer tells it whether
        // there is a station to give labels back to.
        connect(v_gera_etiqueta, &TGeraEtiquetaTesteira::processoTerminado, etiquetasDaCaixa, [estacao, etiquetasDaCaixa] {
            if (estacao && !etiquetasDaCaixa->IsEmpty())
                estacao->devolveEtiquetasLidas(*etiquetasDaCaixa);
            etiquetasDaCaixa->deleteLater();
        });
    }
    validou = false;

    produtoOrdem.vProdutoExigeLeituraEtiqueta = numero(Q_DetalhesProduto.Campo(QStringLiteral("EXIGE_ETIQUETA_INTERNA"))) == 1;
    if (produtoOrdem.vProdutoExigeLeituraEtiqueta) {
        etiquetaInterna.clear();
        codigoProtudoEtiquetaInterna.clear();
        codigoProtudoEtiquetaInternaOLD.clear();
    }

    resumoEtiqueta(resultado, pesoLiquido);

    // The second-copy state covers a single box; left set, it would carry over to the next one.
    modo.segunda_via = false;
    modo.numero_caixa.clear();
    habilita_botao = false;
    ui.LedConfirma->setChecked(false);

    // Builds the inside of an SQL IN list from the boxes of a replication: after two boxes it
    // reads '000000012' , '000000013'. The first one gets no comma.
    if (modo.replicar == 1)
        clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(" , ")) + u'\'' + resultado + u'\'';

    if (isVisible() && ui.Edit2->isEnabled())
        ui.Edit2->setFocus();

    // The summary keeps the new box's row: the run refreshes the summary
    // once the box is recorded.
    AtualizaRastreabilidadeData();
    vPreEtiquetasID = 0;
    return resultado;
}

void TF_ImpressaoEtiquetas::pesosEtiqueta(TEtiqueta &e) const
{
    // The trolley, hook and added packing weights come off the tare and the added tare goes on,
    // with rounding at each step so that binary residue does not build up. A tare of 2.500 less
    // 0.300, 0.200 and 0.100, plus 0.050, gives 1.950.
    const double T = R(R(R(R(pesagem.p_tara) - R(pesagem.p_pesoCarretilha)) - R(pesagem.p_pesoGancheira)) - R(pesagem.peso_embalagem_agregado))
        + R(pesagem.taraAgregada);
    const int pecas = ui.AdrockSpinEdit1->value();
    // Per-piece labels need both the product and the lot parameter to allow them. More than one
    // piece is also required, which rules out a division by zero.
    const bool retornoPorPeca = !Q_DetalhesProduto.Vazio()
        && numero(Q_DetalhesProduto.Campo(QStringLiteral("retorno_mp_etiqueta_por_peca"))) == 1
        && numero(Q_ParametroLote.Campo(QStringLiteral("retorno_materia_prima"))) == 1 && pecas > 1;
    if (retornoPorPeca) {
        // Each label carries the share of one piece: 10 kg in 3 pieces gives 3.333 each. As three
        // of those make 9.999, the full 10 is kept in pesoRetornoMateriaPrima.
        e.pesoLiquido = R(pesagem.Peso_Gravar / pecas);
        e.pesoBruto = R((pesagem.Peso_Gravar + pesagem.taraAgregada) / pecas);
        e.tara = R(T / pecas);
        e.taraEmbalagem = R(pesagem.tara_embalagem / pecas);
        e.taraCaixa = R(pesagem.peso_embalagem_externa / pecas);
        e.qtdPC = 1;
        e.pesoRetornoMateriaPrima = pesagem.Peso_Gravar;
        e.etiquetaRetornoMateriaPrima = true;
        e.qtdeEtiquetaRetorno = e.qtdEtiquetas;
    } else {
        e.pesoLiquido = pesagem.Peso_Gravar;
        e.pesoBruto = pesagem.Peso_Gravar + pesagem.taraAgregada;
        e.tara = T;
        e.taraEmbalagem = pesagem.tara_embalagem;
        e.taraCaixa = pesagem.peso_embalagem_externa;
        // A fraction of a piece is cut off, not rounded: 2.9 counts as 2.
        e.qtdPC = qint32(std::trunc(pesagem.p_quantidade));
    }
}

void TF_ImpressaoEtiquetas::abreParametroNumeroEtiqueta()
{
    // The company of the production line comes first; the current company stands in when the line
    // has none.
    const QVariant empresa = campoLinha(QStringLiteral("codigo_empresa"));
    AbreParametroNumeroEtiqueta(Q_ParametroNumeroEtiqueta,
                                empresa.isNull() ? EmpresaAtual().toDouble() : empresa.toDouble());
}

// The station draws nine digits by default (the worker's own draw, for the
// further labels of a run, uses eight).
QString TF_ImpressaoEtiquetas::geraNumeroCaixa()
{
    // Each call uses up a sequence value. With the default format 1234 becomes 000001234, and if
    // the company is printed, company 7 adds three digits: 000001234007.
    const double N = ProximoSequencial(QStringLiteral("KORVA_PCP.SQ_NUMERO_CAIXA"));
    QString picture = Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("formato_numero_caixa")).toString();
    if (picture.isEmpty())
        picture = QStringLiteral("000000000");
    QString numeroCaixa = FormatFloat(picture, N);
    if (numero(Q_ParametroNumeroEtiqueta.Campo(QStringLiteral("imprime_empresa"))) == 1)
        numeroCaixa += FormatFloat(QStringLiteral("000"), linhaEstacao.vEmpresaEtiqueta.trimmed().toDouble());
    return numeroCaixa;
}

void TF_ImpressaoEtiquetas::abreParametroLote(double numeroLote)
{
    AbreParametroLote(Q_ParametroLote, empresaLinha(), numeroLote);
}

void TF_ImpressaoEtiquetas::abreProcessoLogin()
{
    // Reopens Q_Processo for the process chosen now. ImprimirEtiqueta and ImprimeEtiqueta both
    // call it right before they read the query.
    AbreProcessoLinha(Q_Processo, idLinha(), processoEscolhido());
}

void TF_ImpressaoEtiquetas::movimentoEtiqueta(TEtiqueta &e)
{
    e.producao = 1;
    e.reimpressao = 0;
    e.reprocessamento = 0;
    e.reclassificacao = modo.reclassifica ? 1 : 0;
    e.idLoteAnteriorRep = QVariant();
    // The defaults are written back to linhaEstacao, so they stay in force for the following
    // boxes.
    if (linhaEstacao.v_especieReprocessamento.isEmpty())
        linhaEstacao.v_especieReprocessamento = QStringLiteral("REP");
    if (linhaEstacao.v_especieReclassificacao.isEmpty())
        linhaEstacao.v_especieReclassificacao = QStringLiteral("RCL");
    // The lot operation "RP" is tested first and wins over the reclassification mode when both
    // apply; the reclassificacao flag set above stays as it is.
    if (loteProducao.operacao_lote == QLatin1String("RP")) {
        e.especieMovimento = linhaEstacao.v_especieReprocessamento;
        const QVariant tipo = Q_Parametros.Campo(QStringLiteral("REPROCESSAMENTO"));
        // Without a configured type the movement keeps the one the caller took from the line.
        if (!tipo.isNull())
            e.tipoMovimento = tipo.toDouble();
    } else if (modo.reclassifica || loteProducao.operacao_lote == QLatin1String("RC")) {
        e.especieMovimento = linhaEstacao.v_especieReclassificacao;
        const QVariant tipo = Q_Parametros.Campo(QStringLiteral("RECLASSIFICACAO"));
        if (!tipo.isNull())
            e.tipoMovimento = tipo.toDouble();
    } else {
        e.especieMovimento = linhaEstacao.v_especieMovimento;
    }
}

void TF_ImpressaoEtiquetas::datasEtiqueta(TEtiqueta &e) const
{
    // The expiry date comes from the first source that fits: a fixed date of the product, the days
    // in the open product query, or, if those are 0 or less, the days looked up separately. Origin
    // "T" skips the first and the last, so with 0 days its expiry is the label date itself.
    const double diasValidade = numero(Q_DetalhesProduto.Campo(QStringLiteral("dias_validade")));
    const bool tendal = linhaEstacao.Origem == QLatin1String("T");
    const QVariant validadeProduto = DataValidadeProduto();
    if (!tendal && !validadeProduto.isNull())
        e.dataValidade = validadeProduto.toDateTime();
    else if (!tendal && diasValidade <= 0)
        e.dataValidade = pesagem.p_data.addDays(qint64(numero(DiasValidadeProduto(ui.Edit2->text().trimmed()))));
    else
        e.dataValidade = pesagem.p_data.addDays(qint64(diasValidade));

    const QVariant abate = Q_DetalhesProduto.Campo(QStringLiteral("data_abate"));
    // A typed null is replaced by an empty QVariant, so the record holds a single form of "no
    // date".
    e.dataAbate = abate.isNull() ? QVariant() : abate;

    const double diasCongelamento = numero(Q_DetalhesProduto.Campo(QStringLiteral("dias_congelamento")));
    // Zero days means no freezing date, and the field is left unset.
    if (!tendal && diasCongelamento > 0)
        e.dataCongelamento = pesagem.p_data.addDays(qint64(diasCongelamento));
    if (!tendal)
        e.sexo = Q_DetalhesProduto.Campo(QStringLiteral("sexo"));
}

// The slaughter lots the operator split the box into (rows with no pieces
// are listed like the others).
void TF_ImpressaoEtiquetas::lotesAbateEtiqueta(TEtiqueta &e)
{
    // The split is recorded only if the product asks for it and the panel is on screen, where the
    // operator could enter it.
    if (numero(Q_DetalhesProduto.Campo(QStringLiteral("LOTE_ABATE_ETIQUETA"))) != 1 || !visivel(ui.pnlLoteAbate))
        return;
    e.atualizaLoteAbate = 1;
    e.listaLoteAbate = std::make_unique<TListaLoteAbate>();
    for (int i = 0; i < Q_LoteAbate.Count(); ++i) {
        auto campo = [&](const char *nome) { return Q_LoteAbate.Campo(i, QLatin1String(nome)); };
        TLoteAbate lote;
        lote.idLoteAbate = campo("ID_LOTE_ABATE");
        lote.quantidadePeca = campo("QUANTIDADE_PECA");
        e.listaLoteAbate->append(lote);
        // The same rows are also added to the lot summary, after those already there.
        loteProducao.Q_ResumoLote.append({{QStringLiteral("ID_LOTE_ABATE"), campo("ID_LOTE_ABATE")},
                             {QStringLiteral("NUMERO_LOTE"), campo("NUMERO_LOTE")},
                             {QStringLiteral("SEQUENCIA"), campo("SEQUENCIA")},
                             {QStringLiteral("QUANTIDADE_PECA"), campo("QUANTIDADE_PECA")}});
    }
    // The piece count may be reset here because pesosEtiqueta has already read it; done earlier,
    // this would turn off the division per piece.
    ui.AdrockSpinEdit1->setValue(0);
}

void TF_ImpressaoEtiquetas::origemRastreioEtiqueta(TEtiqueta &e) const
{
    if (numero(campoLinha(QStringLiteral("OBRIGA_ORDEM_RECEBIMENTO_OP"))) != 1)
        return;
    // Having no reception for the order is not an error: the origin fields just stay unset.
    const std::optional<TRecepcaoOrdem> recepcao = RecepcaoOrdem(e.idTabelaPcp);
    if (!recepcao)
        return;
    e.idRecepcaoOrigem = recepcao->idRecepcao;
    // A tracking id that is null or 0 is not copied, while the reception id is.
    if (numero(recepcao->idRastreio) != 0)
        e.idRastreioOrigem = recepcao->idRastreio;
}

// The new box heads the summary until the run refreshes it; a failure here
// only means the weighing is not counted as validated.
void TF_ImpressaoEtiquetas::resumoEtiqueta(const QString &numeroCaixa, double pesoLiquido)
{
    try {
        // The summary is queried before the row is inserted, so the new box goes on top of fresh
        // data. Text and weight are the copies taken before the label record was moved.
        BuscaResumoProducao(UsuarioBanco(), numero(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP"))));
        ui.grdResumo->insertRow(0);
        ui.grdResumo->setItem(0, 0, new QTableWidgetItem(numeroCaixa));
        ui.grdResumo->setItem(0, 1, new QTableWidgetItem(FormatFloat(QStringLiteral("###,###,###,##0.000"), pesoLiquido)));
        ajustaColunasResumo();
    } catch (const std::exception &) {
        validou = false;
    }
}

void TF_ImpressaoEtiquetas::preparaDataSetsEtiqueta()
{
    // Created once and reused, as each label record points to these objects. Both are made
    // together, so testing one is enough, and the station owns them as their parent.
    if (dsResumo)
        return;
    dsResumo = new TDadosEstacao(Q_Resumo, [this] { BuscaResumoProducao(UsuarioBanco(), OrdemSelecionada()); }, this);
    dsSaldoProducao = new TDadosEstacao(Q_SaldoProducao, [this] { atualizaListaProdutos(); }, this);
}

bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const QString &codigo_produto)
{
    // The product decides first: if it prints no label, the process is not consulted. With no
    // process panel, or no process row found, the label is printed; otherwise the process flag
    // decides.
    if (!ImprimeEtiquetaProducao(codigo_produto.trimmed()))
        return false;
    if (!processoVisivel())
        return true;
    abreProcessoLogin();
    if (Q_Processo.Vazio())
        return true;
    return numero(Q_Processo.Campo(QStringLiteral("IMPRIMIR_ETIQUETA"))) == 1;
}

double TF_ImpressaoEtiquetas::buscaLayoutImpressao()
{
    // A layout chosen at the station overrides the others. Otherwise the layout of the order is
    // tried before that of the product.
    if (!modo.layout_padrao)
        return modo.layout_impressao;
    Q_Layout_Ordem.Fechar();
    Q_Layout.Fechar();
    const QString produto = Q_DetalhesProduto.Campo(QStringLiteral("codigo_produto")).toString();
    AbreLayoutOrdem(Q_Layout_Ordem, produto, Q_DetalhesProduto.Campo(QStringLiteral("id_tabela_pcp")));
    if (!Q_Layout_Ordem.Vazio())
        return numero(Q_Layout_Ordem.Campo(QStringLiteral("ID_LAYOUT_EXP")));

    AbreLayoutMaterial(Q_Layout, produto);
    // An inactive layout brings up a message but does not stop the issue; its id is still returned
    // below.
    if (!Q_Layout.Vazio() && numero(Q_Layout.Campo(QStringLiteral("Ativo"))) == 0)
        mensagemEstacao(QStringLiteral("Layout (") + Q_Layout.Campo(QStringLiteral("id_Layout_exp")).toString()
                            + QStringLiteral(") encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir "
                                             "com a copia!"),
                        12, false, TF_ImpressaoEtiquetasMensagem::Vermelho);
    return numero(Q_Layout.Campo(QStringLiteral("ID_LAYOUT_EXP")));
}

double TF_ImpressaoEtiquetas::buscaLayoutImpressaoSecundario()
{
    AbreLayoutSecundario(Q_Layout_Secundario, Q_DetalhesProduto.Campo(QStringLiteral("codigo_produto")).toString(),
                         Q_DetalhesProduto.Campo(QStringLiteral("id_tabela_pcp")));
    // Unlike the main layout, an inactive secondary one is passed over without a message, and 0
    // stands for none.
    if (Q_Layout_Secundario.Vazio() || numero(Q_Layout_Secundario.Campo(QStringLiteral("ativo"))) != 1)
        return 0;
    return numero(Q_Layout_Secundario.Campo(QStringLiteral("id_layout_exp_secundario")));
}

// The internal labels read for this box go with its label run, and the
// station's list is empty for the next box at once: labels read while the
// run goes on belong to the next box. The run's copy lives until the run
// ends, even when the station closes first.
TEtiquetasLidas *TF_ImpressaoEtiquetas::separaEtiquetasLidas()
{
    if (!qEtq.Active())
        return nullptr;
    // Has no parent, so the station's end does not delete it; the handler connected in
    // ImprimeEtiqueta frees it when the run finishes.
    auto *daCaixa = new TEtiquetasLidas;
    for (int i = 0; i < qEtq.Count(); ++i)
        daCaixa->Append(qEtq.Item(i));
    // Open() starts the list afresh, so it has to follow the copying.
    qEtq.Open();
    return daCaixa;
}

// The internal labels of a box the run refused come back to the station,
// ahead of those read meanwhile: the operator weighs that box again.
void TF_ImpressaoEtiquetas::devolveEtiquetasLidas(const TEtiquetasLidas &daCaixa)
{
    // The newer readings are set aside first, because Open() below empties the list they are in.
    QList<TEtiquetasLidas::Linha> lidasDepois;
    for (int i = 0; i < qEtq.Count(); ++i)
        lidasDepois << qEtq.Item(i);
    qEtq.Open();
    for (int i = 0; i < daCaixa.Count(); ++i)
        qEtq.Append(daCaixa.Item(i));
    // A label read again in the meantime is not added twice: with A and B returned and B and C
    // read since, the list becomes A, B, C.
    for (const TEtiquetasLidas::Linha &linha : std::as_const(lidasDepois))
        if (!qEtq.Contem(linha.CODBAR_ETIQUETA))
            qEtq.Append(linha);
}
