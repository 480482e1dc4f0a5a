// Reading a workstation's device settings from the host database: which
// value wins between scale item, scale model and workstation, which row is
// read, and how parity and flow-control texts map.
#include "TestHostDatabase.h"

#include "devices/U_ParametrizacaoPeriferico.h"

#include <QtTest>

#include <memory>

namespace {

// The fields a row of the table below may expect, by name.
QVariantMap Campos(const TParametrizacaoPeriferico &p)
{
    // The map lets a table row name just the fields it cares about. Enum and small integer fields
    // are cast to int so that they compare as plain numbers with the literals in the rows. A key
    // not listed here reads back as an invalid QVariant, so a new field must be added here before
    // a row can expect it.
    return {
        {"Parametrizado", p.Parametrizado},
        {"Balanca", p.Balanca},
        {"TipoRotinaBalanca", p.TipoRotinaBalanca},
        {"PortaComunicacao", p.LinhaBalanca.PortaComunicacao},
        {"TempoEspera", p.TempoEspera},
        {"CaracterEstab", p.CaracterEstab},
        {"BitsSegundos", p.LinhaBalanca.BitsSegundos},
        {"UtilizaEstabilizacaoBalanca", p.UtilizaEstabilizacaoBalanca},
        {"UtilizaEstabilizacaoBalancao", p.UtilizaEstabilizacaoBalancao},
        {"TamanhoBuffer", p.TamanhoBuffer},
        {"Paridade", int(p.LinhaBalanca.Paridade)},
        {"ControleFluxo", int(p.LinhaBalanca.ControleFluxo)},
        {"PortaComunicacaoLeitor", p.LinhaLeitor.PortaComunicacao},
        {"ParidadeLeitor", int(p.LinhaLeitor.Paridade)},
        {"ControleFluxoLeitor", int(p.LinhaLeitor.ControleFluxo)},
        {"FormaEnvioPeso", p.FormaEnvioPeso},
        {"PosicaoInicioIndicadorPesagem", p.PosicaoInicioIndicadorPesagem},
        {"TamanhoIndicadorPesagem", p.TamanhoIndicadorPesagem},
        {"ComandoLeituraPrix", int(p.ComandoLeituraPrix)},
        {"protocoloBalancaPrix", int(p.protocoloBalancaPrix)},
        {"balancaComunicacao", p.balancaComunicacao},
        {"balancaIP", p.balancaIP},
        {"balancaIpPorta", int(p.balancaIpPorta)},
        {"detectar_porta_serial", int(p.detectar_porta_serial)},
        {"id_parametro_balanca_item", p.id_parametro_balanca_item},
        {"id_parametro_balanca", p.id_parametro_balanca},
        {"portaImpressora1", p.portaImpressora1},
    };
}

} // namespace

// The rows are inserted once in initTestCase, and the tests after it only read, each into a fresh
// record. Tests and table rows can therefore run alone or in another order.
class TstParametrizacaoPeriferico : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void precedencia_data();
    void precedencia();
    void semLinhaMantemValoresIniciais();
    void textosDeParidadeEFluxo_data();
    void textosDeParidadeEFluxo();
    void linhaSerialDeCadaDispositivo_data();
    void linhaSerialDeCadaDispositivo();

private:
    // Only initTestCase uses this pointer. The tests reach the data through
    // LerParametrizacaoPeriferico, not through the host object.
    std::unique_ptr<TestHostDatabase> host;
};

// EST01: a workstation with a default scale (item 100, model TOLEDO) and a
// network scale (item 200, no model). EST02: no scales. EST03: its only
// scale is not the default.
void TstParametrizacaoPeriferico::initTestCase()
{
    host = std::make_unique<TestHostDatabase>();
    // The model's texts are in lower case so that the expected TOLEDO and F show the upper-casing.
    // Start position 4 competes with the item's 7, while length 5 has no rival in the item.
    host->exec("INSERT INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, FORMA_ENVIO_PESO, "
               "POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM) VALUES (1, 'toledo', 'f', 1, 4, 5)");
    // The workstation's values differ from those of item 100 wherever both are set, so the result
    // tells which of them was read. The 0 for UTILIZA_ESTABILIZACAO_BALANCAO also differs from the
    // record's initial 1, so a value that was not read would show.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, "
               "PORTA, BITS_SEGUNDOS, CARACTER_ESTAB, SLEEP, UTILIZA_ESTABILIZACAO_BALANCA, "
               "UTILIZA_ESTABILIZACAO_BALANCAO, PARIDADE, CONTROLE_FLUXO, PORTA_LEITOR, PARIDADE_LEITOR, "
               "CONTROLE_FLUXO_LEITOR, PORTA_IMPRESSORA_1) "
               "VALUES (10, 1, 'EST01', 'modelo estacao', 'com1', 9600, 'EW', 50, 1, 0, 'Espaço', 'Xon', 'com2', "
               "'ímpar', 'Hardware', 'LPT1')");
    // PADRAO 1 makes this the scale read when the caller passes item 0. The wait time, the
    // stability character and the sending form are left null, so those must come from the
    // workstation or the model.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
               "ID_BALANCA, PORTA, BITS_SEGUNDOS, POSICAO_INICIO_SEQ_PESAGEM, COMUNICACAO, DETECTAR_PORTA_SERIAL, "
               "PROTOCOLO_CAPTURA_PESO, COMANDO_LEITURA_BALANCA, UTILIZA_ESTABILIZACAO_BALANCA, PADRAO) "
               "VALUES (100, 10, 1, 'com3', 4800, 7, 'S', 1, 1, '5', 0, 1)");
    // There is no ID_BALANCA, port or rate here, so the model step has nothing to offer and the
    // line falls back to the workstation. PADRAO 0 means this scale is read only when its id is
    // given.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
               "CARACTER_ESTAB, COMUNICACAO, IP, IP_PORTA, TAMANHO_BUFFER, PADRAO) "
               "VALUES (200, 10, 'I', 'I', '127.0.0.1', 4001, 12, 0)");
    // This workstation has no item rows at all, which is a different case from EST03, whose item
    // exists but is not the default.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, "
               "PORTA, SLEEP) VALUES (20, 1, 'EST02', 'lider', 'COM2', 30)");
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, PORTA) "
               "VALUES (30, 1, 'EST03', 'COM1')");
    // Item 300 serves two cases: a workstation without a default scale, and a scale id that does
    // not belong to EST01.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
               "PORTA, PADRAO) VALUES (300, 30, 'COM4', 0)");
    // EST04: every device on a serial line of its own.
    host->exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
               "PORTA, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, CONTROLE_FLUXO, "
               "PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
               "CONTROLE_FLUXO_LEITOR, "
               "PORTA_LEITOR_2, BITS_SEGUNDOS_LEITOR_2, BITS_DADOS_LEITOR_2, BITS_PARADA_LEITOR_2, "
               "PARIDADE_LEITOR_2, CONTROLE_FLUXO_LEITOR_2, "
               "PORTA_LEITOR_PH, BITS_SEGUNDOS_LEITOR_PH, BITS_DADOS_LEITOR_PH, BITS_PARADA_LEITOR_PH, "
               "PARIDADE_LEITOR_PH, CONTROLE_FLUXO_LEITOR_PH, "
               "EQUIP_CLAS_PORTA, EQUIP_CLAS_BITS_SEGUNDOS, EQUIP_CLAS_BITS_DADOS, EQUIP_CLAS_BITS_PARADA, "
               "EQUIP_CLAS_PARIDADE, EQUIP_CLAS_CONTROLE_FLUXO) "
               "VALUES (40, 1, 'EST04', "
               "'com5', 9600, 8, 1, 'Nenhum', 'Nenhum', "
               "'com6', 4800, 7, 2, 'Par', 'Hardware', "
               "'com7', 19200, 8, 1, 'Ímpar', 'Software', "
               "'com8', 38400, 6, 2, 'Marca', 'Nenhum', "
               "'com9', 2400, 7, 1.5, 'Espaço', 'Software')");
    // This comes after the last insert and before the first read of the tests; keep new rows above
    // it.
    host->syncLibrary();
}

// Each row gives the three arguments of the read and the fields to check. Item 0 asks for the
// default scale, and another number is an ID_PARAMETRO_BALANCA_ITEM. Fields left out of the map
// are not compared.
void TstParametrizacaoPeriferico::precedencia_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("estacao");
    QTest::addColumn<int>("item");
    QTest::addColumn<QVariantMap>("esperado");

    // A zero in the item is a value and not a gap: UTILIZA_ESTABILIZACAO_BALANCA is 0 in the item
    // and 1 in the workstation, and 0 wins. Only a null lets the next source in.
    QTest::newRow("default item over workstation and model")
        << 1 << "EST01" << 0
        << QVariantMap{{"Parametrizado", true},
                       {"PortaComunicacao", "COM3"},           // item, upper-cased
                       {"BitsSegundos", 4800},                 // item
                       {"TempoEspera", 50},                    // workstation, the item has none
                       {"CaracterEstab", "E"},                 // workstation, first character only
                       {"UtilizaEstabilizacaoBalanca", 0},     // item
                       {"UtilizaEstabilizacaoBalancao", 0},    // workstation only
                       {"Balanca", "TOLEDO"},                  // model over workstation
                       {"TipoRotinaBalanca", "F"},             // model
                       {"FormaEnvioPeso", 1},                  // model, the item has none
                       {"PosicaoInicioIndicadorPesagem", 7},   // item over model
                       {"TamanhoIndicadorPesagem", 5},         // model
                       {"TamanhoBuffer", 0},                   // item only, 0 when null
                       {"ComandoLeituraPrix", 5},
                       {"protocoloBalancaPrix", 1},
                       {"balancaComunicacao", "S"},
                       {"detectar_porta_serial", 1},
                       {"id_parametro_balanca_item", 100.0},
                       {"id_parametro_balanca", 10.0},
                       {"PortaComunicacaoLeitor", "COM2"},
                       {"portaImpressora1", "LPT1"}};
    // No inserted row holds the G or the 0 expected for the routine and the sending form: they are
    // what the read gives when the scale has no model. The port shows the fallback, since the item
    // has none and the workstation's com1 becomes COM1.
    QTest::newRow("chosen item without a model")
        << 1 << "EST01" << 200
        << QVariantMap{{"Parametrizado", true},
                       {"PortaComunicacao", "COM1"},           // workstation
                       {"BitsSegundos", 9600},                 // workstation
                       {"CaracterEstab", "I"},                 // item
                       {"Balanca", "MODELO ESTACAO"},          // workstation's model name
                       {"TipoRotinaBalanca", "G"},
                       {"FormaEnvioPeso", 0},
                       {"TamanhoBuffer", 12},
                       {"balancaComunicacao", "I"},
                       {"balancaIP", "127.0.0.1"},
                       {"balancaIpPorta", 4001},
                       {"detectar_porta_serial", 0},
                       {"id_parametro_balanca_item", 200.0}};
    // A workstation without items still counts as configured and supplies its own port, wait time
    // and model name. The item id is then an invalid QVariant, not 0.
    QTest::newRow("workstation without scales")
        << 1 << "EST02" << 0
        << QVariantMap{{"Parametrizado", true},
                       {"PortaComunicacao", "COM2"},
                       {"TempoEspera", 30},
                       {"Balanca", "LIDER"},
                       {"TipoRotinaBalanca", "G"},
                       {"id_parametro_balanca_item", QVariant()},
                       {"id_parametro_balanca", 20.0}};
    // Having scales but no default one leaves the whole workstation unread, even though its own
    // row has a port.
    QTest::newRow("no default scale: not configured") << 1 << "EST03" << 0
                                                      << QVariantMap{{"Parametrizado", false}};
    // Asking by id does not depend on PADRAO. The item's COM4 wins over the workstation's COM1.
    QTest::newRow("no default scale: the scale asked for")
        << 1 << "EST03" << 300
        << QVariantMap{{"Parametrizado", true}, {"PortaComunicacao", "COM4"}};
    // The company is part of the search: EST01 exists for company 1 only.
    QTest::newRow("other company") << 2 << "EST01" << 0 << QVariantMap{{"Parametrizado", false}};
    // Item 300 exists but hangs on parameter row 30, while EST01 is row 10. The read must not fall
    // back to EST01's default item 100 when the id asked for does not fit.
    QTest::newRow("scale of another workstation") << 1 << "EST01" << 300 << QVariantMap{{"Parametrizado", false}};
}

void TstParametrizacaoPeriferico::precedencia()
{
    QFETCH(int, empresa);
    QFETCH(QString, estacao);
    QFETCH(int, item);
    QFETCH(QVariantMap, esperado);
    TParametrizacaoPeriferico p;
    // The record starts with a stale port, so a row that expects a port passes only if the read
    // really replaced it.
    p.LinhaBalanca.PortaComunicacao = QStringLiteral("left over from a previous read");
    LerParametrizacaoPeriferico(empresa, estacao, item, p);
    const QVariantMap lidos = Campos(p);
    // The loop goes over the expected fields, not over the fields read. QVERIFY2 is used to put
    // the field's name in the message, and the test stops at the first field that differs.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(lidos.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(it.key(), lidos.value(it.key()).toString(), it.value().toString())));
}

// When no workstation row is found, the record must end up as a newly constructed one, with
// nothing left from an earlier read.
void TstParametrizacaoPeriferico::semLinhaMantemValoresIniciais()
{
    TParametrizacaoPeriferico p;
    p.LinhaBalanca.PortaComunicacao = QStringLiteral("COM9");
    LerParametrizacaoPeriferico(1, QStringLiteral("NONE"), p);
    const QVariantMap lidos = Campos(p);
    // Comparing whole maps covers every field listed in Campos at once, including the COM9 set
    // above, which must be gone.
    QCOMPARE(lidos, Campos(TParametrizacaoPeriferico()));
    // Both stability flags start at 1, so code that clears the record to zeros would break this
    // rule.
    QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
    QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
    // Here the id is the number 0. A workstation that is found but has no scale gives an invalid
    // QVariant instead, so callers can tell the two apart.
    QCOMPARE(p.id_parametro_balanca_item, QVariant(0));
}

// Each text goes through both functions, so a row also fixes what a function does with a word
// meant for the other. Parity falls back to ppEspaco and flow control to cfNenhum: "Hardware"
// gives ppEspaco and cfHardware.
void TstParametrizacaoPeriferico::textosDeParidadeEFluxo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("fluxo");
    QTest::newRow("Nenhum") << "Nenhum" << int(ppNenhum) << int(cfNenhum);
    QTest::newRow("Par") << "Par" << int(ppPar) << int(cfNenhum);
    QTest::newRow("ímpar, any case") << QStringLiteral("ímpar") << int(ppImpar) << int(cfNenhum);
    QTest::newRow("Marca") << "MARCA" << int(ppMarca) << int(cfNenhum);
    QTest::newRow("Espaço") << QStringLiteral("Espaço") << int(ppEspaco) << int(cfNenhum);
    QTest::newRow("unknown") << "Xon" << int(ppEspaco) << int(cfNenhum);
    QTest::newRow("Hardware") << "Hardware" << int(ppEspaco) << int(cfHardware);
    QTest::newRow("software") << "software" << int(ppEspaco) << int(cfSoftware);
}

void TstParametrizacaoPeriferico::textosDeParidadeEFluxo()
{
    QFETCH(QString, texto);
    QTEST(int(ParidadeDoTexto(texto)), "paridade");
    QTEST(int(ControleFluxoDoTexto(texto)), "fluxo");
}

// Ports, rates and parities differ between all five devices, so reading another device's column
// shows in at least one check. Data bits, stop bits and flow control repeat, as with the 8 data
// bits of the scale and of the second reader.
void TstParametrizacaoPeriferico::linhaSerialDeCadaDispositivo_data()
{
    QTest::addColumn<QString>("dispositivo");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<int>("bitsSegundos");
    QTest::addColumn<int>("bitsDados");
    // Stop bits are a double because of the classifier's 1.5, which an int column would cut to 1.
    QTest::addColumn<double>("bitsParada");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("fluxo");
    // The database holds the ports in lower case, as in com5, and the rows expect them in upper
    // case.
    QTest::newRow("scale") << "LinhaBalanca" << "COM5" << 9600 << 8 << 1.0 << int(ppNenhum) << int(cfNenhum);
    QTest::newRow("reader") << "LinhaLeitor" << "COM6" << 4800 << 7 << 2.0 << int(ppPar) << int(cfHardware);
    QTest::newRow("second reader") << "LinhaLeitor2" << "COM7" << 19200 << 8 << 1.0 << int(ppImpar)
                                   << int(cfSoftware);
    QTest::newRow("pH meter") << "LinhaLeitorPH" << "COM8" << 38400 << 6 << 2.0 << int(ppMarca) << int(cfNenhum);
    QTest::newRow("classifier, one and a half stop bits")
        << "LinhaEquipClas" << "COM9" << 2400 << 7 << 1.5 << int(ppEspaco) << int(cfSoftware);
}

// Each device's line comes from its own columns.
void TstParametrizacaoPeriferico::linhaSerialDeCadaDispositivo()
{
    // Pointers to members turn the device name in a row into the field to check, so one test body
    // serves all the lines.
    const QHash<QString, TLinhaSerial TParametrizacaoPeriferico::*> linhas{
        {"LinhaBalanca", &TParametrizacaoPeriferico::LinhaBalanca},
        {"LinhaLeitor", &TParametrizacaoPeriferico::LinhaLeitor},
        {"LinhaLeitor2", &TParametrizacaoPeriferico::LinhaLeitor2},
        {"LinhaLeitorPH", &TParametrizacaoPeriferico::LinhaLeitorPH},
        {"LinhaEquipClas", &TParametrizacaoPeriferico::LinhaEquipClas}};
    QFETCH(QString, dispositivo);
    TParametrizacaoPeriferico p;
    LerParametrizacaoPeriferico(1, QStringLiteral("EST04"), p);
    // The names in the table must match the keys of the hash exactly. An unknown name would give a
    // null member pointer, which must not be dereferenced.
    const TLinhaSerial &linha = p.*linhas.value(dispositivo);
    QTEST(linha.PortaComunicacao, "porta");
    QTEST(int(linha.BitsSegundos), "bitsSegundos");
    QTEST(int(linha.BitsDados), "bitsDados");
    QTEST(linha.BitsParada, "bitsParada");
    QTEST(int(linha.Paridade), "paridade");
    QTEST(int(linha.ControleFluxo), "fluxo");
}

// QTEST_MAIN writes the main function that creates the application object and runs the slots. The
// .moc include below it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstParametrizacaoPeriferico)
#include "tst_parametrizacaoperiferico.moc"
