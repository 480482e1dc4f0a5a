// Production recording: the entry lot of a box and its dependants, the
// second-copy and slaughter-record marks, and the undo of a label.

#include "U_GeraEtiquetaProducao.h"

#include "CaixaPendente.h"
#include "FormatoNumero.h"
#include "ValoresEtiqueta.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/Transacao.h"
#include "entry/U_KORVA.h"

namespace {


// A number whose 0 means "none".
void bindNumeroOuNulo(TQuery &q, const QString &nome, double valor)
{
    // Where 0 means "none", the column gets null so that it does not hold a 0 that looks like an
    // id or a weight.
    if (valor == 0)
        q.bindNull(nome);
    else
        q.bindFloat(nome, valor);
}


QString textoErro(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

QString TGeraEtiquetaTesteira::MensagemFalhaGravacao(const QString &erro)
{
    return QStringLiteral("Problemas ao gerar Etiqueta Testeira! ") + u'\n' + erro;
}

// The host keeps the reason of the undo as the operator read it.
void TGeraEtiquetaTesteira::FalhaGravacao(const QString &codigo, const QString &erro)
{
    // Stops the later steps: GerarLoteEntrada and AtualizarLoteAbate return at once when this is
    // false.
    validouEtq = false;
    const QString mensagem = MensagemFalhaGravacao(erro);
    Mensagem(mensagem, 12);
    // The code goes in front of the text shown to the operator, as in "05-Problemas ao gerar
    // Etiqueta Testeira! ...". If the undo itself fails, its EFalhaCancelamento leaves from here
    // in place of the EAbort.
    CancelarEtiqueta(codigo + mensagem);
    // The operator has already seen the message, so what goes up is an abort that carries no
    // further text.
    throw EAbort();
}

// Records the box in order: lot id, the lot row (with its pallet when one is chosen), the links
// from internal labels and, if asked, the automatic production row. Errors derived from
// std::exception, other than EAbort, go to FalhaGravacao, which undoes the lot and aborts the
// label.
void TGeraEtiquetaTesteira::GerarLoteEntrada()
{
    if (!validouEtq)
        return;
    // The lot of an earlier label of the run is never this label's to undo.
    etiqueta.idLoteEntradaGerado = QVariant();
    try {
        // Taken before the insert, so that the undo knows which lot to delete whichever later step
        // fails. If the insert was the failure, the delete simply finds no row.
        etiqueta.idLoteEntradaGerado = ProximoSequencial(QStringLiteral("korva_pcp.sq_lote_entrada"));
        if (etiqueta.palletDaCaixa) {
            // Workstations sharing a pallet record their boxes one at a
            // time: the pallet is chosen and the box put on it in one
            // transaction.
            TTransacao transacao(Data_Base());
            // The callback receives the current pallet and returns the one to use. It must run
            // before the insert, which binds idPallet.
            etiqueta.idPallet = etiqueta.palletDaCaixa(etiqueta.idPallet);
            InserirLoteEntrada();
            transacao.commit();
        } else {
            InserirLoteEntrada();
        }
        // Needs the lot row to exist. It runs after the pallet's transaction has been committed,
        // so a failure from here on is made good by deleting the lot, not by a rollback.
        VincularEtiquetasInternas();
        if (etiqueta.geraProducaoAutomatica)
            InserirProducaoAutomatica();
    } catch (const EAbort &) {
        // An abort goes up as it is, without a message or an undo from here.
        throw;
    } catch (const std::exception &e) {
        FalhaGravacao(QStringLiteral("05-"), textoErro(e));
    }
}

void TGeraEtiquetaTesteira::InserirLoteEntrada()
{
    const TEtiqueta &e = etiqueta;
    TQuery q;
    // The production, expiry and printing dates are truncated to the day in the statement; the
    // slaughter and freezing dates are stored as they are bound.
    q.SQL = {
        QStringLiteral("insert /*PRG# 4902*/ into korva_pcp.lote_entrada"),
        QStringLiteral("  (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,"),
        QStringLiteral("   especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem, tara_total,"),
        QStringLiteral("   reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma,"),
        QStringLiteral("   id_item_tabela_pcp, data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo,"),
        QStringLiteral("   codigo_sif, id_local_producao, id_linha_producao, id_ordem_venda, id_pallet, nome_terminal,"),
        QStringLiteral("   peso_padrao_real, ID_PROCESSO, AGRUPARPROCESSO, UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA,"),
        QStringLiteral("   ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA, PESO_RECIPIENTE, ID_RECEPCAO_ORIGEM,"),
        QStringLiteral("   ID_RASTREIO_ORIGEM, ETIQUETA_PENDENTE)"),
        QStringLiteral("values"),
        QStringLiteral("  (:id_lote_entrada, :numero_caixa, trunc(:data_producao), :sequencial_produto, :peso,"),
        QStringLiteral("   :tipo_movimento, :especie_movimento, :id_parametro_lote, trunc(:data_validade), :quantidade,"),
        QStringLiteral("   :tipo_embalagem, :tara_total, :reimpressao, :producao, :reprocessamento, :tara_embalagem,"),
        QStringLiteral("   :tara_caixa, :id_tabela_pcp, :id_idioma, :id_item_tabela_pcp, trunc(:data_impressa ),"),
        QStringLiteral("   :data_abate, :id_lote_anterior, :data_congelamento, :sexo, :codigo_sif, :id_local_producao,"),
        QStringLiteral("   :id_linha_producao, :id_ordem_venda, :id_pallet, :nome_terminal, :peso_padrao_real,"),
        QStringLiteral("   :ID_PROCESSO, :AGRUPARPROCESSO, :UTILIZA_PROCESSO_PRODUCAO, :QTDE_VARA,"),
        QStringLiteral("   :ID_RECIPIENTE_INDUSTRIAL, :TARA_TOTAL_VARA, :PESO_RECIPIENTE, :ID_RECEPCAO_ORIGEM,"),
        QStringLiteral("   :ID_RASTREIO_ORIGEM, :ETIQUETA_PENDENTE)")};
    // The id drawn by GerarLoteEntrada, not one made by the statement, so the later steps can
    // refer to the same lot.
    bindNumero(q, QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado);
    q.bindText(QStringLiteral("numero_caixa"), e.numeroCaixa);
    q.bindDate(QStringLiteral("data_producao"), e.dataProducao);
    q.bindFloat(QStringLiteral("sequencial_produto"), e.sequencialProduto);
    q.bindFloat(QStringLiteral("peso"), e.pesoLiquido);
    q.bindFloat(QStringLiteral("tipo_movimento"), e.tipoMovimento);
    q.bindText(QStringLiteral("especie_movimento"), e.especieMovimento);
    q.bindFloat(QStringLiteral("id_parametro_lote"), e.idParametroLote);
    q.bindDate(QStringLiteral("data_validade"), e.dataValidade);
    q.bindInteger(QStringLiteral("quantidade"), e.qtdPC);
    bindNumero(q, QStringLiteral("tipo_embalagem"), e.tipoEmbalagem);
    q.bindFloat(QStringLiteral("tara_total"), e.tara);
    q.bindInteger(QStringLiteral("reimpressao"), e.reimpressao);
    q.bindInteger(QStringLiteral("producao"), e.producao);
    q.bindInteger(QStringLiteral("reprocessamento"), e.reprocessamento);
    q.bindFloat(QStringLiteral("tara_embalagem"), e.taraEmbalagem);
    q.bindFloat(QStringLiteral("tara_caixa"), e.taraCaixa);
    bindNumero(q, QStringLiteral("id_tabela_pcp"), e.idTabelaPcp);
    bindNumero(q, QStringLiteral("id_idioma"), e.idIdioma);
    bindNumero(q, QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp);
    q.bindDate(QStringLiteral("data_impressa"), e.dataImpressa);
    bindData(q, QStringLiteral("data_abate"), e.dataAbate);
    bindNumero(q, QStringLiteral("id_lote_anterior"), e.idLoteAnteriorRep);
    bindData(q, QStringLiteral("data_congelamento"), e.dataCongelamento);
    q.bindText(QStringLiteral("sexo"), vazio(e.sexo) ? QString() : e.sexo.toString());
    q.bindText(QStringLiteral("codigo_sif"), e.codigoSif);
    bindNumero(q, QStringLiteral("id_local_producao"), e.idLocalProducao);
    q.bindFloat(QStringLiteral("id_linha_producao"), e.idLinhaProducao);
    bindNumero(q, QStringLiteral("id_ordem_venda"), e.idOrdemVenda);
    bindNumero(q, QStringLiteral("id_pallet"), e.idPallet);
    q.bindText(QStringLiteral("nome_terminal"), e.nomeTerminal);
    // A standard weight of 0 is stored as null, unlike the tares and QTDE_VARA, where 0 is a real
    // value.
    bindNumeroOuNulo(q, QStringLiteral("peso_padrao_real"), e.pesoPadraoReal);
    bindNumeroOuNulo(q, QStringLiteral("ID_PROCESSO"), e.idProcesso);
    q.bindText(QStringLiteral("AGRUPARPROCESSO"), e.agruparProcesso);
    q.bindFloat(QStringLiteral("UTILIZA_PROCESSO_PRODUCAO"), e.utilizaProcessoProducao ? 1 : 0);
    q.bindFloat(QStringLiteral("QTDE_VARA"), e.qtdeVara);
    bindNumeroOuNulo(q, QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), e.idRecipienteIndustrial);
    q.bindFloat(QStringLiteral("TARA_TOTAL_VARA"), e.taraTotalVara);
    q.bindFloat(QStringLiteral("PESO_RECIPIENTE"), e.pesoRecipiente);
    // The origin ids may be empty as well as 0; both end as null.
    bindNumeroOuNulo(q, QStringLiteral("ID_RECEPCAO_ORIGEM"), vazio(e.idRecepcaoOrigem) ? 0 : e.idRecepcaoOrigem.toDouble());
    bindNumeroOuNulo(q, QStringLiteral("ID_RASTREIO_ORIGEM"), vazio(e.idRastreioOrigem) ? 0 : e.idRastreioOrigem.toDouble());
    // A box to be labelled is recorded waiting for its label, in the same
    // statement: a box whose label never arrives (the process ended, the
    // printer stopped) is known by its mark.
    bindNumeroOuNulo(q, QStringLiteral("ETIQUETA_PENDENTE"), e.imprimeTesteira ? 1 : 0);
    // A box without a front label gets a null mark, so CaixasPendentes does not list it.
    q.ExecSQL();
}

// The internal labels read for the box point to its lot. Their ids are
// taken from the station's dataset on the user-interface thread.
void TGeraEtiquetaTesteira::VincularEtiquetasInternas()
{
    // Filled on the user-interface thread and used after Sincronizar returns, so the updates do
    // not run inside that call.
    QList<QVariant> ids;
    bool aberto = false;
    Sincronizar([&] {
        TDataSetEstacao *internas = etiqueta.Q_EtiquetaInterna;
        // Leaves only the lambda; aberto stays false and the whole method then ends below. An open
        // dataset without rows goes on and is still refreshed.
        if (!internas || !internas->Active())
            return;
        aberto = true;
        for (internas->First(); !internas->Eof(); internas->Next())
            ids << internas->FieldByName(QStringLiteral("ID"));
    });
    if (!aberto)
        return;
    // One update per label. An error here reaches GerarLoteEntrada, which undoes the lot.
    for (const QVariant &id : std::as_const(ids)) {
        TQuery q;
        q.setSql(QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = :id_lote_entrada "
                                "WHERE ID_ETIQUETA_INTERNA = :ID_ETIQUETA_INTERNA"));
        bindNumero(q, QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntradaGerado);
        bindNumero(q, QStringLiteral("ID_ETIQUETA_INTERNA"), id);
        q.ExecSQL();
    }
    // Reopening makes the dataset read its rows again after the links were written. The pointer is
    // fetched and tested anew because this is a separate call on the other thread.
    Sincronizar([&] {
        if (TDataSetEstacao *internas = etiqueta.Q_EtiquetaInterna) {
            internas->Close();
            internas->Open();
        }
    });
}

// Adds the automatic production row that ties the pre-label to the lot. It relies on
// idLoteEntradaGerado being set, and its errors are handled by GerarLoteEntrada like those of the
// lot itself.
void TGeraEtiquetaTesteira::InserirProducaoAutomatica()
{
    const TEtiqueta &e = etiqueta;
    TQuery seq;
    seq.setSql(QStringLiteral("select korva_pcp.sq_producao_automatica.nextval id_producao_automatica from dual"));
    seq.Open();
    const double id = seq.AsFloat(QStringLiteral("id_producao_automatica"));
    seq.Close();

    // A reading of "123" with 5 pieces and 12.5 kg gives "123%05%12500g". The count is padded to
    // two digits but not cut, so 150 pieces write "150".
    const QString plc = e.PreEtiquetasLeitura + u'%' + FormatFloat(QStringLiteral("00"), e.PreEtiquetaQtdePecas) + u'%'
        + FloatToStr(e.pesoLiquido * 1000) + u'g';
    TQuery q;
    q.SQL = {QStringLiteral("insert /*PRG# 4902*/ into korva_pcp.producao_automatica"),
             QStringLiteral("  (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada,"),
             QStringLiteral("   data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro,"),
             QStringLiteral("   id_tabela_pcp, origem_automatica)"),
             QStringLiteral("values"),
             QStringLiteral("  (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada,"),
             QStringLiteral("   :data_producao, sysdate, user, :string_plc, :mensagem_erro, :id_tabela_pcp, 0)")};
    q.bindFloat(QStringLiteral("id_producao_automatica"), id);
    q.bindFloat(QStringLiteral("id_linha_producao"), e.idLinhaProducao);
    q.bindFloat(QStringLiteral("id_pre_etiqueta"), e.PreEtiquetaID);
    bindNumero(q, QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado);
    // The day alone is stored; the time of the recording goes to data_criacao through sysdate.
    q.bindDate(QStringLiteral("data_producao"), e.dataProducao.date());
    q.bindText(QStringLiteral("string_plc"), plc);
    // This column carries a text on success too, so a filled mensagem_erro does not by itself mean
    // an error.
    q.bindText(QStringLiteral("mensagem_erro"), QStringLiteral("Gerado Lote Entrada (Saída de Produção)"));
    bindNumero(q, QStringLiteral("id_tabela_pcp"), e.idTabelaPcp);
    q.ExecSQL();
}

void TGeraEtiquetaTesteira::AtualizarLoteAbate()
{
    // Nothing is written for a label that already failed or a run without slaughter lots.
    if (!validouEtq || !etiqueta.listaLoteAbate)
        return;
    // The shares are written once: later labels of the run write none.
    const std::unique_ptr<TListaLoteAbate> lista = std::move(etiqueta.listaLoteAbate);
    // Each share is committed on its own, so when a later one fails the earlier ones are already
    // stored. The failure then undoes the whole lot with code "06-".
    try {
        for (const TLoteAbate &lote : std::as_const(*lista))
            GravarLoteAbate(lote);
    } catch (const std::exception &e) {
        FalhaGravacao(QStringLiteral("06-"), textoErro(e));
    }
}

// One share: added to the lot's row for that slaughter lot, or a new row.
void TGeraEtiquetaTesteira::GravarLoteAbate(const TLoteAbate &lote)
{
    // The update and the insert that may follow it form one transaction per share.
    TTransacao transacao(Data_Base());
    // Drawn before it is known whether a new row is needed; when the update finds a row, the
    // number goes unused and the sequence has a gap.
    const double id = ProximoSequencial(QStringLiteral("KORVA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"));
    TQuery soma;
    soma.SQL = {QStringLiteral("update /*PRG# 4902*/ korva_pcp.lote_entrada_lote_abate"),
                QStringLiteral("   set quantidade_peca = quantidade_peca + :quantidade_peca"),
                QStringLiteral(" where id_lote_entrada = :id_lote_entrada"),
                QStringLiteral("   and id_lote_abate = :id_lote_abate")};
    bindNumero(soma, QStringLiteral("quantidade_peca"), lote.quantidadePeca);
    bindNumero(soma, QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntradaGerado);
    bindNumero(soma, QStringLiteral("id_lote_abate"), lote.idLoteAbate);
    soma.ExecSQL();
    // No row yet for this pair of lots. If the list names the same slaughter lot twice with 3 and
    // 2 pieces, the first share inserts 3 and the second raises it to 5.
    if (soma.RowsAffected() == 0) {
        TQuery novo;
        novo.SQL = {QStringLiteral("insert /*PRG# 4902*/ into korva_pcp.lote_entrada_lote_abate"),
                    QStringLiteral("  (quantidade_peca, id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate)"),
                    QStringLiteral("values (:quantidade_peca, :id_lote_entrada_lote_abate, :id_lote_entrada, :id_lote_abate)")};
        bindNumero(novo, QStringLiteral("quantidade_peca"), lote.quantidadePeca);
        novo.bindFloat(QStringLiteral("id_lote_entrada_lote_abate"), id);
        bindNumero(novo, QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntradaGerado);
        bindNumero(novo, QStringLiteral("id_lote_abate"), lote.idLoteAbate);
        novo.ExecSQL();
    }
    transacao.commit();
}

// Reports a failure by returning false, with the text kept in erroPrateleira, instead of aborting
// as the other recording steps do. The label has been undone with code "01-" by then. An
// EFalhaCancelamento from that undo still goes up as an exception.
bool TGeraEtiquetaTesteira::AtualizarPrateleira()
{
    try {
        OcuparPrateleira();
        return true;
    } catch (const std::exception &e) {
        erroPrateleira = textoErro(e);
        CancelarEtiqueta(QStringLiteral("01-") + erroPrateleira);
        return false;
    }
}

// Puts the box in a free slot of its kind of shelves. The choice and the
// slot's filling are one write transaction, so two workstations never take
// the same slot.
void TGeraEtiquetaTesteira::OcuparPrateleira()
{
    // The condition that picks the shelves: "P" takes those assigned to the box's product, "A"
    // those without a product. For another type the method returns without a slot, and
    // AtualizarPrateleira counts that as success.
    QString daEspecie;
    if (etiqueta.tipoPrateleira == QLatin1String("P"))
        daEspecie = QStringLiteral("%1.sequencial_produto = :sequencial_produto");
    else if (etiqueta.tipoPrateleira == QLatin1String("A"))
        daEspecie = QStringLiteral("%1.sequencial_produto is null");
    else
        return;
    // The same condition is needed under two aliases, p in the outer query and p2 in its
    // subqueries.
    const QString p = daEspecie.arg(QStringLiteral("p"));
    const QString p2 = daEspecie.arg(QStringLiteral("p2"));
    // The "A" condition has no product parameter, so there is nothing to bind for it.
    auto bindProduto = [&](TQuery &q) {
        if (etiqueta.tipoPrateleira == QLatin1String("P"))
            q.bindFloat(QStringLiteral("sequencial_produto"), etiqueta.sequencialProduto);
    };

    // Opened before the first read, so that the search for a slot and its filling belong together.
    TTransacao transacao(Data_Base());

    // A shelf is full when its last slot holds a box.
    TQuery cheia;
    // The last slot is the one with the highest id among those of a shelf number. Empty slots
    // before it do not matter: a box in the last one is enough to count the shelf as full.
    cheia.SQL = {QStringLiteral("select count(1) cheias from korva_pcp.item_prateleira ip"),
                 QStringLiteral(" where ip.id_lote_entrada is not null"),
                 QStringLiteral("   and ip.id_item_prateleira in (select max(i.id_item_prateleira)"),
                 QStringLiteral("         from korva_pcp.item_prateleira i"),
                 QStringLiteral("         join korva_pcp.prateleira p on p.id_prateleira = i.id_prateleira"),
                 QStringLiteral("        where ") + p,
                 QStringLiteral("        group by p.numero_prateleira)")};
    bindProduto(cheia);
    cheia.Open();
    const bool temCheia = cheia.AsInteger(QStringLiteral("cheias")) > 0;
    cheia.Close();

    TQuery livre;
    livre.SQL = {QStringLiteral("select i.id_item_prateleira from korva_pcp.item_prateleira i"),
                 QStringLiteral("  join korva_pcp.prateleira p on p.id_prateleira = i.id_prateleira")};
    // One full shelf of the kind changes the search for all of them. Before that, boxes go to the
    // position after the highest occupied one: with 4 as the highest, position 5 is sought, and
    // with no box at all nvl gives 0 + 1 = 1. Afterwards gaps are filled: a shelf with positions 2
    // and 6 free offers 2.
    if (temCheia) {
        // The lowest free position of each shelf number.
        livre.SQL << QStringLiteral("  join (select p2.numero_prateleira, min(i2.ordem) ordem")
                  << QStringLiteral("          from korva_pcp.item_prateleira i2")
                  << QStringLiteral("          join korva_pcp.prateleira p2 on p2.id_prateleira = i2.id_prateleira")
                  << QStringLiteral("         where ") + p2 + QStringLiteral(" and i2.id_lote_entrada is null")
                  << QStringLiteral("         group by p2.numero_prateleira) livre")
                  << QStringLiteral("    on livre.numero_prateleira = p.numero_prateleira and livre.ordem = i.ordem")
                  << QStringLiteral(" where ") + p + QStringLiteral(" and i.id_lote_entrada is null");
    } else {
        // The position after the highest occupied one of all shelves.
        livre.SQL << QStringLiteral(" where ") + p + QStringLiteral(" and i.id_lote_entrada is null")
                  << QStringLiteral("   and i.ordem = (select nvl(max(i2.ordem), 0) + 1 from korva_pcp.item_prateleira i2")
                  << QStringLiteral("         join korva_pcp.prateleira p2 on p2.id_prateleira = i2.id_prateleira")
                  << QStringLiteral("        where ") + p2 + QStringLiteral(" and i2.id_lote_entrada is not null)");
    }
    // Several shelves may offer a slot; the first by corridor and then by shelf number is taken,
    // as just one row is read.
    livre.SQL << QStringLiteral(" order by p.corredor, p.numero_prateleira, i.id_item_prateleira");
    bindProduto(livre);
    livre.Open();
    // When no slot is free the box stays without one, and no error is raised.
    if (!livre.Eof()) {
        // The box is this label's lot; a box recorded before is found by
        // its number.
        TQuery ocupa;
        ocupa.SQL = {QStringLiteral("update /*PRG# 4902*/ korva_pcp.item_prateleira"),
                     QStringLiteral("   set id_lote_entrada = nvl(:id_lote_entrada, (select max(l.id_lote_entrada)"),
                     QStringLiteral("         from korva_pcp.lote_entrada l where l.numero_caixa = :numero_caixa))"),
                     QStringLiteral(" where id_item_prateleira = :id_item_prateleira")};
        // Null when this run recorded no lot; nvl then takes the newest lot with the same box
        // number.
        bindNumero(ocupa, QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntradaGerado);
        ocupa.bindText(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa);
        ocupa.bindFloat(QStringLiteral("id_item_prateleira"), livre.AsFloat(QStringLiteral("id_item_prateleira")));
        // Closed once the slot's id has been read from it and bound above.
        livre.Close();
        ocupa.ExecSQL();
    }
    livre.Close();
    transacao.commit();
}

// Undoes what the run recorded for this label: frees the slot and deletes the lot, each only if
// the run's settings asked for it. The failure handlers of this class call it with a reason that
// starts with a code.
void TGeraEtiquetaTesteira::CancelarEtiqueta(const QString &motivo)
{
    // A second call after a successful undo does nothing, so the cancellation is not recorded
    // twice.
    if (etiquetaCancelada)
        return;
    try {
        // Before the delete, while the slot can still be found by the lot's id and so that it is
        // not left pointing to a deleted lot.
        if (etiqueta.atualizaPrateleira)
            LiberarPrateleira(etiqueta.idLoteEntradaGerado);
        if (etiqueta.geraLoteEntrada)
            CancelarLoteEntrada(etiqueta.idLoteEntradaGerado, motivo);
    } catch (const std::exception &erro) {
        // A type of its own, so a caller can tell a box that is still recorded from a label that
        // was properly undone. etiquetaCancelada stays false, and a later call tries again.
        throw EFalhaCancelamento(QStringLiteral("Problemas ao cancelar a Etiqueta ") + etiqueta.numeroCaixa
                                 + QStringLiteral("! A caixa continua gravada sem etiqueta.") + u'\n'
                                 + QString::fromUtf8(erro.what()));
    }
    // Every statement above committed as it ran.
    etiquetaCancelada = true;
}

void TGeraEtiquetaTesteira::LiberarEtiquetaPendente()
{
    // The lot this run recorded, else the one whose label it printed again.
    QVariant lote = etiqueta.idLoteEntradaGerado;
    // Without a lot of its own the run printed an existing one: idLoteReimpresso when filled, else
    // idLoteEntrada. With the first empty and the second 700, lot 700 is released.
    if (!etiqueta.geraLoteEntrada)
        lote = vazio(etiqueta.idLoteReimpresso) ? etiqueta.idLoteEntrada : etiqueta.idLoteReimpresso;
    // No lot is known, so there is no mark to clear.
    if (vazio(lote))
        return;
    TQuery q;
    // Asks for the mark, so a lot that is not waiting is not written to. DesfazerCaixaPendente
    // tests the same mark, and whichever statement comes first decides whether the box stays.
    q.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.lote_entrada set etiqueta_pendente = null "
                            "where id_lote_entrada = :id_lote_entrada and etiqueta_pendente = 1"));
    bindNumero(q, QStringLiteral("id_lote_entrada"), lote);
    q.ExecSQL();
}

void TGeraEtiquetaTesteira::MarcarRegistroAbate()
{
    // Badges match on their first four characters, within the same slaughter date and company:
    // "12345" and "12349" mark the same records.
    const QString doCracha = QStringLiteral(" WHERE SUBSTR(CRACHA,1,4) = SUBSTR(:CRACHA,1,4)"
                                            "   AND DATA_ABATE = :DATA_ABATE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Runs one update with the three shared parameters and returns the number of rows it changed.
    auto executa = [&](const QString &sql) {
        TQuery q;
        q.setSql(sql);
        q.bindText(QStringLiteral("CRACHA"), etiqueta.cracha);
        bindData(q, QStringLiteral("DATA_ABATE"), etiqueta.dataAbate);
        bindNumero(q, QStringLiteral("CODIGO_EMPRESA"), etiqueta.codigoEmpresa);
        q.ExecSQL();
        return q.RowsAffected();
    };
    const QString imprimiu = QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PEC.REGISTRO_ABATE SET IMPRIMIU = 1") + doCracha;
    if (etiqueta.seta2ViaImpressa) {
        // Only records already printed can become a second copy. When there are none, this is in
        // fact the first print, and the plain mark is set instead.
        const int segundaVia = executa(QStringLiteral("UPDATE /*PRG# 4902*/ KORVA_PEC.REGISTRO_ABATE"
                                                      "   SET SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = TRIM(USER)")
                                       + doCracha + QStringLiteral(" AND NVL(IMPRIMIU,0) = 1"));
        if (segundaVia == 0)
            executa(imprimiu);
    } else {
        executa(imprimiu);
    }
}

// Marks the box as a second copy and adds a history row with the reason and the workstation. The
// mark goes by box number and the history by lot id, so both must be set in etiqueta beforehand.
void TGeraEtiquetaTesteira::MarcarSegundaVia()
{
    TQuery marca;
    // Reaches every lot that carries this box number.
    marca.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.lote_entrada set segunda_via = 1 "
                                "where numero_caixa = :numero_caixa"));
    marca.bindText(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa);
    marca.ExecSQL();

    TQuery via;
    via.setSql(QStringLiteral("INSERT /*PRG# 4902*/ INTO KORVA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, "
                              "ESTACAO) VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)"));
    // An id that is not filled would convert to 0 here, so the lot and the reason are expected to
    // be known by now.
    via.bindFloat(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
    via.bindFloat(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), etiqueta.idMotivoSegundaVia.toDouble());
    via.bindText(QStringLiteral("ESTACAO"), etiqueta.nomeTerminal);
    via.ExecSQL();
}

// Takes back the mark that MarcarSegundaVia set on the lots of this box number. The history row in
// SEGUNDA_VIA is left as it is.
void TGeraEtiquetaTesteira::DesmarcarSegundaVia()
{
    TQuery q;
    q.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.lote_entrada set segunda_via = 0 "
                            "where numero_caixa = :numero_caixa"));
    q.bindText(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa);
    q.ExecSQL();
}
