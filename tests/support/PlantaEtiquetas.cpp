/*
 * Builds a small plant in the test database and a label that fits it, runs the label generator and
 * picks out of the operator's recorded events what was shown and sounded. criarPlanta() has to
 * come before a run that needs the plant, since etiquetaValida() only fills in numbers such as
 * order 10 and item 100 and writes no rows. Tests can change the returned label before handing it
 * to executar(), which waits for the generator to go.
 */
#include "PlantaEtiquetas.h"

#include "PlantaTeste.h"
#include "ScriptedInteraction.h"

#include <QDir>
#include <QtTest>

void criarPlanta(TestHostDatabase &host)
{
    PlantaTeste planta(host);
    planta.empresa(1, QStringLiteral("Frigorifico"), QStringLiteral("1234"));
    const QStringList linhas = {
        QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
                       "CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                       "DATA_PROGRAMACAO) VALUES (10, 1, 1, TRUNC(SYSDATE))"),
        QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                       "CODIGO_UNIDADE_MEDIDA, ID_GRUPO, CODIGO_ALMOXARIFADO) VALUES (500, 'P500', 'Picanha', 'KG', 3, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                       "SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, QUANTIDADE_PRODUZIDA, FATOR_RASTREABILIDADE_DESOSSA) "
                       "VALUES (100, 10, 500, 'A', 1000, 0, 0, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) "
                       "VALUES (1, 1, 7)"),
    };
    for (const QString &sql : linhas)
        host.exec(sql);
    planta.numeracaoEtiquetas(1);
    planta.layoutCaixa();
    // The variable belongs to the whole process and outlasts the host, so each call points the
    // port at the folder of the host it was given.
    qputenv("KORVA_PORT_LPT1", QDir(host.folder()).filePath(QStringLiteral("LPT1")).toLocal8Bit());
}

TEtiqueta etiquetaValida()
{
    TEtiqueta e;
    e.geraLoteEntrada = true;
    e.validaTesteira = true;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.origemProcessoLinha = QStringLiteral("D");
    e.operacaoProcessoTela = QStringLiteral("PR");
    e.sequencialProduto = 500;
    e.codigoProduto = QStringLiteral("P500");
    e.unidadeMedidaProduto = QStringLiteral("KG");
    e.portaImpressora = QStringLiteral("LPT1");
    e.qtdPC = 2;
    // The weights agree with each other: 0.25 packaging plus 0.75 box gives the tare of 1, and
    // 10.5 net plus that tare gives 11.5 gross. Change them together.
    e.tara = 1;
    e.taraEmbalagem = 0.25;
    e.taraCaixa = 0.75;
    e.pesoLiquido = 10.5;
    e.pesoBruto = 11.5;
    // One clock reading serves all three dates, so production and printing coincide and the expiry
    // is exactly 30 days later.
    const QDateTime agora = QDateTime::currentDateTime();
    e.dataProducao = agora;
    e.dataImpressa = agora;
    e.dataValidade = agora.addDays(30);
    e.producao = 1;
    e.tipoMovimento = 1;
    e.especieMovimento = QStringLiteral("REP");
    e.codigoSif = QStringLiteral("1234");
    e.numeroLote = 7;
    e.idParametroLote = 1;
    e.tipoEmbalagem = 1.0;
    e.idTabelaPcp = 10.0;
    e.idItemTabelaPcp = 100.0;
    e.idLinhaProducao = 1;
    e.idIdioma = 1.0;
    e.idLayoutImpressao = 1;
    e.nomeTerminal = QStringLiteral("ESTACAO1");
    return e;
}

void aguardarFim(QPointer<TGeraEtiquetaTesteira> gerador)
{
    // The QPointer turns null when the generator is destroyed. The macro keeps processing events
    // while it waits, for up to 120 seconds, and then fails the test.
    QTRY_VERIFY_WITH_TIMEOUT(gerador.isNull(), 120000);
}

void executar(TEtiqueta etiqueta)
{
    aguardarFim(TGeraEtiquetaTesteira::CriarEtq(std::move(etiqueta), false));
}

QStringList mensagens(const ScriptedInteraction &operador)
{
    QStringList textos;
    for (const ScriptedInteraction::Event &e : operador.events())
        if (e.kind == QLatin1String("dialog"))
            textos << e.text;
    return textos;
}

// Uses the same filter and order as mensagens(), so entry i of both lists belongs to the same
// dialog.
QList<int> tamanhos(const ScriptedInteraction &operador)
{
    QList<int> lista;
    for (const ScriptedInteraction::Event &e : operador.events())
        if (e.kind == QLatin1String("dialog"))
            lista << e.fontSize;
    return lista;
}

int sonsDeErro(const ScriptedInteraction &operador)
{
    int sons = 0;
    for (const ScriptedInteraction::Event &e : operador.events())
        sons += e.kind == QLatin1String("sound");
    return sons;
}
