// Record layouts on a real host database: the worker has the database render
// the layout's fields over the data query, writes the print file, sends it
// to a real file or network printer, and undoes a label it cannot print.
#include "ImpressoraTeste.h"
#include "PlantaEtiquetas.h"
#include "ScriptedInteraction.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "labels/LayoutRegistro.h"
#include "labels/U_PortaImpressao.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A field of record layout 2: its record (order and fixed width), type,
// mask, width, content and trimming.
struct Campo {
    // Fields with the same number belong to one record and print on one line.
    int registro = 1;
    // 1 pads the record's fields to their widths. It is a property of the record, so the value of
    // the record's first field counts.
    int fixo = 0;
    // V prints a column, C a constant text, and U a column holding hexadecimal UTF-16 units.
    QString tipo;
    QString formato;
    // A variant rather than an int, so that a test can store a width that is not a number.
    QVariant tamanho = 0;
    QString conteudo;
    // 1 trims the blanks around the content.
    int elimina = 0;
};

Campo fixo(const QString &coluna, int tamanho, const QString &formato = {})
{
    // Positional initialisation: the values follow the order of Campo's members, so a member added
    // in between shifts them. The three helpers all place their field in record 1.
    return {1, 1, QStringLiteral("V"), formato, tamanho, coluna, 0};
}
Campo variavel(const QString &coluna, const QString &formato = {})
{
    return {1, 0, QStringLiteral("V"), formato, 0, coluna, 0};
}
Campo constante(const QString &texto, int elimina = 0) { return {1, 0, QStringLiteral("C"), {}, 0, texto, elimina}; }

// The same number stands literally in the SQL of criarLayoutRegistro() and in the expected
// messages, so they change together.
constexpr double kLayout = 2;

// What other accounts may do with a file.
constexpr QFile::Permissions kOutrasContas{QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther};

void criarLayoutRegistro(TestHostDatabase &host, const QString &sql, const QList<Campo> &campos, int ativo = 1)
{
    // NOVO_LAYOUT stays NULL, which makes this a record layout and not a template.
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
                             "VALUES (2, 'Caixa em registros', ?, NULL, ?)"),
              {ativo, sql});
    int ordem = 0;
    for (const Campo &c : campos) {
        ++ordem;
        // Fields that share a record repeat this insert. OR IGNORE drops the repeats, so the
        // record keeps the fixed flag of its first field.
        host.exec(QStringLiteral("INSERT OR IGNORE INTO KORVA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, "
                                 "ID_LAYOUT_EXP, ORDEM, FIXO) VALUES (?, 2, ?, ?)"),
                  {c.registro, c.registro, c.fixo});
        // The counter is both the field's ID and its order. It runs on across records without
        // restarting, which keeps the IDs unique.
        host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, "
                                 "ORDEM, TIPO, FORMATO, TAMANHO, CONTEUDO, ELIMINA_ESPACO_VAZIO) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {ordem, c.registro, ordem, c.tipo, c.formato.isEmpty() ? QVariant() : QVariant(c.formato), c.tamanho,
                   c.conteudo, c.elimina});
    }
}

// The text that wraps a layout error, with the layout's number and description as
// criarLayoutRegistro() stores them.
QString erroDeLayout(const QString &erro)
{
    return QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n2 - Caixa em registros!\n\n")
        + erro;
}

} // namespace

// Lets the data tables carry a list of fields as a column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QList<Campo>)

class TstLayoutRegistro : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linhaImpressa_data();
    void linhaImpressa();
    void linhasPorRegistro();
    void camposUnicodeVaoDiretoAPorta();
    void falhaNoEnvioDesfazEtiqueta_data();
    void falhaNoEnvioDesfazEtiqueta();
    void falhaDoLayoutDesfazEtiqueta_data();
    void falhaDoLayoutDesfazEtiqueta();
    void larguraQueNaoENumero();
    void desfazerQueFalhaEncerraExecucao();
    void layoutInexistenteEncerraExecucao();
    void nomeDoArquivoDeImpressao_data();
    void nomeDoArquivoDeImpressao();
    void portaRecusadaDesfazEtiqueta();
    void arquivoDeImpressaoNaoSegueLink();

private:
    TEtiqueta etiqueta(const QString &porta) const;
    QString motivoCancelamento() const;
    int lotes() const;
    QStringList arquivosDeImpressao() const;

    std::unique_ptr<TestHostDatabase> host;
    std::unique_ptr<ScriptedInteraction> operador;
    QString saida;
};

void TstLayoutRegistro::init()
{
    // The database's folder must exist before TMPDIR can name it.
    host = std::make_unique<TestHostDatabase>();
    // Print files go to this test's own temporary folder.
    qputenv("TMPDIR", host->folder().toLocal8Bit());
    host->syncLibrary();
    criarPlanta(*host);
    operador = std::make_unique<ScriptedInteraction>();
    saida = QDir(host->folder()).filePath(QStringLiteral("saida.prn"));
}

void TstLayoutRegistro::cleanup()
{
    operador.reset();
    host.reset();
    // The folder belongs to the database just released, so TMPDIR must not go on naming it.
    qunsetenv("TMPDIR");
}

// A valid label sent to the given port with layout 2. The box number is fixed because expected
// outputs and messages quote it.
TEtiqueta TstLayoutRegistro::etiqueta(const QString &porta) const
{
    TEtiqueta e = etiquetaValida();
    e.idLayoutImpressao = kLayout;
    e.numeroCaixa = QStringLiteral("77700001");
    e.portaImpressora = porta;
    return e;
}

QString TstLayoutRegistro::motivoCancelamento() const
{
    // The reason is stored when a label is undone. Its prefix tells the kind: 02- no data, 03-
    // layout error, 04- failed print.
    return host->value(QStringLiteral("SELECT MOTIVO FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toString();
}

int TstLayoutRegistro::lotes() const
{
    return host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA")).toInt();
}

QStringList TstLayoutRegistro::arquivosDeImpressao() const
{
    // Print files still lying in the temporary folder. An empty list after a run shows that the
    // worker removed its file.
    return QDir(PastaArquivosImpressao()).entryList(QDir::Files);
}

void TstLayoutRegistro::linhaImpressa_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<Campo>>("campos");
    QTest::addColumn<QByteArray>("esperado");
    // AB is padded to 5 and C to 3, giving "AB   C  "; trimming the line then removes just the two
    // blanks at the end.
    QTest::newRow("fixed widths keep the inner blanks")
        << "SELECT 'AB' A, 'C' B FROM DUAL" << QList<Campo>{fixo("A", 5), fixo("B", 3)} << QByteArray("AB   C\r\n");
    // "0,75" fills 4 of 8 places, so 4 blanks precede kg. Had the mask's sign place been kept, as
    // in the next row, only 3 would remain once the line is trimmed.
    QTest::newRow("mask prints comma decimals")
        << "SELECT :TARA_CAIXA TARA FROM DUAL" << QList<Campo>{fixo("TARA", 8, "0.00"), {1, 1, "C", {}, 2, "kg", 0}}
        << QByteArray("0,75    kg\r\n");
    // The mask 000 turns 2 into " 002", where the blank is the place of the sign. The constant Q
    // in front protects it from the trimming of the line.
    QTest::newRow("number of a variable record keeps its sign place")
        << "SELECT :QUANTIDADE QTD FROM DUAL" << QList<Campo>{constante("Q"), variavel("QTD", "000")}
        << QByteArray("Q 002\r\n");
    // The quote in the constant must survive its way through the render query. The second constant
    // shows that the blanks after O'K are gone.
    QTest::newRow("literal with a quote, trimmed")
        << "SELECT 1 A FROM DUAL" << QList<Campo>{constante("  O'K  ", 1), constante("|")} << QByteArray("O'K|\r\n");
    QTest::newRow("date mask")
        << "SELECT :DATA_ABATE ABATE FROM DUAL" << QList<Campo>{variavel("ABATE", "DD/MM/YYYY HH24:MI")}
        << QByteArray("03/11/2026 06:30\r\n");
    // A mask that writes a date-time in the database's stored form prints
    // that text, not the date read back from it.
    QTest::newRow("date mask of the stored form")
        << "SELECT :DATA_ABATE ABATE FROM DUAL" << QList<Campo>{variavel("ABATE", "YYYY-MM-DD HH24:MI:SS")}
        << QByteArray("2026-11-03 06:30:00\r\n");
    // The stored form has 19 characters, 10 for the date, a blank and 8 for the time, so the bar
    // follows without padding.
    QTest::newRow("date mask of the stored form, fixed width")
        << "SELECT :DATA_ABATE ABATE FROM DUAL"
        << QList<Campo>{fixo("ABATE", 19, "YYYY-MM-DD HH24:MI:SS"), {1, 1, "C", {}, 1, "|", 0}}
        << QByteArray("2026-11-03 06:30:00|\r\n");
    // A binary column is skipped without an error, and the rest of the line still prints.
    QTest::newRow("column of another type left out")
        << "SELECT X'00' B, 'Z' T FROM DUAL" << QList<Campo>{variavel("B"), variavel("T")} << QByteArray("Z\r\n");
}

void TstLayoutRegistro::linhaImpressa()
{
    QFETCH(QString, sql);
    QFETCH(QList<Campo>, campos);
    QFETCH(QByteArray, esperado);
    criarLayoutRegistro(*host, sql, campos);
    TEtiqueta e = etiqueta(saida);
    // The date behind the three date mask rows; the other rows do not use it.
    e.dataAbate = QDateTime(QDate(2026, 11, 3), QTime(6, 30));
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList());
    QCOMPARE(conteudo(saida), esperado);
    QCOMPARE(lotes(), 1);
    // The output reached the target, so the intermediate print file must be gone.
    QCOMPARE(arquivosDeImpressao(), QStringList());
}

// Consecutive columns of one record make a line, trimmed at both ends; each
// row of the render query starts afresh.
void TstLayoutRegistro::linhasPorRegistro()
{
    TQuery render;
    // The column name tells the record: both X1 columns join to " ab ", trimmed to ab, and X2
    // starts a new line. The second row's e and f form their own line although they are X1 again.
    render.setSql(QStringLiteral("SELECT ' a' X1, 'b ' X1, ' c ' X2 FROM DUAL UNION ALL SELECT 'e', 'f', 'g' FROM DUAL"));
    render.Open();
    QCOMPARE(LinhasLayout(render), (QStringList{"ab", "c", "ef", "g"}));
}

void TstLayoutRegistro::camposUnicodeVaoDiretoAPorta()
{
    QTcpServer impressora;
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    // "Ça" as little-endian UTF-16 code units.
    criarLayoutRegistro(*host, QStringLiteral("SELECT 'C7006100' NOME FROM DUAL"),
                        {constante("^FD"), {1, 0, QStringLiteral("U"), {}, 0, QStringLiteral("NOME"), 0},
                         constante("^FS"), {2, 0, QStringLiteral("C"), {}, 0, QStringLiteral("^XZ"), 0}});
    executar(etiqueta(enderecoDe(impressora)));

    QCOMPARE(mensagens(*operador), QStringList());
    // Both records arrive in one connection and without a line break between them, unlike the
    // lines of a print file.
    QCOMPARE(recebidoPor(impressora), QStringLiteral("^FDÇa^FS^XZ\r\n").toUtf8());
    QVERIFY(!impressora.hasPendingConnections());
    QCOMPARE(lotes(), 1);
    QCOMPARE(arquivosDeImpressao(), QStringList());
}

void TstLayoutRegistro::falhaNoEnvioDesfazEtiqueta_data()
{
    QTest::addColumn<QString>("porta");
    // The data function runs before init() has made the database, so {pasta} stands for its folder
    // until the test replaces it.
    QTest::newRow("file in a missing folder") << QStringLiteral("{pasta}/nao/existe/saida.prn");
    QTest::newRow("network printer refusing the connection") << impressoraDesligada();
}

void TstLayoutRegistro::falhaNoEnvioDesfazEtiqueta()
{
    QFETCH(QString, porta);
    porta.replace(QLatin1String("{pasta}"), host->folder());
    criarLayoutRegistro(*host, QStringLiteral("SELECT :NUMERO_CAIXA CAIXA FROM DUAL"), {variavel("CAIXA")});
    executar(etiqueta(porta));

    // The port appears in the message exactly as it was given on the label.
    QCOMPARE(mensagens(*operador),
             QStringList{QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !")});
    QCOMPARE(tamanhos(*operador), QList<int>{20});
    QCOMPARE(lotes(), 0);
    // The layout itself rendered well, so the reason is a failed print and not a layout error.
    QCOMPARE(motivoCancelamento(), QStringLiteral("04-Falha na impressão"));
    QCOMPARE(arquivosDeImpressao(), QStringList());
}

void TstLayoutRegistro::falhaDoLayoutDesfazEtiqueta_data()
{
    QTest::addColumn<int>("ativo");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QList<int>>("tamanhosEsperados");
    QTest::addColumn<QString>("motivo");

    // The message lists the two parameters that the query names, with their values, and not every
    // parameter of the label.
    const QString semDados = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (2) ! Parametros: "
                                            "NUMERO_CAIXA = 77700001\nPESO = 10.5\nTotal parametros: 2");
    // The weight is 10.5, so the condition :PESO < 0 leaves no row.
    QTest::newRow("no data") << 1 << "SELECT :NUMERO_CAIXA CAIXA FROM DUAL WHERE :PESO < 0" << "V" << "CAIXA" << ""
                             << QStringList{semDados} << QList<int>{20} << QStringLiteral("02-") + semDados;
    const QString inativo = QStringLiteral("O Layout Informado(2) encontra-se inativo! Por favor, verifique!");
    // Two messages come up: the inactive layout, then the wrapped abort. The second one is stored
    // as the reason.
    QTest::newRow("inactive layout") << 0 << "SELECT 1 CAIXA FROM DUAL" << "V" << "CAIXA" << ""
                                     << QStringList{inativo, erroDeLayout("Operation aborted")} << QList<int>{20, 9}
                                     << QStringLiteral("03-") + erroDeLayout("Operation aborted");
    // The query runs, but the layout's field asks for a column it does not return.
    const QString semColuna = erroDeLayout("Field 'NAO_EXISTE' not found");
    QTest::newRow("field names no column") << 1 << "SELECT 1 CAIXA FROM DUAL" << "V" << "NAO_EXISTE" << ""
                                           << QStringList{semColuna} << QList<int>{9}
                                           << QStringLiteral("03-") + semColuna;
    const QString desligada = impressoraDesligada();
    const QString semConexao = erroDeLayout(QStringLiteral("Problemas ao abrir conexão com a porta ") + desligada
                                            + QStringLiteral(" da impressora !"));
    // A U field is sent while the layout is being processed, so a refused connection counts as a
    // layout error with 03-. The same refusal gives 04- in falhaNoEnvioDesfazEtiqueta(), where a
    // print file is sent.
    QTest::newRow("direct send fails") << 1 << "SELECT '4100' CAIXA FROM DUAL" << "U" << "CAIXA" << desligada
                                       << QStringList{semConexao} << QList<int>{9} << QStringLiteral("03-") + semConexao;
}

void TstLayoutRegistro::falhaDoLayoutDesfazEtiqueta()
{
    QFETCH(int, ativo);
    QFETCH(QString, sql);
    QFETCH(QString, tipo);
    QFETCH(QString, coluna);
    QFETCH(QString, porta);
    QFETCH(QStringList, esperadas);
    QFETCH(QList<int>, tamanhosEsperados);
    QFETCH(QString, motivo);
    // One field is enough: its type and column, with the query and the active flag, select the
    // failure.
    criarLayoutRegistro(*host, sql, {{1, 0, tipo, {}, 0, coluna, 0}}, ativo);
    executar(etiqueta(porta.isEmpty() ? saida : porta));

    QCOMPARE(mensagens(*operador), esperadas);
    QCOMPARE(tamanhos(*operador), tamanhosEsperados);
    // One error sound for each message shown.
    QCOMPARE(sonsDeErro(*operador), esperadas.size());
    QCOMPARE(lotes(), 0);
    QCOMPARE(motivoCancelamento(), motivo);
    QVERIFY(!QFile::exists(saida));
    QCOMPARE(arquivosDeImpressao(), QStringList());
    // The layout's use is recorded even when the label fails.
    QVERIFY(!host->value(QStringLiteral("SELECT DATA_UTILIZACAO FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 2"))
                 .isNull());
}

// The "no data" label is undone before its message; when the undo fails,
// the operator is told that the box stays, and the run ends there.
void TstLayoutRegistro::desfazerQueFalhaEncerraExecucao()
{
    // The trigger makes the database reject the deletion of the box, which is the step the undo
    // depends on.
    host->exec(QStringLiteral("CREATE TRIGGER KORVA_PCP.FALHA BEFORE DELETE ON LOTE_ENTRADA "
                              "BEGIN SELECT RAISE(ABORT, 'ORA-20001: lote bloqueado'); END"));
    criarLayoutRegistro(*host, QStringLiteral("SELECT :NUMERO_CAIXA CAIXA FROM DUAL WHERE :PESO < 0"),
                        {variavel("CAIXA")});
    TEtiqueta e = etiqueta(saida);
    // With two labels asked for, the single message and single box below show that the second was
    // not begun.
    e.qtdEtiquetas = 2;
    executar(std::move(e));

    // The message about missing data does not appear, because the undo comes first and its failure
    // replaces it.
    QCOMPARE(mensagens(*operador), QStringList{QStringLiteral("Problemas ao cancelar a Etiqueta 77700001! A caixa "
                                                              "continua gravada sem etiqueta.\nORA-20001: lote bloqueado")});
    QCOMPARE(lotes(), 1);
    // The box stays marked as pending, so it can still be told from one whose label was printed.
    QCOMPARE(host->value(QStringLiteral("SELECT ETIQUETA_PENDENTE FROM KORVA_PCP.LOTE_ENTRADA")).toInt(), 1);
    QVERIFY(!QFile::exists(saida));
}

// A width reaches the render query only as a number.
void TstLayoutRegistro::larguraQueNaoENumero()
{
    // Pasted into the render query, this width would close the expression early and comment out
    // the rest.
    criarLayoutRegistro(*host, QStringLiteral("SELECT 'A' CAIXA FROM DUAL"),
                        {{1, 1, QStringLiteral("V"), {}, QStringLiteral("5) AS X1 FROM DUAL --"), QStringLiteral("CAIXA"), 0}});
    executar(etiqueta(saida));

    // The conversion to a number rejects the text and quotes it whole in the error.
    const QString erro = erroDeLayout(QStringLiteral("'5) AS X1 FROM DUAL --' is not a valid number"));
    QCOMPARE(mensagens(*operador), QStringList{erro});
    QCOMPARE(lotes(), 0);
    QCOMPARE(motivoCancelamento(), QStringLiteral("03-") + erro);
    QVERIFY(!QFile::exists(saida));
}

// The recorded box stays and no further label of the run is issued.
void TstLayoutRegistro::layoutInexistenteEncerraExecucao()
{
    TEtiqueta e = etiqueta(saida);
    // No layout is created in this test, and 9 is not one the run can find.
    e.idLayoutImpressao = 9;
    e.qtdEtiquetas = 2;
    executar(std::move(e));

    QCOMPARE(mensagens(*operador), QStringList{"Verifique a existência do Layout Informado(9)!"});
    QCOMPARE(lotes(), 1);
    // Unlike the other layout failures, this one does not undo the box, so there is no
    // cancellation either.
    QCOMPARE(host->value(QStringLiteral("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA_CANCELADO")).toInt(), 0);
}

void TstLayoutRegistro::nomeDoArquivoDeImpressao_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("free") << QStringList{} << "etiqueta_123";
    // The suffix is day, month and two-digit year, then the time: 15/12/2026 10:20:30 gives
    // 151226_10_20_30, joined to the name without a separator.
    QTest::newRow("taken: time suffix") << QStringList{"etiqueta_123"} << "etiqueta_123151226_10_20_30";
    // The empty expected name tells the test to wait for an abort.
    QTest::newRow("taken with the suffix too: fails")
        << QStringList{"etiqueta_123", "etiqueta_123151226_10_20_30"} << "";
}

void TstLayoutRegistro::nomeDoArquivoDeImpressao()
{
    QFETCH(QStringList, existentes);
    QFETCH(QString, esperado);
    const QDir pasta(host->folder());
    for (const QString &nome : existentes) {
        QFile arquivo(pasta.filePath(nome));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    }
    int leituras = 0;
    // The clock stands still, so a new reading yields the same taken name again. Counting the
    // readings shows how long the search goes on.
    const auto relogio = [&] {
        ++leituras;
        return QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30));
    };
    if (esperado.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(EAbort, NomeArquivoImpressao(pasta.path(), QStringLiteral("123"), relogio));
        // The search is bounded: it gives up after 11 readings instead of waiting for a name to
        // become free.
        QCOMPARE(leituras, 11);
    } else {
        QCOMPARE(NomeArquivoImpressao(pasta.path(), QStringLiteral("123"), relogio), pasta.filePath(esperado));
    }
}

// A mistyped printer port is no file in the working folder: the label is
// undone as a failed print.
void TstLayoutRegistro::portaRecusadaDesfazEtiqueta()
{
    criarLayoutRegistro(*host, QStringLiteral("SELECT :NUMERO_CAIXA CAIXA FROM DUAL"), {variavel("CAIXA")});
    // Running in an empty folder makes a file created from the port name easy to find.
    QTemporaryDir trabalho;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(trabalho.path());
    executar(etiqueta(QStringLiteral("ZEBRA")));
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // later tests in the wrong folder.
    QDir::setCurrent(anterior);

    QCOMPARE(mensagens(*operador), QStringList{RecusaAlvoImpressora(QStringLiteral("ZEBRA"))});
    QCOMPARE(tamanhos(*operador), QList<int>{20});
    QCOMPARE(lotes(), 0);
    QCOMPARE(motivoCancelamento(), QStringLiteral("04-Falha na impressão"));
    QCOMPARE(QDir(trabalho.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(arquivosDeImpressao(), QStringList());
}

// The print file is written afresh: a link in its place is not written
// through.
void TstLayoutRegistro::arquivoDeImpressaoNaoSegueLink()
{
    const QString vitima = QDir(host->folder()).filePath(QStringLiteral("vitima"));
    const QString arquivo = QDir(host->folder()).filePath(QStringLiteral("etiqueta_1"));
    // The link's target does not exist, so writing through the link would create it.
    QVERIFY(QFile::link(vitima, arquivo));
    // A link already in place makes the write fail rather than be replaced.
    QVERIFY_THROWS_EXCEPTION(EKorva, GravarArquivoImpressao(arquivo, {QStringLiteral("^XA^XZ")}));
    QVERIFY(!QFile::exists(vitima));

    const QString novo = QDir(host->folder()).filePath(QStringLiteral("etiqueta_2"));
    GravarArquivoImpressao(novo, {QStringLiteral("^XA"), QStringLiteral("^XZ")});
    // Masking with the group and other bits must leave nothing: the print file is for its owner
    // alone.
    QCOMPARE(QFile::permissions(novo) & kOutrasContas, QFile::Permissions());
}

// The moc code is included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstLayoutRegistro)
#include "tst_layout_registro.moc"
