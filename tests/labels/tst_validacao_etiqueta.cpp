// The checks of a label before it is recorded: each refusal on the case
// that triggers it, with its exact message and size, and the order item
// that closes once the boxes pass its planned quantity.
#include "PlantaEtiquetas.h"
#include "ScriptedInteraction.h"

#include <QtTest>

namespace {

// One row of the table that recusa() runs. The statements in banco are executed in order, so a
// later one may refer to rows inserted by an earlier one; ajuste then alters a label that would be
// accepted as it stands. An empty mensagem turns the row into an acceptance check, and tamanho is
// then not looked at.
struct Caso {
    const char *nome;
    QStringList banco;                   // host statements that set the case up
    std::function<void(TEtiqueta &)> ajuste; // what the station put in the record
    QString mensagem;                    // empty: accepted
    int tamanho = 0;
};

// Today shifted by whole days, in the form in which the messages print dates. A negative count
// goes back: hoje(-1) is the date that the "expired" row expects to read.
QString hoje(int dias = 0) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

// A history row with situation 'A' for order 10. The rows "order not started" and "no yield
// parameter" make the same change to the label, and this insert alone separates them: without it
// the refusal is about the start of the order, with it the validation gets as far as the yield
// parameter.
const QString kIniciada = QStringLiteral("INSERT INTO KORVA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_TABELA_PCP, DATA_HORA, "
                                         "SITUACAO) VALUES (10, SYSDATE, 'A')");

// The list is a function-local static, built on the first call and kept until the program ends.
// That is why recusa() may hold a reference to a row and why an index handed out by recusa_data()
// still means the same row. The dates that hoje() writes into the messages are fixed at that first
// call too.
const QList<Caso> &casos()
{
    // A flag such as validaQtdMinima switches on the check that its row is about. Limits are
    // inclusive: the label carries 2 pieces, so a minimum of 2 is accepted and a minimum of 3
    // refused, and a maximum weight of 10.5 is accepted. For the production date the parameter
    // allows 2 future days, so a date 3 days ahead is refused and the message names today plus 2
    // as the latest one.
    static const QList<Caso> lista = {
        {"accepted", {}, [](TEtiqueta &) {}, {}},
        {"order not found", {}, [](TEtiqueta &e) { e.idTabelaPcp = 99.0; },
         "Ordem de Produção não informada!\nÉ necessário Informar!", 24},
        {"lot not found", {}, [](TEtiqueta &e) { e.numeroLote = 8; }, "Informe o Lote!", 35},
        {"no product", {}, [](TEtiqueta &e) { e.codigoProduto = QStringLiteral("  "); }, "Informe o Produto!", 35},
        {"no pieces", {}, [](TEtiqueta &e) { e.qtdPC = 0; }, "Informe a Quantidade de Peças!", 35},
        {"negative tare", {}, [](TEtiqueta &e) { e.validaTara = true; e.tara = -0.5; },
         "Tara inválida, não pode ser negativa!", 30},
        {"zero weight", {}, [](TEtiqueta &e) { e.validaPeso = true; e.pesoLiquido = 0; },
         "Peso inválido!\nPeso 0(zerado)!", 30},
        {"pieces at the minimum", {}, [](TEtiqueta &e) { e.validaQtdMinima = true; e.qtdPcMinima = 2; }, {}},
        {"pieces below the minimum", {}, [](TEtiqueta &e) { e.validaQtdMinima = true; e.qtdPcMinima = 3; },
         "Quantidade inferior à quantidade mínima exigida para cada caixa!\n( Mínimo: 3 )", 20},
        {"pieces above the maximum", {}, [](TEtiqueta &e) { e.validaQtdMaxima = true; e.qtdPcMaxima = 1; },
         "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 1 )", 20},
        {"item paused", {"UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P'"}, [](TEtiqueta &) {}, "Item em Pausa!", 35},
        {"item concluded", {"UPDATE KORVA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'"}, [](TEtiqueta &) {},
         "Item já concluído!", 35},
        {"manual production", {"UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = 5"}, [](TEtiqueta &) {},
         "Operação não permitida! Já existe lançamento de produção manual para este produto P500 e OP 10 !", 18},
        {"language missing", {"INSERT INTO KORVA_VEN.PRODUTO_PCP (SEQUENCIAL_PRODUTO, ID_IDIOMA, DESCRICAO) VALUES (500, 1, 'Picanha')"},
         [](TEtiqueta &e) { e.validaIdiomaProduto = true; e.idIdioma = 2.0; },
         "Idioma não cadastrado para o produto selecionado!", 20},
        {"language present", {"INSERT INTO KORVA_VEN.PRODUTO_PCP (SEQUENCIAL_PRODUTO, ID_IDIOMA, DESCRICAO) VALUES (500, 1, 'Picanha')"},
         [](TEtiqueta &e) { e.validaIdiomaProduto = true; }, {}},
        {"weight at the maximum", {},
         [](TEtiqueta &e) { e.validaPesoMinimoMaximo = true; e.pesoMinimo = 10; e.pesoMaximo = 10.5; }, {}},
        {"weight out of range", {},
         [](TEtiqueta &e) { e.validaPesoMinimoMaximo = true; e.pesoMinimo = 11; e.pesoMaximo = 12.25; },
         "Peso inválido!\nDeve estar entre 11.000 Kg e 12.250 Kg", 23},
        {"production date too far",
         {"INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA) VALUES (1, 1)",
          "INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DIAS_FUTUROS_ESTOQUE) VALUES (1, 2)"},
         [](TEtiqueta &e) { e.validarDataValidade = true; e.dataProducao = e.dataProducao.addDays(3); },
         "Data de Produção(" + hoje(3) + ") inválida!!\nA maior data possível setada nos parâmetros de Materiais "
             "(parâmetro \"Dias Futuro Estoque\") é " + hoje(2)
             + ".\nAltere o parâmetro ou modifique a data de produção na Ordem de Produção.",
         20},
        {"expired", {}, [](TEtiqueta &e) { e.dataValidade = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)); },
         "Data de Validade(" + hoje(-1) + ") inválida!!", 20},
        {"order not started", {}, [](TEtiqueta &e) { e.utilizaRendimento = true; },
         "Ordem de Produção não Iniciada pelo Controle de Produção!", 25},
        {"no yield parameter", {kIniciada}, [](TEtiqueta &e) { e.utilizaRendimento = true; },
         "Rendimento ativado!!!\nProduto P500 não possui \"parâmetro de rendimento\" cadastrado.\nProcesso abortado!", 25},
        {"bone-in line without factory code", {"UPDATE KORVA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL"},
         [](TEtiqueta &e) {
             // Order 99 does not exist, and the row "order not found" shows the refusal it
             // normally brings. Reading the factory code message instead proves that a label with
             // 'T' here gets past that check. The UPDATE empties CODIGO_FABRICA on the lines, so
             // there is none when imprimeCodigoFabricaCodBar asks for it.
             e.origemProcessoLinha = QStringLiteral("T");
             e.imprimeCodigoFabricaCodBar = true;
             e.idTabelaPcp = 99.0; // the order checks do not run on this line
         },
         "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código => 1", 20},
        {"traced origin without balance",
         {"INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, DATA_RECEPCAO) VALUES (40, TRUNC(SYSDATE))",
          "INSERT INTO KORVA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
          "SEQUENCIAL_PRODUTO) VALUES (50, 40, 500)",
          "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, ID_RASTREIO_ORIGEM, "
          "ID_ITEM_RECEPCAO_PRODUTO) VALUES (9001, '9001', 20, 50, 1)",
          "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, ID_RASTREIO_ORIGEM, ID_TABELA_PCP) "
          "VALUES (9002, '9002', 15, 50, 10)"},
         [](TEtiqueta &e) { e.idRastreioOrigem = 50.0; },
         "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 20.00 Kg, Quantidade Produzida 15.00 Kg. "
         "Ordem de Recebimento 40 de " + hoje() + " ID. Rastreio: 50",
         18},
        {"pieces beyond the raw material",
         {"INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_LINHA_PRODUCAO) VALUES (20, 10, 1)",
          "INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
          "VALUES (1, 20, 700, 80)",
          "UPDATE KORVA_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 2",
          "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
          "QUANTIDADE) VALUES (9001, '9001', 500, 10, 1)"},
         [](TEtiqueta &e) { e.validaPcPrdRastreabilidade = true; },
         "Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (2) ultrapassou a quantidade restante "
         "possível(1) em Relação a Matéria Prima que Entrou na Produção!",
         18},
        {"pieces beyond the carcasses",
         {"INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, TIPO_PROCESSO) VALUES (2, 1, 'M')",
          "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) "
          "VALUES (11, 1, 2, TRUNC(SYSDATE))",
          "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO, "
          "FATOR_RASTREABILIDADE_DESOSSA) VALUES (110, 11, 500, 'A', 2)",
          "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MODELO_RASTREABILIDADE, MERCADO_INTERNO, TIPO_DESTINO) "
          "VALUES (1, 'N', 1, 'D'), (2, 'S', 0, 'E')",
          "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE) "
          "VALUES (1, 1, TRUNC(SYSDATE))",
          "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (1, 1)",
          "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, SEQUENCIA, ID_ITEM_TABELA_PCP) "
          "VALUES (1, 1, 1, 110), (2, 1, 2, 110)",
          // Carcass 2 was not passed for the domestic market.
          "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_LOTE_ABATE, SEQUENCIA, CODIGO_EMPRESA, RESULTADO_CLASSIFICACAO) "
          "VALUES (1, 1, 1, 'EX'), (1, 2, 1, 'XX')"},
         [](TEtiqueta &e) {
             // The limit is the raw material times the factor of the item, less what was already
             // produced. Of the two carcasses only one counts, so 1 x 2 = 2 pieces are possible
             // and 3 are refused. The row above reckons from the boning weighings: 1 weighing x 2
             // = 2, less the 1 piece already in LOTE_ENTRADA, leaves 1 for a label of 2.
             e.validaPcPrdRastreabilidade = true;
             e.idTabelaPcp = 11.0;
             e.idItemTabelaPcp = 110.0;
             e.qtdPC = 3;
         },
         "Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (3) ultrapassou a quantidade restante "
         "possível(2) em Relação a Matéria Prima que Entrou na Produção!",
         18},
        {"return without balance",
         {kIniciada,
          "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_LINHA_PRODUCAO) VALUES (20, 10, 1)",
          "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, TIPO_PECA) VALUES (700, 'C700', 'X')",
          "INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
          "VALUES (1, 20, 700, 12)",
          "INSERT INTO KORVA_PEC.ENTRADA_DESOSSA_RETORNO (ID_ENTRADA_DESOSSA_RETORNO, ID_ORDEM_PRODUCAO, PESO_RETORNO) "
          "VALUES (1, 20, 2)",
          "INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA) VALUES (1, 1)",
          "INSERT INTO KORVA_PCP.PARAMETROS_PRODUTO_RETORNO (ID_PARAMETROS, SEQUENCIAL_PRODUTO, TIPO_PECA_RETORNO) "
          "VALUES (1, 500, 'X')"},
         [](TEtiqueta &e) {
             // The balance is the weight that entered less the weight already returned, 12 - 2 =
             // 10 kg. A return of 1030.5 kg therefore lacks 1020.5 kg, the figure in the message.
             // A value above 1000 also brings the thousands separator into the expected text.
             e.etiquetaRetornoMateriaPrima = true;
             e.pesoRetornoMateriaPrima = 1030.5;
             e.qtdeEtiquetaRetorno = 1;
         },
         "Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao "
         "menos 1,020.500Kg lançados na Entrada da Produção !",
         25},
    };
    return lista;
}

// Counts the boxes of item 100 alone. Boxes that a case inserts without an item, such as 9001 in
// "pieces beyond the raw material", stay out of the count, so they do not disturb the 0 expected
// after a refusal.
int lotesDoItem(TestHostDatabase &host)
{
    return host.value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_ITEM_TABELA_PCP = 100")).toInt();
}

} // namespace

// QtTest calls init() and cleanup() around each data row of recusa(), not just around each test
// function. Every row thus gets its own host and plant, and nothing that one case inserts or
// updates reaches the next.
class TstValidacaoEtiqueta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recusa_data();
    void recusa();
    void itemFechaAlemDaTolerancia();

private:
    // Held by pointer so that init() can build a new pair each time. The tests read back from
    // operador the messages, their sizes and the error sounds, and from host the rows that were
    // recorded.
    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
};

void TstValidacaoEtiqueta::init()
{
    // The host comes first because the plant is created in it, and the plant must stand before a
    // case runs its statements, which update its rows or refer to them.
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
}

void TstValidacaoEtiqueta::cleanup()
{
    // Released in the reverse order of init(), so the host outlives operador.
    operador.reset();
    host.reset();
}

void TstValidacaoEtiqueta::recusa_data()
{
    // The column carries an index because a Caso is not declared as a metatype, which addColumn()
    // requires of its type.
    QTest::addColumn<int>("caso");
    for (int i = 0; i < casos().size(); ++i)
        QTest::newRow(casos()[i].nome) << i;
}

void TstValidacaoEtiqueta::recusa()
{
    QFETCH(int, caso);
    const Caso &c = casos()[caso];
    // The database is prepared before the label is processed, and ajuste comes after
    // etiquetaValida() so that its values win. The label is moved into executar(), so the checks
    // below rely on c, the operator and the host, not on e.
    for (const QString &sql : c.banco)
        host->exec(sql);
    TEtiqueta e = etiquetaValida();
    c.ajuste(e);
    executar(std::move(e));

    // Acceptance means silence and exactly one new box; the size and the sound are left out.
    if (c.mensagem.isEmpty()) {
        QCOMPARE(mensagens(*operador), QStringList());
        QCOMPARE(lotesDoItem(*host), 1);
        return;
    }
    // Whole lists are compared, so a second message after the first refusal would fail the row as
    // surely as a wrong text. The count of 0 shows that the refusal came before anything was
    // recorded for the item.
    QCOMPARE(mensagens(*operador), QStringList{c.mensagem});
    QCOMPARE(tamanhos(*operador), QList<int>{c.tamanho});
    QCOMPARE(sonsDeErro(*operador), 1);
    QCOMPARE(lotesDoItem(*host), 0);
}

void TstValidacaoEtiqueta::itemFechaAlemDaTolerancia()
{
    // 100 kg planned with 10 % tolerance, 90 kg already produced.
    host->exec(QStringLiteral("UPDATE KORVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100, TOLERANCIA = 10"));
    // This box bears item 100, so it counts both as produced weight and in lotesDoItem(): the 3
    // expected below are this one and the two accepted labels.
    host->exec(QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                              "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO) VALUES (9001, '9001', 500, 10, 100, 90)"));
    const QString situacao = QStringLiteral("SELECT SITUACAO FROM KORVA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 100");
    // Each call processes a new label that differs from the last only in its net weight, so the
    // change of situation can come only from the accumulated weight.
    auto caixa = [&](double peso) {
        TEtiqueta e = etiquetaValida();
        e.OrdemProducaoGenerica = true;
        e.pesoLiquido = peso;
        executar(std::move(e));
    };

    // The item closes beyond 100 + 10 % = 110 kg, not at the planned 100. With 90 + 15 = 105 kg
    // the plan is passed but not the tolerance. The next box makes 105 + 10 = 115 kg: it is still
    // recorded, and the item turns to 'C' with it.
    caixa(15); // 105 kg: stays open
    QCOMPARE(host->value(situacao).toString(), QStringLiteral("A"));
    caixa(10); // 115 kg: closes, still accepted
    QCOMPARE(host->value(situacao).toString(), QStringLiteral("C"));
    QCOMPARE(lotesDoItem(*host), 3);
    QCOMPARE(mensagens(*operador), QStringList());
    // The same weight that was just accepted is now refused, because the item is in situation 'C'.
    // The message list was empty up to here, so it holds this refusal alone, and the count stays
    // at 3.
    caixa(10);
    QCOMPARE(mensagens(*operador), QStringList{QStringLiteral("Item já concluído!")});
    QCOMPARE(lotesDoItem(*host), 3);
}

QTEST_MAIN(TstValidacaoEtiqueta)
#include "tst_validacao_etiqueta.moc"
