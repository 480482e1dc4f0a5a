// The checks a weighing passes before it is recorded: the production order
// and its item, the product, pieces, weights, dates, yield rules and the
// traceability balances. The first refusal clears validouEtq and tells the
// operator why.

#include "U_GeraEtiquetaProducao.h"

#include "FormatoNumero.h"
#include "ValoresEtiqueta.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {


// An unset value becomes an empty text instead of 0, so a missing id is not looked up or shown as
// id zero.
QString numero(const QVariant &valor) { return vazio(valor) ? QString() : FloatToStr(valor.toDouble()); }

// A date as the operator reads it; an unset date is day zero of the
// calendar the host counts from.
QDate dia(const QDateTime &data) { return data.isValid() ? data.date() : QDate(1899, 12, 30); }
QString dataCurta(const QDate &data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// A look-up whose failure counts as "not found".
bool existe(const QString &tabela, const QString &coluna, const QString &chave, const QString &condicao,
            const QVariant &valor)
{
    // The look-up counts as found only when it returns a non-empty value. A query error ends in
    // false, which the callers turn into their refusal message.
    try {
        return !vazio(BuscaValor(tabela, coluna, chave, condicao, valor));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// Turns a box down with a message: clears the flag, then shows the text in the given font size. It
// does not stop the caller, so the checks test validouEtq before going on.
void TGeraEtiquetaTesteira::Recusar(const QString &texto, int tamanhoFonte)
{
    validouEtq = false;
    Mensagem(texto, tamanhoFonte);
}

// Runs the checks in order and leaves the verdict in validouEtq. None of the checks here sets the
// flag to true, so it must already be true on entry, or the guarded checks are skipped. The guards
// also spare the operator a row of further messages once a box has been refused.
void TGeraEtiquetaTesteira::ValidarEtiqueta()
{
    const TEtiqueta &e = etiqueta;
    // Read once from the server, so both date checks use the same instant and do not depend on the
    // workstation clock.
    const QDateTime servidor = DataHoraServidor();

    if (e.validaPcPrdRastreabilidade)
        ValidarPecasRastreabilidade();

    // In this block, lines with origin T are checked only for the factory code of the barcode; all
    // others go through order, lot, item, language and weight range.
    if (e.origemProcessoLinha == QLatin1String("T")) {
        if (validouEtq && e.imprimeCodigoFabricaCodBar && e.codigoFabricaCodBar.isEmpty())
            Recusar(QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                                   "Linha código => ")
                        + FloatToStr(e.idLinhaProducao),
                    20);
    } else {
        ValidarOrdemELote();
        if (validouEtq)
            ValidarSituacaoItem();
        if (validouEtq && e.OrdemProducaoGenerica)
            ValidarQuantidadeItem();
        if (validouEtq && e.validaIdiomaProduto)
            ValidarIdioma();
        if (validouEtq && e.validaPesoMinimoMaximo)
            ValidarFaixaPeso();
    }

    if (validouEtq && e.validarDataValidade)
        ValidarDataProducao(servidor);
    if (validouEtq)
        ValidarDataValidade(servidor);
    if (validouEtq && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D"))
        ValidarOrdemIniciada();
    // Same condition as the check above plus `producao` equal to 1, so a box that was refused for
    // an order not started does not get here.
    if (validouEtq && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D") && e.producao == 1)
        ValidarParametroRendimento();
    if (validouEtq && !vazio(e.idRastreioOrigem))
        ValidarSaldoRastreio();
    // A return label needs a started order whatever its origin or yield setting; when the yield
    // condition above also held, the same query runs again.
    if (validouEtq && e.etiquetaRetornoMateriaPrima)
        ValidarOrdemIniciada();
    if (e.etiquetaRetornoMateriaPrima)
        ValidarSaldoRetorno();
}

// The pieces of the box against what the order's raw material still allows.
void TGeraEtiquetaTesteira::ValidarPecasRastreabilidade()
{
    const TEtiqueta &e = etiqueta;
    double restante = 0;
    try {
        TQuery q;
        // Remaining pieces are the heads times the item's factor, less the pieces already out.
        // With 100 heads and factor 2 the limit is 200. If 150 pieces of the product are out, 40
        // pieces of another product of the group with factor 4 count as 10 heads, that is 20
        // pieces here, and the two compositions take 5 each, so 200 - (150 + 20 + 5 + 5) leaves
        // 20. A factor of 0 on the other item leaves its pieces undivided, which avoids a division
        // by zero, and a missing one counts as 1.
        q.SQL = {
            QStringLiteral("SELECT /*PRG# 4902*/ ROUND(X.CABECAS * X.FATOR"),
            QStringLiteral("       - (X.SAIDA_PRODUTO + ROUND(X.SAIDA_GRUPO * X.FATOR, 2) + X.COMPOSICAO_GRUPO"),
            QStringLiteral("          + X.COMPOSICAO_PRODUTO), 2) QUANTIDADE_PC_RESTANTE"),
            QStringLiteral("  FROM (SELECT NVL(I.FATOR_RASTREABILIDADE_DESOSSA, 0) FATOR,"),
            // Heads that entered: deboning weighings of the order's deboning lines ...
            QStringLiteral("        NVL((SELECT COUNT(1) FROM KORVA_PEC.PESAGEM_DESOSSA PD"),
            QStringLiteral("               JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
            QStringLiteral("               JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OP.ID_LINHA_PRODUCAO"),
            QStringLiteral("              WHERE OP.ID_TABELA_PCP = I.ID_TABELA_PCP AND LP.TIPO_PROCESSO = 'D'), 0)"),
            // ... and carcasses slaughtered for the item on a slaughter line.
            QStringLiteral("      + NVL((SELECT COUNT(1) FROM KORVA_PEC.CARCACA_PESAGEM C"),
            QStringLiteral("               JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
            QStringLiteral("               JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"),
            QStringLiteral("               JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
            QStringLiteral("                                              AND R.SEQUENCIA = C.SEQUENCIA"),
            QStringLiteral("               JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
            QStringLiteral("               JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
            QStringLiteral("               JOIN KORVA_PEC.DESTINO_ABATE DA ON ((I.ID_ORDEM_VENDA IS NOT NULL AND"),
            QStringLiteral("                      DA.ID_DESTINO_ABATE = (SELECT OV.ID_DESTINO_ABATE FROM KORVA_VEN.ORDEM_VENDA OV"),
            QStringLiteral("                                              WHERE OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA))"),
            QStringLiteral("                   OR (I.ID_ORDEM_VENDA IS NULL AND DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'))"),
            QStringLiteral("              WHERE C.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP AND LP.TIPO_PROCESSO = 'M'"),
            QStringLiteral("                AND O.DATA_ABATE = T.DATA_PROGRAMACAO AND O.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
            QStringLiteral("                AND ((DA.MODELO_RASTREABILIDADE = 'N' AND R.RESULTADO_CLASSIFICACAO IN ('EX', 'NR'))"),
            QStringLiteral("                  OR (DA.MODELO_RASTREABILIDADE IN ('S','B') AND R.RESULTADO_CLASSIFICACAO = 'EX'))), 0)"),
            QStringLiteral("        CABECAS,"),
            // Pieces already out: the product itself ...
            QStringLiteral("        NVL((SELECT SUM(L.QUANTIDADE) FROM KORVA_PCP.LOTE_ENTRADA L"),
            QStringLiteral("              WHERE L.ID_TABELA_PCP = I.ID_TABELA_PCP"),
            QStringLiteral("                AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0) SAIDA_PRODUTO,"),
            // ... other products of its group, in their own item's pieces ...
            QStringLiteral("        NVL((SELECT SUM(CASE WHEN NVL(I2.FATOR_RASTREABILIDADE_DESOSSA, 1) = 0 THEN L.QUANTIDADE"),
            QStringLiteral("                             ELSE L.QUANTIDADE / NVL(I2.FATOR_RASTREABILIDADE_DESOSSA, 1) END)"),
            QStringLiteral("               FROM KORVA_PCP.LOTE_ENTRADA L"),
            QStringLiteral("               JOIN KORVA_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
            QStringLiteral("               LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I2 ON I2.ID_TABELA_PCP = L.ID_TABELA_PCP"),
            QStringLiteral("                     AND I2.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
            QStringLiteral("                     AND I2.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"),
            QStringLiteral("              WHERE L.ID_TABELA_PCP = I.ID_TABELA_PCP AND P2.ID_GRUPO = P.ID_GRUPO"),
            QStringLiteral("                AND P2.CODIGO_PRODUTO <> P.CODIGO_PRODUTO), 0) SAIDA_GRUPO,"),
            // ... and the compositions the product takes part in.
            QStringLiteral("        NVL((SELECT MAX(S.TOTAL) FROM (SELECT SUM(L.QUANTIDADE) TOTAL"),
            QStringLiteral("               FROM KORVA_PCP.LOTE_ENTRADA L"),
            QStringLiteral("               JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
            QStringLiteral("               JOIN KORVA_PCP.FAMILIA_COMPOSICAO_PRODUTO F ON F.ID_GRUPO = PR.ID_GRUPO"),
            QStringLiteral("              WHERE F.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND L.ID_TABELA_PCP = I.ID_TABELA_PCP"),
            QStringLiteral("              GROUP BY L.SEQUENCIAL_PRODUTO) S), 0) COMPOSICAO_GRUPO,"),
            QStringLiteral("        NVL((SELECT SUM(L.QUANTIDADE) FROM KORVA_PCP.LOTE_ENTRADA L"),
            QStringLiteral("               JOIN KORVA_PCP.FAMILIA_COMPOSICAO_PRODUTO F ON F.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
            QStringLiteral("              WHERE F.ID_GRUPO = P.ID_GRUPO AND L.ID_TABELA_PCP = I.ID_TABELA_PCP), 0) COMPOSICAO_PRODUTO"),
            QStringLiteral("          FROM KORVA_PCP.ITEM_TABELA_PCP I"),
            QStringLiteral("          JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
            QStringLiteral("         WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
            QStringLiteral("           AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO) X")};
        bindNumero(q, QStringLiteral("ID_ITEM_TABELA_PCP"), e.idItemTabelaPcp);
        q.bindText(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto);
        q.Open();
        restante = q.AsFloat(QStringLiteral("QUANTIDADE_PC_RESTANTE"));
    } catch (const std::exception &) {
        // Without a remaining quantity nothing can be compared, so the box is refused. The flag is
        // cleared directly, with no message from here.
        validouEtq = false;
        return;
    }
    auto recusa = [&](double quantidade) {
        Recusar(QStringLiteral("Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (")
                    + FloatToStr(quantidade) + QStringLiteral(") ultrapassou a quantidade restante possível(")
                    + FloatToStr(restante)
                    + QStringLiteral(") em Relação a Matéria Prima que Entrou na Produção!"),
                18);
    };
    // The limit itself is allowed: with 20 remaining, 20 pieces pass and 21 are refused. A return
    // label is measured by its number of labels first; when that fits, its pieces are compared as
    // well.
    if (e.etiquetaRetornoMateriaPrima && restante < e.qtdEtiquetas)
        recusa(e.qtdEtiquetas);
    else if (restante < e.qtdPC)
        recusa(e.qtdPC);
}

// Checks what the label itself must carry, from the order down to the limits per box. Each test
// needs the flag still set, so the operator sees at most one message from here, the first in this
// order.
void TGeraEtiquetaTesteira::ValidarOrdemELote()
{
    const TEtiqueta &e = etiqueta;
    // The look-up returns the same column it searches by, so a non-empty answer means that the row
    // exists. Both look-ups run before the first test, even if the box was refused earlier.
    const bool ordem = existe(QStringLiteral("KORVA_PCP.TABELA_PCP"), QStringLiteral("ID_TABELA_PCP"),
                              QStringLiteral("ID_TABELA_PCP"), QString(), numero(e.idTabelaPcp));
    const bool lote = existe(QStringLiteral("KORVA_PCP.PARAMETRO_LOTE"), QStringLiteral("Numero_Lote"),
                             QStringLiteral("Numero_Lote"), QString(), FloatToStr(e.numeroLote));
    if (validouEtq && !ordem)
        Recusar(QStringLiteral("Ordem de Produção não informada!\nÉ necessário Informar!"), 24);
    if (validouEtq && !lote)
        Recusar(QStringLiteral("Informe o Lote!"), 35);
    if (validouEtq && e.codigoProduto.trimmed().isEmpty())
        Recusar(QStringLiteral("Informe o Produto!"), 35);
    if (validouEtq && e.qtdPC == 0)
        Recusar(QStringLiteral("Informe a Quantidade de Peças!"), 35);
    if (validouEtq && e.validaTara && e.tara < 0)
        Recusar(QStringLiteral("Tara inválida, não pode ser negativa!"), 30);
    if (validouEtq && e.validaPeso && e.pesoLiquido == 0)
        Recusar(QStringLiteral("Peso inválido!\nPeso 0(zerado)!"), 30);
    // Both limits are part of the allowed range: with a minimum of 10 and a maximum of 20, boxes
    // of 10 and of 20 pieces pass, 9 and 21 do not.
    if (validouEtq && e.validaQtdMinima && e.qtdPC < e.qtdPcMinima)
        Recusar(QStringLiteral("Quantidade inferior à quantidade mínima exigida para cada caixa!\n( Mínimo: ")
                    + QString::number(e.qtdPcMinima) + QStringLiteral(" )"),
                20);
    if (validouEtq && e.validaQtdMaxima && e.qtdPC > e.qtdPcMaxima)
        Recusar(QStringLiteral("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: ")
                    + QString::number(e.qtdPcMaxima) + QStringLiteral(" )"),
                20);
}

// Refuses items that are paused (P), closed (C) or already have production entered by hand. The
// situation is tested before the manual quantity, so a closed item with manual production is
// reported as closed. No row for the item and product leaves the flag as it was.
void TGeraEtiquetaTesteira::ValidarSituacaoItem()
{
    const TEtiqueta &e = etiqueta;
    try {
        TQuery q;
        q.SQL = {QStringLiteral("select /*PRG# 4902*/ i.situacao, i.quantidade_produzida"),
                 QStringLiteral("  from korva_pcp.item_tabela_pcp i"),
                 QStringLiteral("  join korva_ven.produto p on p.sequencial_produto = i.sequencial_produto"),
                 QStringLiteral(" where i.id_item_tabela_pcp = :id_item_tabela_pcp"),
                 QStringLiteral("   and p.codigo_produto = :codigo_produto")};
        bindNumero(q, QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp);
        q.bindText(QStringLiteral("codigo_produto"), e.codigoProduto);
        q.Open();
        if (q.Eof())
            return;
        const QString situacao = q.AsString(QStringLiteral("situacao"));
        const double producaoManual = q.AsFloat(QStringLiteral("quantidade_produzida"));
        q.Close();
        if (situacao == QLatin1String("P"))
            Recusar(QStringLiteral("Item em Pausa!"), 35);
        else if (situacao == QLatin1String("C"))
            Recusar(QStringLiteral("Item já concluído!"), 35);
        else if (producaoManual > 0)
            Recusar(QStringLiteral("Operação não permitida! Já existe lançamento de produção manual para este produto ")
                        + e.codigoProduto + QStringLiteral(" e OP ") + numero(e.idTabelaPcp) + QStringLiteral(" !"),
                    18);
    } catch (const std::exception &erro) {
        // A query that fails here refuses the box and shows the error text, unlike
        // ValidarQuantidadeItem, which leaves the flag as it was.
        Recusar(QString::fromUtf8(erro.what()), 12);
    }
}

// An item that this box takes past its planned quantity (with tolerance)
// is closed; the box itself is still accepted.
void TGeraEtiquetaTesteira::ValidarQuantidadeItem()
{
    const TEtiqueta &e = etiqueta;
    try {
        TQuery q;
        // The planned quantity comes with its tolerance already added: 1000 planned with 5 percent
        // gives 1050, and an empty tolerance counts as 0. Weight and count add up the recorded
        // weighings of this item.
        q.SQL = {QStringLiteral("select /*PRG# 4902*/ count(1) quantidade, sum(l.peso) peso, i.situacao,"),
                 QStringLiteral("       i.quantidade_produzir + ((i.quantidade_produzir * nvl(i.tolerancia,0))/100) quantidade_produzir"),
                 QStringLiteral("  from korva_ven.produto p, korva_pcp.lote_entrada l, korva_pcp.item_tabela_pcp i"),
                 QStringLiteral(" where l.id_tabela_pcp = i.id_tabela_pcp"),
                 QStringLiteral("   and l.sequencial_produto = i.sequencial_produto"),
                 QStringLiteral("   and p.sequencial_produto = i.sequencial_produto"),
                 QStringLiteral("   and i.id_tabela_pcp = :id_tabela_pcp"),
                 QStringLiteral("   and p.codigo_produto = :codigo_produto"),
                 QStringLiteral("   and l.id_item_tabela_pcp = :id_item_tabela_pcp"),
                 QStringLiteral("   and i.id_item_tabela_pcp = :id_item_tabela_pcp"),
                 QStringLiteral(" group by i.situacao, i.quantidade_produzir, i.tolerancia")};
        bindNumero(q, QStringLiteral("id_tabela_pcp"), e.idTabelaPcp);
        q.bindText(QStringLiteral("codigo_produto"), e.codigoProduto);
        bindNumero(q, QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp);
        q.Open();
        if (q.Eof() || q.AsString(QStringLiteral("situacao")) != QLatin1String("A"))
            return;
        double produzido = 0;
        // This box is not in the recorded totals yet, so it is added. A product measured in U
        // counts weighings and adds one, or the number of labels for a return; other units add
        // weight, net for a box and returned for a return label.
        if (e.unidadeMedidaProduto != QLatin1String("U"))
            produzido = q.AsFloat(QStringLiteral("peso"))
                + (e.etiquetaRetornoMateriaPrima ? e.pesoRetornoMateriaPrima : e.pesoLiquido);
        else
            produzido = q.AsFloat(QStringLiteral("quantidade")) + (e.etiquetaRetornoMateriaPrima ? e.qtdEtiquetas : 1);
        // Reaching the limit exactly keeps the item open. With a limit of 1050 and 1040 recorded,
        // a box of 10 stays within it, while a box of 15 gives 1055 and closes the item.
        if (produzido <= q.AsFloat(QStringLiteral("quantidade_produzir")))
            return;
        q.Close();
        TQuery fecha;
        // C is the situation that ValidarSituacaoItem refuses, so the next box of this item is
        // turned away as already closed.
        fecha.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.item_tabela_pcp set situacao = 'C' "
                                    "where id_item_tabela_pcp = :id_item_tabela_pcp "
                                    "and sequencial_produto = :sequencial_produto"));
        bindNumero(fecha, QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp);
        fecha.bindFloat(QStringLiteral("sequencial_produto"), e.sequencialProduto);
        fecha.ExecSQL();
        // The item is closed in both cases, but only a return label is refused for going past the
        // limit.
        if (e.etiquetaRetornoMateriaPrima)
            Recusar(QStringLiteral("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35);
    } catch (const std::exception &) {
    }
}

// The product must have a row for the label's language, with a description in it; a row with an
// empty description counts as missing, because `existe` looks at the value returned.
void TGeraEtiquetaTesteira::ValidarIdioma()
{
    const TEtiqueta &e = etiqueta;
    if (!existe(QStringLiteral("KORVA_VEN.PRODUTO_PCP"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                QStringLiteral("ID_IDIOMA = ") + numero(e.idIdioma), FloatToStr(e.sequencialProduto)))
        Recusar(QStringLiteral("Idioma não cadastrado para o produto selecionado!"), 20);
}

void TGeraEtiquetaTesteira::ValidarFaixaPeso()
{
    const TEtiqueta &e = etiqueta;
    // Both ends are allowed: between 10 and 25 Kg, 25.000 passes and 25.001 is refused.
    if (e.pesoLiquido > e.pesoMaximo || e.pesoLiquido < e.pesoMinimo)
        Recusar(QStringLiteral("Peso inválido!\nDeve estar entre ") + FormatFloat(QStringLiteral("0.000 Kg"), e.pesoMinimo)
                    + QStringLiteral(" e ") + FormatFloat(QStringLiteral("0.000 Kg"), e.pesoMaximo),
                23);
}

// Limits how far ahead of the server's date the production date may lie. An exception leaves the
// flag as it was.
void TGeraEtiquetaTesteira::ValidarDataProducao(const QDateTime &servidor)
{
    const TEtiqueta &e = etiqueta;
    try {
        TQuery q;
        q.SQL = {QStringLiteral("select /*PRG# 4902*/ NVL(dias_futuros_estoque,0) dias_futuros_estoque"),
                 QStringLiteral("  from korva_ven.produto pr, korva_mat.almoxarifado a, korva_mat.parametro_materiais p"),
                 QStringLiteral(" where p.codigo_empresa = a.codigo_empresa"),
                 QStringLiteral("   and a.codigo_almoxarifado = pr.codigo_almoxarifado"),
                 QStringLiteral("   and pr.codigo_produto = :codigo_produto")};
        q.bindText(QStringLiteral("codigo_produto"), e.codigoProduto);
        q.Open();
        // No parameter row for the product's warehouse and company means that no limit is known,
        // and the date is accepted.
        if (q.Eof())
            return;
        // With a parameter of 3 and a server date of the 10th, the 13th is still accepted and the
        // 14th refused; an empty parameter counts as 0, so today is the last day.
        const QDate maior = servidor.date().addDays(q.AsInteger(QStringLiteral("dias_futuros_estoque")));
        q.Close();
        // Only the days are compared, so the time of production has no effect. An unset date
        // becomes 30/12/1899 through `dia` and is not past the limit.
        if (dia(e.dataProducao) > maior)
            Recusar(QStringLiteral("Data de Produção(") + dataCurta(dia(e.dataProducao))
                        + QStringLiteral(") inválida!!\nA maior data possível setada nos parâmetros de Materiais "
                                         "(parâmetro \"Dias Futuro Estoque\") é ")
                        + dataCurta(maior)
                        + QStringLiteral(".\nAltere o parâmetro ou modifique a data de produção na Ordem de Produção."),
                    20);
    } catch (const std::exception &) {
    }
}

void TGeraEtiquetaTesteira::ValidarDataValidade(const QDateTime &servidor)
{
    const TEtiqueta &e = etiqueta;
    // Compared with the time of day included: an expiry of the 10th at 00:00 is already refused at
    // 08:00 on the 10th. An unset date is refused as well and shows as 30/12/1899, the value `dia`
    // gives it.
    if (!e.dataValidade.isValid() || e.dataValidade < servidor)
        Recusar(QStringLiteral("Data de Validade(") + dataCurta(dia(e.dataValidade)) + QStringLiteral(") inválida!!"), 20);
}

// Asks the database package for the order's situation and accepts only the exact text Iniciada.
// ValidarEtiqueta uses it for origin D with yield control and for return labels. A failed query
// leaves the flag as it was.
void TGeraEtiquetaTesteira::ValidarOrdemIniciada()
{
    try {
        TQuery q;
        q.setSql(QStringLiteral("select /*PRG# 4902*/ substr(korva_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp("
                                ":id_tabela_pcp),1,30) situacao from dual"));
        bindNumero(q, QStringLiteral("id_tabela_pcp"), etiqueta.idTabelaPcp);
        q.Open();
        const QString situacao = q.AsString(QStringLiteral("situacao"));
        q.Close();
        if (situacao != QLatin1String("Iniciada"))
            Recusar(QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25);
    } catch (const std::exception &) {
    }
}

void TGeraEtiquetaTesteira::ValidarParametroRendimento()
{
    const TEtiqueta &e = etiqueta;
    try {
        TQuery q;
        // Only the existence of a row matters. The joins go from the product through its group and
        // family to the family's raw material, and on to a product tied to that same material; a
        // gap at one of these links leaves no row, and the box is refused.
        q.SQL = {QStringLiteral("select /*PRG# 4902*/ 1 existe"),
                 QStringLiteral("  from korva_ven.produto p, korva_pcp.grupo g, korva_pcp.familia f,"),
                 QStringLiteral("       korva_pcp.familia_materia_prima mp, korva_mat.material m, korva_ven.produto pmp"),
                 QStringLiteral(" where p.id_grupo = g.id_grupo"),
                 QStringLiteral("   and g.id_familia = f.id_familia"),
                 QStringLiteral("   and f.id_familia = mp.id_familia"),
                 QStringLiteral("   and mp.codigo_material = m.codigo_material"),
                 QStringLiteral("   and m.codigo_material = pmp.codigo_material"),
                 QStringLiteral("   and p.sequencial_produto = :sequencial_produto")};
        q.bindFloat(QStringLiteral("sequencial_produto"), e.sequencialProduto);
        q.Open();
        const bool semParametro = q.Eof();
        q.Close();
        if (semParametro)
            Recusar(QStringLiteral("Rendimento ativado!!!\nProduto ") + e.codigoProduto.trimmed()
                        + QStringLiteral(" não possui \"parâmetro de rendimento\" cadastrado.\nProcesso abortado!"),
                    25);
    } catch (const std::exception &) {
    }
}

// Compares the box with what is left of the received goods it comes from. A failed look-up or a
// unit other than KG leaves the flag alone.
void TGeraEtiquetaTesteira::ValidarSaldoRastreio()
{
    const TEtiqueta &e = etiqueta;
    TRastreioOrigem r;
    try {
        r = BuscarRastreioOrigem(e.idRastreioOrigem.toDouble());
    } catch (const std::exception &) {
        return;
    }
    // The balance is kept in weight, so other units are not compared. A tracking id with no row
    // comes back with an empty unit and leaves here too.
    if (r.unidadeMedida.toUpper() != QLatin1String("KG"))
        return;
    // Using up the balance exactly is allowed: with 500 received and 480 produced, 20 are left, so
    // 20 passes and 20.5 is refused. A return label is measured by its returned weight, a box by
    // its net weight.
    const bool insuficiente = e.etiquetaRetornoMateriaPrima ? r.saldoProduzir < e.pesoRetornoMateriaPrima
                                                            : e.pesoLiquido > r.saldoProduzir;
    if (insuficiente)
        Recusar(QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: ")
                    + FormatFloat(QStringLiteral("#####0.00"), r.pesoRecepcionado)
                    + QStringLiteral(" Kg, Quantidade Produzida ") + FormatFloat(QStringLiteral("#####0.00"), r.pesoProduzido)
                    + QStringLiteral(" Kg. Ordem de Recebimento ") + FloatToStr(r.idOrdemRecebimento)
                    + QStringLiteral(" de ") + dataCurta(dia(r.dataRecebimento)) + QStringLiteral(" ID. Rastreio: ")
                    + FloatToStr(r.idRastreioOrigem),
                18);
}

// A return label needs deboning entries of the order still to return.
void TGeraEtiquetaTesteira::ValidarSaldoRetorno()
{
    const TEtiqueta &e = etiqueta;
    try {
        TQuery q;
        // One row per production order under the label's order: deboning weight of the piece types
        // set up as returnable for this product and company, less the weight already returned. NVL
        // makes an empty sum 0, which keeps nulls, sorted first by Oracle in descending order,
        // away from the top row.
        q.SQL = {
            QStringLiteral("SELECT /*PRG# 4902*/ OP.ID_ORDEM_PRODUCAO,"),
            QStringLiteral("       NVL((SELECT SUM(PD.PESO) FROM KORVA_PEC.PESAGEM_DESOSSA PD"),
            QStringLiteral("              JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
            QStringLiteral("             WHERE PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"),
            QStringLiteral("               AND P.TIPO_PECA IN (SELECT PPR.TIPO_PECA_RETORNO"),
            QStringLiteral("                     FROM KORVA_PCP.PARAMETROS_PRODUTO_RETORNO PPR"),
            QStringLiteral("                     JOIN KORVA_PCP.PARAMETROS PR ON PR.ID_PARAMETROS = PPR.ID_PARAMETROS"),
            QStringLiteral("                    WHERE PPR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
            QStringLiteral("                      AND PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA)), 0)"),
            QStringLiteral("     - NVL((SELECT SUM(EDR.PESO_RETORNO) FROM KORVA_PEC.ENTRADA_DESOSSA_RETORNO EDR"),
            QStringLiteral("             WHERE EDR.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO), 0) SALDO_RETORNO"),
            QStringLiteral("  FROM KORVA_PCP.ORDEM_PRODUCAO OP"),
            QStringLiteral("  JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
            QStringLiteral(" WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP"),
            QStringLiteral(" ORDER BY SALDO_RETORNO DESC")};
        q.bindFloat(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto);
        bindNumero(q, QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp);
        q.Open();
        if (q.Eof())
            return;
        // The descending order makes this the largest balance of a single production order;
        // balances are not added together.
        const double saldo = q.AsFloat(QStringLiteral("SALDO_RETORNO"));
        q.Close();
        // The message names the shortfall: a balance of 30 against a return of 45 gives 15.000 Kg
        // still to be entered. A return equal to the balance passes.
        if (saldo - e.pesoRetornoMateriaPrima < 0)
            Recusar(QStringLiteral("Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é "
                                   "necessário que exista ao menos ")
                        + FormatFloat(QStringLiteral("#,##0.000"), e.pesoRetornoMateriaPrima - saldo)
                        + QStringLiteral("Kg lançados na Entrada da Produção !"),
                    25);
    } catch (const std::exception &) {
    }
}

// Gathers the received item and the sums of its weighings into one record. It does not catch
// errors; ValidarSaldoRastreio does that.
TRastreioOrigem TGeraEtiquetaTesteira::BuscarRastreioOrigem(double idRastreio)
{
    TQuery q;
    // A weighing counts as received when it points to a reception item, and as produced when it
    // points to none, has an order and carries no id_item_lote_devolucao; others add to neither
    // sum. The join needs at least one weighing, so an item without one gives no row, as does an
    // item marked to be ignored.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ r.id_recepcao_produto, r.data_recepcao,"),
             QStringLiteral("       i.id_recepcao_item_rastreado, pr.codigo_unidade_medida,"),
             QStringLiteral("       pr.codigo_produto, substr(pr.descricao, 1, 40) descricao,"),
             QStringLiteral("       sum(case when l.id_item_recepcao_produto is not null then l.peso else 0 end) peso_recepcionado,"),
             QStringLiteral("       sum(case when l.id_item_recepcao_produto is null and l.id_tabela_pcp is not null"),
             QStringLiteral("                 and l.id_item_lote_devolucao is null then l.peso else 0 end) peso_produzido"),
             QStringLiteral("  from korva_pcp.recepcao_item_rastreado i, korva_ven.recepcao_produto r,"),
             QStringLiteral("       korva_ven.produto pr, korva_pcp.lote_entrada l"),
             QStringLiteral(" where r.id_recepcao_produto = i.id_recepcao_produto"),
             QStringLiteral("   and pr.sequencial_produto = i.sequencial_produto"),
             QStringLiteral("   and l.id_rastreio_origem = i.id_recepcao_item_rastreado"),
             QStringLiteral("   and nvl(i.ignorar_recepcao,0) = 0"),
             QStringLiteral("   and i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado"),
             QStringLiteral(" group by r.id_recepcao_produto, r.data_recepcao, i.id_recepcao_item_rastreado,"),
             QStringLiteral("          pr.codigo_unidade_medida, pr.codigo_produto, substr(pr.descricao, 1, 40)")};
    q.bindFloat(QStringLiteral("id_recepcao_item_rastreado"), idRastreio);
    q.Open();
    TRastreioOrigem r;
    if (q.Eof())
        return r;
    r.idOrdemRecebimento = q.AsFloat(QStringLiteral("id_recepcao_produto"));
    r.dataRecebimento = q.AsDateTime(QStringLiteral("data_recepcao"));
    r.idRastreioOrigem = q.AsFloat(QStringLiteral("id_recepcao_item_rastreado"));
    r.pesoRecepcionado = q.AsFloat(QStringLiteral("peso_recepcionado"));
    r.pesoProduzido = q.AsFloat(QStringLiteral("peso_produzido"));
    // Goes below zero when more was produced than received; for a product in KG,
    // ValidarSaldoRastreio then refuses each box with a positive weight.
    r.saldoProduzir = r.pesoRecepcionado - r.pesoProduzido;
    r.unidadeMedida = q.AsString(QStringLiteral("codigo_unidade_medida"));
    return r;
}
