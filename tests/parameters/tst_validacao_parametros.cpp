/*
 * Feeds bad values into the production parameters screen and checks that the save is refused. A
 * data row packs its columns into one string, which the test splits twice: once to read the stored
 * values before the screen opens, and once to enter the new values. The save is pressed from a
 * fixed tab; what the screen shows right afterwards is copied into locals and compared after the
 * screen's callback has finished. The database host is shared by the whole run, while the plant
 * set-up is called again before each row.
 */
#include "PlantaParametros.h"

#include <QCheckBox>
#include <QTabWidget>

// The save checks of the production parameters, one row each: the wrong
// value typed into the record, the message shown (and how), the tab and the
// field the user is sent back to, and nothing written.
class TstValidacaoParametros : public QObject {
    Q_OBJECT

    TestHostDatabase *host = nullptr;

private slots:
    // Runs once, ahead of the rows. The library sync comes before the first init(), which hands
    // this host to the plant set-up.
    void initTestCase()
    {
        host = new TestHostDatabase;
        host->syncLibrary();
    }
    void cleanupTestCase() { delete host; }
    // Qt Test calls init() before each data row, not once per test function, so the set-up is
    // repeated for each wrong value.
    void init() { criaPlantaParametros(*host); }

    // Movement codes recur across the rows: 20 stands for an exit type where an entry is wanted,
    // 10 for an entry type where an exit is wanted, and 11 for an entry that does not affect cost.
    // Layout 9 is the inactive one. Columns a row does not name keep what the plant gave them, so
    // a new row needs a plant that passes the checks made before its own.
    void checagemRecusaEVoltaAoCampo_data()
    {
        QTest::addColumn<QString>("valores");   // COLUMN=value;... (empty value: null)
        QTest::addColumn<QString>("legenda");   // caption of the message
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("aba");       // the tab in front; empty: not checked
        QTest::addColumn<QString>("campo");     // the focused column; empty: no focus

        const QString atencao = QStringLiteral("Atenção");
        const QString aviso = QStringLiteral("Aviso");
        QTest::newRow("reception transfer of exit type")
            << "RECEPCAO_ENTRADA=20" << atencao
            << "Tipo de Movimentação Inválida!!\rAba Estoque, grupo Recepção, campo Transferência de Produtos."
            << "TabEstoque" << "RECEPCAO_ENTRADA";
        QTest::newRow("reception purchase of exit type")
            << "RECEPCAO_COMPRA_PRODUTOS=20" << atencao
            << "Tipo de Movimentação Inválida!!\rAba Estoque, grupo Recepção, campo Compra de Produtos."
            << "TabEstoque" << "RECEPCAO_COMPRA_PRODUTOS";
        QTest::newRow("quartering entry of exit type")
            << "TIPO_MOV_QUARTEIO_ENTRADA=20" << atencao
            << "Tipo de Movimentação Inválida!!\rAba Estoque, grupo Quarteio, campo Tipo de Movimento Entrada."
            << "TabEstoque" << "TIPO_MOV_QUARTEIO_ENTRADA";
        // The maximum is filled in with 6 so that the missing minimum is what the save complains
        // about.
        QTest::newRow("pH minimum missing")
            << "DESCLASSIFICA_CARCARCA_PH=1;PH_MAXIMO=6" << aviso << "O PH mínimo deve ser maior que zero!!"
            << "TabEntradaProducao" << "PH_MINIMO";
        // A minimum of 5 lets the save get as far as the maximum. The value 0.5 is above zero and
        // is still expected to be refused.
        QTest::newRow("pH maximum below one")
            << "DESCLASSIFICA_CARCARCA_PH=1;PH_MINIMO=5;PH_MAXIMO=0.5" << aviso
            << "O PH máximo deve ser maior que zero!!" << "TabEntradaProducao" << "PH_MAXIMO";
        QTest::newRow("quartering exit of entry type")
            << "TIPO_MOV_QUARTEIO_SAIDA=10" << atencao
            << "Tipo de Movimentação Inválida!!\rAba Estoque, grupo Quarteio, campo Tipo de Movimento Saída."
            << "TabEstoque" << "TIPO_MOV_QUARTEIO_SAIDA";
        QTest::newRow("inventory exit of entry type")
            << "SAIDA_BALANCO_PRODUTO=10" << atencao
            << "Tipo de movimentação não permitido!\rInforme um tipo de movimentação de saída!\rAba Estoque, grupo "
               "Inventário, campo Saída Balanço."
            << "" << "";
        QTest::newRow("inventory entry of exit type")
            << "ENTRADA_BALANCO_PRODUTO=20" << atencao
            << "Tipo de movimentação não permitido!\rInforme um tipo de movimentação de entrada!\rAba Estoque, grupo "
               "Inventário, campo Entrada Balanço."
            << "" << "";
        QTest::newRow("inventory entry without cost")
            << "ENTRADA_BALANCO_PRODUTO=11" << atencao
            << "Tipo de movimentação não permitido!\rInforme um tipo de movimentação de entrada que incida no valor "
               "do custo!\rAba Estoque, grupo Inventário, campo Entrada Balanço."
            << "" << "";
        QTest::newRow("expedition of entry type")
            << "EXPEDICAO=10" << atencao
            << "Tipo de movimentação não permitido!\rInforme um tipo de movimentação de saída!\rAba Estoque, grupo "
               "Expedição, campo Saída."
            << "TabEstoque" << "EXPEDICAO";
        QTest::newRow("expedition reversal of exit type")
            << "ESTORNO_EXPEDICAO=20" << atencao
            << "Tipo de movimentação não permitido!\rInforme um tipo de movimentação de entrada!\rAba Estoque, grupo "
               "Expedição, campo Entrada/Estorno."
            << "TabEstoque" << "ESTORNO_EXPEDICAO";
        QTest::newRow("transformation exit of entry type")
            << "DECOMPOSICAO_SAIDA=10" << atencao
            << "Tipo de Movimentação Inválida!!\rAba Estoque, grupo Transformação Produto, campo Tipo Movimentação Saida."
            << "TabEstoque" << "DECOMPOSICAO_SAIDA";
        QTest::newRow("trolley tare missing")
            << "TARA_CARRETILHA=" << aviso << "O valor da tara Carretilha deve ser preenchido. Verifique!"
            << "TabPesagemGeral" << "TARA_CARRETILHA";
        // The value is typed with a point and one decimal, -1.5, but the message shows it with a
        // comma and three decimals, -1,500.
        QTest::newRow("hook-rack tare negative")
            << "TARA_GANCHEIRA=-1.5" << aviso
            << "O valor da tara Gancheira (-1,500) não pode ser menor que zero. Verifique!" << "TabPesagemGeral"
            << "TARA_GANCHEIRA";
        // The entry type is a good one (10), which leaves the absent exit type as the thing to
        // report and to focus.
        QTest::newRow("deboning cold loss with only its entry type")
            << "UTILIZA_QUEBRA_FRIO_DESOSSA=1;TP_MOV_DESOSSA_AJUSTE_ENTRADA=10" << aviso
            << "É Necessário Informar o Tipo de Movimentação de Saída para Utilizar o Controle de Quebra Frio na Desossa!"
            << "TabEntradaProducao" << "TP_MOV_DESOSSA_AJUSTE_SAIDA";
        // Like the row before, this one gives no exit type, yet the complaint is about the entry
        // type 20. The pair therefore fixes the order: a wrong entry type is reported ahead of a
        // missing exit type.
        QTest::newRow("deboning cold loss entry of exit type")
            << "UTILIZA_QUEBRA_FRIO_DESOSSA=1;TP_MOV_DESOSSA_AJUSTE_ENTRADA=20" << aviso
            << "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!" << "TabEntradaProducao"
            << "TP_MOV_DESOSSA_AJUSTE_ENTRADA";
        // Neither movement type is given here, and the exit one is the one asked for.
        QTest::newRow("expedition cold loss asks its exit type first")
            << "UTILIZA_QUEBRA_FRIO_EXPEDICAO=1" << aviso
            << "É Necessário Informar o Tipo de Movimentação de Saída para Utilizar o Controle de Quebra Frio na Expedição!"
            << "TabEstoque" << "TP_MOV_EXPEDICAO_AJUSTE_SAIDA";
        QTest::newRow("import reception of exit type")
            << "RECEPCAO_IMPORTACAO_PRODUTO=20" << aviso
            << "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!" << "TabEstoque"
            << "RECEPCAO_IMPORTACAO_PRODUTO";
        // The code typed into the field, 9, is repeated inside the message. The text ends with a
        // space after the last exclamation mark, and the comparison is exact, so that space must
        // stay.
        QTest::newRow("inactive hook-rack layout")
            << "LAYOUT_GANCHEIRA=9" << "Erro" << "O Layout (9) encontra-se inativo! Por favor, verifique! "
            << "TabEtiquetas" << "LAYOUT_GANCHEIRA";
        QTest::newRow("inactive quartering layout")
            << "LAYOUT_QUARTEIO=9" << "Erro" << "O Layout (9) encontra-se inativo! Por favor, verifique! "
            << "TabPesagemQuarteio" << "LAYOUT_QUARTEIO";
        QTest::newRow("stop control without idle time")
            << "UTILIZA_CONTROLE_PARADAS=1" << aviso
            << "Caso marcado que o parâmetro \"Ativa Controle de Paradas\", fica obrigatório informar o Tempo Ocioso."
            << "" << "";
        // The blocking rows walk through the rules behind one flag: motive empty, motive unknown,
        // months negative, hour missing. The last two leave the motive alone, so they rely on the
        // plant's own motive being accepted.
        QTest::newRow("blocking without motive")
            << "BLOQUEIO_PRODUTOS_INATIVOS=1;ID_MOTIVO_BLOQUEIO_PRODUTO=" << aviso
            << "Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o Motivo torna-se obrigatório!"
            << "TabProducao" << "ID_MOTIVO_BLOQUEIO_PRODUTO";
        QTest::newRow("blocking with an unknown motive")
            << "BLOQUEIO_PRODUTOS_INATIVOS=1;ID_MOTIVO_BLOQUEIO_PRODUTO=7" << aviso
            << "Motivo Bloqueio não Cadastrado no Sistema!" << "TabProducao" << "ID_MOTIVO_BLOQUEIO_PRODUTO";
        QTest::newRow("blocking with negative months")
            << "BLOQUEIO_PRODUTOS_INATIVOS=1;QTDE_MESES_BLOQUEIO_PRODUTO=-1" << aviso
            << "Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o campo de Meses sem Produção/Movimentação "
               "torna-se obrigatório!"
            << "TabProducao" << "QTDE_MESES_BLOQUEIO_PRODUTO";
        // Zero months is accepted, unlike the -1 of the row above, and the save goes on to
        // complain about the hour.
        QTest::newRow("blocking without hour")
            << "BLOQUEIO_PRODUTOS_INATIVOS=1;QTDE_MESES_BLOQUEIO_PRODUTO=0" << aviso
            << "Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o Horário Execução torna-se obrigatório!"
            << "TabProducao" << "HORA_BLOQUEIO_PRODUTO";
        QTest::newRow("negative reversal time")
            << "LIMITE_TEMPO_ESTORNO_ETIQUETA=-1" << aviso
            << "O Campo Tempo limite para estornar última etiqueta gerada, não pode ser menor que Zero(0)! Por favor, "
               "verifique! "
            << "TabPermissoes" << "LIMITE_TEMPO_ESTORNO_ETIQUETA";
        QTest::newRow("no reversal motive")
            << "ID_MOTIVO_ESTORNO=" << aviso
            << "O Campo \"Motivo Estorno Última Pesagem\" deve ser preenchido, se o campo estiver vazio, ao utilizar o "
               "programa Produção e Estornar Última Pesagem ocorrerá problema!"
            << "" << "";
    }
    void checagemRecusaEVoltaAoCampo()
    {
        QFETCH(QString, valores);
        QFETCH(QString, legenda);
        QFETCH(QString, mensagem);
        QFETCH(QString, aba);
        QFETCH(QString, campo);

        QStringList colunas;
        // First pass over the row keeps only the names: "PH_MINIMO=5;PH_MAXIMO=0.5" gives
        // PH_MINIMO and PH_MAXIMO.
        for (const QString &par : valores.split(u';'))
            colunas << par.section(u'=', 0, 0);
        // Read before the screen opens, so the final comparison is against what was really stored
        // and no row has to state it. The list runs parallel to colunas, index for index.
        QVariantList antes;
        for (const QString &c : colunas)
            antes << noBanco(*host, 1, c);

        ScriptedInteraction operador;
        // These carry the screen's state out of the callback. The comparisons are made outside it
        // because a failing QCOMPARE only returns from the function it stands in, which would be
        // the lambda and not the test.
        QString abaNaFrente;
        QString focado;
        bool editando = false;
        abreDetalhe(operador, 1, "B_Altera", [&](TF_ParametroDetalhe &tela) {
            // A flag is ticked on its check box, so its rules run as for a user.
            for (const QString &par : valores.split(u';')) {
                const QString coluna = par.section(u'=', 0, 0);
                // Takes everything after the first equals sign, so a value could itself contain
                // one. "TARA_CARRETILHA=" yields an empty string, which becomes null below.
                const QString valor = par.section(u'=', 1);
                // For a check box the text after the equals sign is not used: click() toggles the
                // box, so "=1" ends up ticked only when the plant leaves the flag off.
                if (auto *marca = qobject_cast<QCheckBox *>(tela.Campo(coluna))) {
                    tela.MostraCampo(coluna);
                    marca->click();
                } else {
                    tela.MainTable->setFieldValue(coluna, valor.isEmpty() ? QVariant() : QVariant(valor));
                }
            }
            // Entering the values may have changed the tab through MostraCampo. Going to one fixed
            // tab before saving means the tab read afterwards does not depend on that.
            tela.PageControl1->setCurrentIndex(8);
            // click() emits its signal before returning, so the lines below see the screen as the
            // refused save left it.
            tela.B_Grava->click();
            editando = tela.isVisible() && tela.MainTable->State() == TCachedQuery::dsEdit;
            abaNaFrente = tela.PageControl1->currentWidget()->objectName();
            QWidget *alvo = tela.Campo(campo);
            // The window's focusWidget() is asked, not hasFocus(), because it answers even when
            // the window is not the active one. The visibility test adds that the field's own tab
            // is in front, since a widget on a background page is not visible.
            focado = alvo && tela.focusWidget() == alvo && alvo->isVisible() ? campo : QString();
        });

        // Events of other kinds are dropped first, so the count below concerns messages alone.
        QList<ScriptedInteraction::Event> mensagens;
        for (const ScriptedInteraction::Event &e : operador.events())
            if (e.kind == QLatin1String("message"))
                mensagens << e;
        // Exactly one message means the save stopped at the first broken rule. This check must
        // also come before the indexing, since element 0 of an empty list does not exist.
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].caption, legenda);
        QCOMPARE(mensagens[0].text, mensagem);
        // A refused save has to leave the screen open with the record still in edit state, so the
        // typed values are not lost.
        QVERIFY(editando);
        if (!aba.isEmpty())
            QCOMPARE(abaNaFrente, aba);
        // A null QString equals an empty one, so rows that name no field compare equal here.
        QCOMPARE(focado, campo);
        // Checks all columns named in the row, flags included, so a save that wrote one of them
        // before refusing is caught.
        for (int i = 0; i < colunas.size(); ++i)
            QCOMPARE(noBanco(*host, 1, colunas[i]), antes[i]);
    }
};

QTEST_MAIN(TstValidacaoParametros)
#include "tst_validacao_parametros.moc"
