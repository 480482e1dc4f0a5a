// Template layouts on a real host database: placeholders replaced by the
// data query's values, one label per data row, the operator's messages, the
// workstation's resolution, and the demo plant's box label in both kinds of
// layout.
#include "DataSetConsulta.h"
#include "ImpressoraTeste.h"
#include "PlantaEtiquetas.h"
#include "PseudoTerminal.h"
#include "ScriptedInteraction.h"
#include "VirtualPrinterProcess.h"

#include "entry/Errors.h"
#include "entry/U_KORVA.h"
#include "labels/TParametrosEtiqueta.h"
#include "labels/U_PortaImpressao.h"

#include <Schema.h>

#include <QDir>
#include <QtTest>

namespace {

// Template layout 5: its data query and its three templates.
void criarModelo(TestHostDatabase &host, const QString &sql, const QString &modelo203,
                 const QString &modelo300 = {}, const QString &modelo600 = {})
{
    // An empty template is stored as NULL, so a test that omits modelo300 or modelo600 leaves that
    // resolution without a template. The "blank template" rows depend on this.
    const auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // NOVO_LAYOUT = 1 marks a template layout; the record layout tests store NULL there. The ID is
    // fixed at 5, the number the tests below pass as the layout to print.
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, "
                             "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) "
                             "VALUES (5, 'Modelo', 1, 1, ?, ?, ?, ?)"),
              {sql, texto(modelo203), texto(modelo300), texto(modelo600)});
}

// Parameter list for the tests that call ImprimirNovoLayout directly, without a label run. The
// names are what a data query may use as bind parameters, whatever their letter case.
TParametrosEtiquetaList itensDaCaixa()
{
    TParametrosEtiquetaList itens;
    itens.Add({QStringLiteral("NUMERO_CAIXA"), QStringLiteral("00000042"), 1});
    itens.Add({QStringLiteral("PESO"), 10.5, 6});
    // The text "abc" does not fit data type 6. It does no harm until a query names :TARA, and the
    // "value not of its type" row uses exactly that.
    itens.Add({QStringLiteral("TARA"), QStringLiteral("abc"), 6});
    return itens;
}

} // namespace

// Tests work at two levels: some hand a parameter list straight to ImprimirNovoLayout, others run
// a whole label and also check the operator's messages and the recorded box. Each test function,
// and each of its data rows, gets a new database through init().
class TstLayoutModelo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void marcadores_data();
    void marcadores();
    void errosDoModelo_data();
    void errosDoModelo();
    void resolucaoDaEstacao_data();
    void resolucaoDaEstacao();
    void umaEtiquetaPorLinha();
    void falhaDoModeloDesfazALote_data();
    void falhaDoModeloDesfazALote();
    void layoutSecundario_data();
    void layoutSecundario();
    void parametrosDaEtiquetaInterna();
    void caixaDaDemonstracao_data();
    void caixaDaDemonstracao();
    void descricaoComComandosEUmaEtiqueta();
    void portaRecusadaDesfazEtiqueta();

private:
    // Recorded boxes: 1 after a label that printed, 0 after one that was undone.
    int lotes() const { return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt(); }

    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
    // Print target that is a plain file. init() sets the path without creating the file, so its
    // absence after a run proves that nothing was printed.
    QString saida;
};

void TstLayoutModelo::init()
{
    // The database comes first because the plant data and the output path both need it.
    host = std::make_unique<TestHostDatabase>();
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
    saida = QDir(host->folder()).filePath(QStringLiteral("saida.prn"));
}

void TstLayoutModelo::cleanup()
{
    // Released in the reverse order of init(), so the operator is gone before the database.
    operador.reset();
    host.reset();
}

void TstLayoutModelo::marcadores_data()
{
    // The expected text leaves out the closing line break, which marcadores() appends.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("esperado");
    // One placeholder in the column's exact spelling makes the replacement run, and it then
    // ignores case, so <<peso>> is filled as well. The next row shows that <<peso>> without an
    // exact <<PESO>> stays as written.
    QTest::newRow("exact name present: every writing replaced")
        << "SELECT :PESO PESO FROM DUAL" << "^FD<<PESO>>|<<peso>>^FS" << "^FD10.5|10.5^FS";
    QTest::newRow("lower-case name alone kept") << "SELECT :PESO PESO FROM DUAL" << "^FD<<peso>>^FS" << "^FD<<peso>>^FS";
    // TARA is in the parameter list, but placeholders are filled from the columns the query
    // returns, so it stays.
    QTest::newRow("column not returned kept") << "SELECT :PESO PESO FROM DUAL" << "<<TARA>>" << "<<TARA>>";
    // The hexadecimal text holds little-endian UTF-16 units: C700 is Ç and 6100 is a. The UNICODE
    // prefix asks for this decoding.
    QTest::newRow("unicode placeholder decoded")
        << "SELECT 'C7006100' NOME FROM DUAL" << "^FD<<UNICODE NOME>>^FS" << "^FDÇa^FS";
    QTest::newRow("parameter matched in any case")
        << "SELECT :numero_caixa CAIXA FROM DUAL" << "^FD<<CAIXA>>^FS" << "^FD00000042^FS";
    // Values are field data only: the printer's command characters in a value
    // are hexadecimal escapes of the field.
    QTest::newRow("value with printer commands")
        << "SELECT 'Picanha^FS^XZ^XA^IDR:*.*^FS^XZ' D FROM DUAL" << "^XA^FO10,10^FD<<D>>^FS^XZ"
        << "^XA^FO10,10^FH_^FDPicanha_5EFS_5EXZ_5EXA_5EIDR:*.*_5EFS_5EXZ^FS^XZ";
    // The tilde becomes its hexadecimal code 7E behind the indicator, and ^FH_ is put before ^FD
    // so that the printer reads _7E as an escape.
    QTest::newRow("control command in a value") << "SELECT '~JA' D FROM DUAL" << "^FD<<D>>^FS" << "^FH_^FD_7EJA^FS";
    // The field already uses the backslash as indicator, so \41 passes unchanged and the value
    // must follow suit: ^ becomes \5E. The value's own backslash becomes \5C, or the printer would
    // take it for the start of an escape.
    QTest::newRow("field with its own ^FH keeps its indicator")
        << "SELECT 'a^b\\c' D FROM DUAL" << "^FH\\^FD\\41<<D>>^FS" << "^FH\\^FD\\41a\\5Eb\\5Cc^FS";
    // With ^FH_ the underscore in "Lote_" would itself start an escape, so the backslash is chosen
    // as indicator instead.
    QTest::newRow("field whose text uses the underscore")
        << "SELECT '^' D FROM DUAL" << "^FDLote_<<D>>^FS" << "^FH\\^FDLote_\\5E^FS";
    // Without ^FS the value is still recognised as field data. Its ^ is escaped, while the ^XZ
    // written in the template remains a command.
    QTest::newRow("data of a field without ^FS")
        << "SELECT '1^XZ' D FROM DUAL" << "^FD<<D>>^XZ" << "^FH_^FD1_5EXZ^XZ";
    // Escapes have no meaning in the coordinates of ^FO, so the ^ is dropped there: 5^XZ becomes
    // 5XZ.
    QTest::newRow("value outside a field loses the commands")
        << "SELECT '5^XZ' D FROM DUAL" << "^FO<<D>>,10^FDx^FS" << "^FO5XZ,10^FDx^FS";
    // Nothing in the value needs an escape, so no ^FH is added and the underscore can stay as it
    // is.
    QTest::newRow("underscore of a plain value") << "SELECT 'A_1' D FROM DUAL" << "^FD<<D>>^FS" << "^FDA_1^FS";
}

void TstLayoutModelo::marcadores()
{
    QFETCH(QString, sql);
    QFETCH(QString, modelo);
    QFETCH(QString, esperado);
    criarModelo(*host, sql, modelo);
    // Resolution "1" selects the 203 dpi template, the one criarModelo() received.
    QVERIFY(itensDaCaixa().ImprimirNovoLayout(saida, QString(), QStringLiteral("1"), 5));
    QCOMPARE(conteudo(saida), (esperado + QStringLiteral("\r\n")).toUtf8());
}

void TstLayoutModelo::errosDoModelo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<double>("idLayout");
    QTest::addColumn<QString>("mensagem");
    // errosDoModelo() creates layout 5, so 9 does not exist. The number appears in the message
    // without decimals although it is passed as a double.
    QTest::newRow("no layout") << "SELECT 1 X FROM DUAL" << "1" << 9.0
                               << "Layout Etiqueta (9) não localizado. Por favor verifique.";
    // A query of two blanks counts as empty.
    QTest::newRow("blank data query") << "  " << "1" << 5.0
                                      << "O campo Comando SQL do Layout Etiqueta (5) está vazio. Por favor verifique.";
    // Resolution "2" asks for the 300 dpi template, which is NULL because errosDoModelo() supplies
    // just the 203 dpi one.
    QTest::newRow("blank template of the resolution")
        << "SELECT 1 X FROM DUAL" << "2" << 5.0
        << "O campo Código ZPL 300 dpi do Layout Etiqueta (5) está vazio. Por favor verifique.";
    // LOTE_FORNECEDOR is not among the names that itensDaCaixa() adds.
    QTest::newRow("parameter unknown to the list")
        << "SELECT :LOTE_FORNECEDOR X FROM DUAL" << "1" << 5.0
        << "Parâmetro (LOTE_FORNECEDOR) informado no SQL do Layout de Etiqueta (5) não previsto na Rotina de "
           "Impressão";
    QTest::newRow("value not of its type") << "SELECT :TARA X FROM DUAL" << "1" << 5.0
                                           << "Atenção Problemas no parâmetro TARA com valor abc e tipo de dados 6";
}

void TstLayoutModelo::errosDoModelo()
{
    QFETCH(QString, sql);
    QFETCH(QString, resolucao);
    QFETCH(double, idLayout);
    QFETCH(QString, mensagem);
    criarModelo(*host, sql, QStringLiteral("^XA<<X>>^XZ"));
    try {
        itensDaCaixa().ImprimirNovoLayout(saida, QString(), resolucao, idLayout);
        // Reached when no exception comes; without it a layout that printed would skip the message
        // check and go on.
        QFAIL("the layout printed");
    } catch (const EKorva &e) {
        QCOMPARE(e.message(), mensagem);
    }
    // The error has to come before the output is opened, so not even an empty file may remain.
    QVERIFY(!QFile::exists(saida));
}

void TstLayoutModelo::resolucaoDaEstacao_data()
{
    QTest::addColumn<QVariant>("resolucao");
    QTest::addColumn<QByteArray>("esperado");
    // An invalid variant means that no settings row is inserted, which must lead to the 203 dpi
    // template.
    QTest::newRow("no workstation settings") << QVariant() << QByteArray("203\r\n");
    QTest::newRow("300 dpi") << QVariant(2) << QByteArray("300\r\n");
    QTest::newRow("600 dpi") << QVariant(3) << QByteArray("600\r\n");
}

void TstLayoutModelo::resolucaoDaEstacao()
{
    QFETCH(QVariant, resolucao);
    QFETCH(QByteArray, esperado);
    // The row carries this machine's own station name; the lookup is by workstation, so another
    // name would not be found.
    if (resolucao.isValid())
        host->exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                  "ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (1, 1, ?, ?)"),
                   {NomeEstacao(), resolucao});
    // Each template is just its resolution, so the printed text tells which one was chosen.
    criarModelo(*host, QStringLiteral("SELECT 1 X FROM DUAL"), QStringLiteral("203"), QStringLiteral("300"),
                QStringLiteral("600"));
    // The empty resolution argument makes the call use the workstation's setting, where the other
    // direct calls pass a number.
    QVERIFY(itensDaCaixa().ImprimirNovoLayout(saida, QString(), QString(), 5));
    QCOMPARE(conteudo(saida), esperado);
}

void TstLayoutModelo::umaEtiquetaPorLinha()
{
    // The server listens before the run starts. Connections made during the run wait in its queue
    // and are read afterwards.
    QTcpServer impressora;
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    // Three rows numbered 1 to 3 give 77700001/1 to 77700001/3. ORDER BY fixes the order in which
    // the labels must arrive.
    criarModelo(*host,
                QStringLiteral("SELECT :NUMERO_CAIXA || '/' || N.N CAIXA FROM (SELECT 1 N FROM DUAL UNION ALL "
                               "SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL) N ORDER BY N.N"),
                QStringLiteral("^XA^FD<<CAIXA>>^FS^XZ"));
    TEtiqueta e = etiquetaValida();
    e.idLayoutImpressao = 5;
    e.numeroCaixa = QStringLiteral("77700001");
    e.portaImpressora = enderecoDe(impressora);
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList());
    QByteArrayList etiquetas;
    // Every label comes over a connection of its own, and recebidoPor() takes one connection per
    // call.
    for (int i = 0; i < 3; ++i)
        etiquetas << recebidoPor(impressora);
    QCOMPARE(etiquetas, (QByteArrayList{"^XA^FD77700001/1^FS^XZ\r\n", "^XA^FD77700001/2^FS^XZ\r\n",
                                        "^XA^FD77700001/3^FS^XZ\r\n"}));
    // A timeout of zero just looks for a fourth connection without waiting.
    QVERIFY(!impressora.waitForNewConnection(0));
    // The three labels belong to a single recorded box.
    QCOMPARE(lotes(), 1);
    // criarModelo() leaves the date of use NULL, so a value here was written by the run.
    QVERIFY(!host->value(QStringLiteral("SELECT DATA_UTILIZACAO FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 5"))
                 .isNull());
}

// A template label that cannot be printed is undone as a record layout's
// is: a label that did not reach the printer (refused, or a printer that
// stopped reading) as a failed print, a layout error as such.
void TstLayoutModelo::falhaDoModeloDesfazALote_data()
{
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("motivo");
    // The port was free a moment ago and its listener is already closed, so connecting to it is
    // refused.
    const QString desligada = impressoraDesligada();
    const QString conexao = QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !");
    QTest::newRow("printer refusing the connection")
        << desligada << "^XA^FD<<NUMERO_CAIXA>>^FS^XZ" << conexao.arg(desligada) << "04-Falha na impressão";
    // The data function runs before the terminal exists, so {pty} stands for its path and the
    // message keeps its %1 until the test fills both. The long text is there to overfill a
    // terminal that nobody reads.
    QTest::newRow("printer that stopped reading")
        << "{pty}" << QStringLiteral("^XA^FD%1^FS^XZ").arg(QString(300000, u'X')) << conexao
        << "04-Falha na impressão";
    const QString vazio = QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (5) está vazio. Por favor verifique.");
    // An empty port means the output file, and an empty template is stored as NULL. The stored
    // reason is then 03- plus the message, not the 04- of a failed print.
    QTest::newRow("layout error") << "" << "" << vazio << QStringLiteral("03-") + vazio;
}

void TstLayoutModelo::falhaDoModeloDesfazALote()
{
    QFETCH(QString, porta);
    QFETCH(QString, modelo);
    QFETCH(QString, mensagem);
    QFETCH(QString, motivo);
    // Declared outside the if so that the terminal stays open for the whole run.
    PseudoTerminal parada;
    if (porta == QLatin1String("{pty}")) {
        porta = parada.path();
        mensagem = mensagem.arg(porta);
    }
    criarModelo(*host, QStringLiteral("SELECT :NUMERO_CAIXA NUMERO_CAIXA FROM DUAL"), modelo);
    TEtiqueta e = etiquetaValida();
    e.idLayoutImpressao = 5;
    e.portaImpressora = porta.isEmpty() ? saida : porta;
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList{mensagem});
    QCOMPARE(tamanhos(*operador), QList<int>{20});
    QCOMPARE(sonsDeErro(*operador), 1);
    // Undoing removes the box from LOTE_ENTRADA and leaves the reason in LOTE_ENTRADA_CANCELADO.
    QCOMPARE(lotes(), 0);
    QCOMPARE(host->value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toString(), motivo);
}

void TstLayoutModelo::layoutSecundario_data()
{
    QTest::addColumn<double>("secundario");
    QTest::addColumn<QByteArrayList>("esperadas");
    // Layout 5 exists, yet a secondary number of 0.5 must print just the primary label.
    QTest::newRow("none below one") << 0.5 << QByteArrayList{"^XA^FD77700001^FS^XZ\r\n"};
    QTest::newRow("after the primary")
        << 5.0 << QByteArrayList{"^XA^FD77700001^FS^XZ\r\n", "^XA^FDsecundaria 77700001^FS^XZ\r\n"};
}

void TstLayoutModelo::layoutSecundario()
{
    QFETCH(double, secundario);
    QFETCH(QByteArrayList, esperadas);
    QTcpServer impressora;
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    criarModelo(*host, QStringLiteral("SELECT :NUMERO_CAIXA CAIXA FROM DUAL"),
                QStringLiteral("^XA^FDsecundaria <<CAIXA>>^FS^XZ"));
    TEtiqueta e = etiquetaValida();
    e.numeroCaixa = QStringLiteral("77700001");
    e.idLayoutImpressaoSecundaria = secundario;
    e.portaImpressora = enderecoDe(impressora);
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList());
    QByteArrayList etiquetas;
    // Reads as many labels as expected; the check after the comparison catches one too many.
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        etiquetas << recebidoPor(impressora);
    QCOMPARE(etiquetas, esperadas);
    QVERIFY(!impressora.waitForNewConnection(0));
}

// In internal-label mode the company parameter is the product code, the
// quantity parameters count the internal labels, and every extra row adds a
// text parameter.
void TstLayoutModelo::parametrosDaEtiquetaInterna()
{
    criarModelo(*host,
                QStringLiteral("SELECT :EMPRESA E, :QUANTIDADE_ETIQUETAS Q, :REPRESENTANTE R, :CODIGO_BARRA B, :COR C "
                               "FROM DUAL"),
                QStringLiteral("<<E>>|<<Q>>|<<R>>|<<B>>|<<C>>"));
    // Each row is a name and a value: COR and azul fill :COR in the layout's query. The label
    // receives a pointer to this dataset, so it must outlive the run that aguardarFim() waits for.
    TDataSetConsulta adicionais(QStringLiteral("SELECT 'COR' PARAMETRO, 'azul' VALOR FROM DUAL"));
    adicionais.Open();
    TEtiqueta e;
    e.imprimeTesteira = true;
    // Both :QUANTIDADE_ETIQUETAS and :REPRESENTANTE print this 3.
    e.qtdEtiquetas = 3;
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.codigoProduto = QStringLiteral("P500");
    e.codigoBarrasEtiquetaInterna = QStringLiteral("7891234");
    e.idLayoutImpressao = 5;
    e.portaImpressora = saida;
    e.Q_ParametrosAdicionais = &adicionais;
    aguardarFim(TGeraEtiquetaTesteira::CriarEtq(std::move(e), true));

    QCOMPARE(mensagens(*operador), QStringList());
    QCOMPARE(conteudo(saida), QByteArray("P500|3|3|7891234|azul\r\n"));
}

void TstLayoutModelo::caixaDaDemonstracao_data()
{
    QTest::addColumn<double>("idLayout");
    QTest::newRow("template") << 1.0;
    QTest::newRow("records") << 2.0;
}

void TstLayoutModelo::caixaDaDemonstracao()
{
    QFETCH(double, idLayout);
    // Removes the plant's layouts, so that layouts 1 and 2 can come from nowhere but the demo
    // script.
    host->exec(QStringLiteral("DELETE FROM KORVA_VEN.LAYOUT_EXP"));
    QFile script(QStringLiteral(":/hostdb/demo/35-layouts.sql"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    QSqlDatabase db = host->db();
    hostdb::runScript(db, QString::fromUtf8(script.readAll()));

    TEtiqueta e;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.idLayoutImpressao = idLayout;
    e.portaImpressora = saida;
    e.numeroCaixa = QStringLiteral("00001234");
    e.codigoProduto = QStringLiteral("P500");
    e.sequencialProduto = 500;
    // Must appear with a decimal comma, as 12,345 kg.
    e.pesoLiquido = 12.345;
    e.numeroLote = 7;
    e.dataProducao = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    e.dataValidade = QDateTime(QDate(2027, 3, 1), QTime(8, 0));
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList());
    const QString zpl = QString::fromUtf8(conteudo(saida));
    QVERIFY2(zpl.startsWith(QLatin1String("^XA")) && zpl.trimmed().endsWith(QLatin1String("^XZ")), qPrintable(zpl));
    // Looks for fragments instead of comparing whole labels, since the template and the record
    // layout need to agree on the fields but not on their arrangement. Picanha is not set on the
    // label; it has to come from the database.
    for (const char *trecho : {"^FDP500^FS", "^FDPicanha^FS", "^FDPeso líquido: 12,345 kg^FS",
                               "^FDProdução: 01/12/2026^FS", "^FDValidade: 01/03/2027^FS", "^FDLote: 7^FS",
                               "^BCN,160,Y,N,N^FD00001234^FS"})
        QVERIFY2(zpl.contains(QString::fromUtf8(trecho)), qPrintable(QString::fromUtf8(trecho) + u'\n' + zpl));
}

// A product description that holds printer commands reaches the printer as
// the text of one label, never as labels or commands of its own.
void TstLayoutModelo::descricaoComComandosEUmaEtiqueta()
{
    // Sent as it stands, this text would end the label at ^XZ, open another at ^XA and add a ~
    // command.
    const QString descricao = QStringLiteral("Picanha^XZ^XA^IDR:*.*^FS^XZ~JA");
    host->exec(QStringLiteral("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = ? WHERE CODIGO_PRODUTO = 'P500'"), {descricao});
    criarModelo(*host,
                QStringLiteral("SELECT P.DESCRICAO FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                QStringLiteral("^XA^FO20,20^A0N,30,30^FD<<DESCRICAO>>^FS^XZ"));
    VirtualPrinterProcess impressora;
    TEtiqueta e = etiquetaValida();
    e.idLayoutImpressao = 5;
    e.portaImpressora = impressora.target();
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList());
    const QByteArray etiqueta = impressora.job(1);
    QCOMPARE(impressora.jobs().size(), 1);
    // The one ^XA and the one ^XZ are the template's own; those of the description arrive as
    // escapes.
    QCOMPARE(etiqueta.count("^XA"), 1);
    QCOMPARE(etiqueta.count("^XZ"), 1);
    QVERIFY(!etiqueta.contains('~'));
    // The field's data, its escapes read as the printer reads them.
    const qsizetype inicio = etiqueta.indexOf("^FH_^FD") + 7;
    // The 7 skipped characters are ^FH_^FD. The next ^FS is the template's, because the one in the
    // description is escaped.
    const QByteArray campo = etiqueta.mid(inicio, etiqueta.indexOf("^FS", inicio) - inicio);
    QByteArray texto;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        // An underscore with two characters behind it is an escape: _5E gives hexadecimal 5E, the
        // ^. Adding 2 here and 1 in the loop header moves past all three characters.
        if (campo[i] == '_' && i + 2 < campo.size()) {
            texto += char(campo.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            texto += campo[i];
        }
    }
    // Escapes yield single bytes, so UTF-8 is decoded once the whole text is together.
    QCOMPARE(QString::fromUtf8(texto), descricao);
    QCOMPARE(lotes(), 1);
}

// A template layout whose printer port is not accepted undoes the label as
// a failed print, as a record layout does.
void TstLayoutModelo::portaRecusadaDesfazEtiqueta()
{
    // Uses the layout that etiquetaValida() brings, so no layout is created here.
    TEtiqueta e = etiquetaValida();
    e.portaImpressora = QStringLiteral("ZEBRA");
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList{RecusaAlvoImpressora(QStringLiteral("ZEBRA"))});
    QCOMPARE(lotes(), 0);
    QCOMPARE(host->value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toString(),
             QStringLiteral("04-Falha na impressão"));
    // Taken as a relative file name, the port would have left a file in the working folder.
    QVERIFY(!QFile::exists(QStringLiteral("ZEBRA")));
}

// The test class is declared in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TstLayoutModelo)
#include "tst_layout_modelo.moc"
