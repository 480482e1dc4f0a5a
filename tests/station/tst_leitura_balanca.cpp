// The station's scale reading routines, fed with the bytes each scale model
// sends (the scale simulator's formats).
#include "devices/U_RotinaBalanca.h"
#include "station/U_LeituraBalanca.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The same codes, 2 and 3, are set as CaracterInicio and CaracterFim in Estacao; if the two
// disagreed, the routines could not find the frames built here.
const QChar STX(2), ETX(3);

QString toledo(double peso, bool estavel)
{
    // The weight travels in thousandths without a decimal point: 12.5 becomes 12500 and then
    // "012500", so the reader needs NumeroDecimais = 3 to get 12.500 back. Rounding keeps a
    // product such as 8249.999 from losing a unit.
    return STX + QStringLiteral("0") + (estavel ? u'E' : u'I') + u' '
        + QStringLiteral("%1").arg(qRound(peso * 1000), 6, 10, QLatin1Char('0')) + ETX;
}
QString libratek(double peso)
{
    // The "E" is padded to 18 characters, so the weight starts at index 19 when STX is index 0.
    // 12.5 is sent as "012.500", point included. There is no oscillating variant of this frame.
    return STX + QStringLiteral("E").leftJustified(18, u' ') + QString::number(peso, 'f', 3).rightJustified(7, u'0')
        + ETX;
}
QString lider(double peso, bool estavel)
{
    // Here the weight comes before the stability letter and is padded with blanks: 12.55 is sent
    // as " 12.550". The Lider test expects "012.550" on the display, so the leading zero comes
    // from the routine and not from the frame.
    return STX + QStringLiteral("%1").arg(peso, 7, 'f', 3) + (estavel ? u'E' : u'I') + ETX;
}

// The station's displays, as the routines leave them.
struct Painel : TPainelPesagem {
    // Both texts stay empty until the first MostraPeso, which lets a test tell "nothing was shown"
    // from a displayed zero.
    QString bruto, liquido;
    bool lampada = false;
    int confirmacoes = 0;
    double tara = 0;
    void MostraPeso(const QString &b, const QString &l) override { bruto = b, liquido = l; }
    void HabilitaConfirmacao(bool habilita) override { lampada = habilita; }
    // Counted rather than flagged, so that a second confirmation of the same box makes a test
    // fail.
    void ConfirmaPesoEstavel() override { ++confirmacoes; }
    void Atualiza_Tara() override {}
    double TaraMostrada() const override { return tara; }
};

struct Estacao {
    TParametrizacaoPeriferico parametros;
    TContextoPesagem contexto;
    Painel painel;
    // Must stay declared after the three members it receives, because members are constructed in
    // declaration order. Tests change parametros and contexto after construction and expect the
    // next reading to follow them.
    TLeituraBalanca leitura{parametros, contexto, painel};

    Estacao()
    {
        parametros.CaracterInicio = 2;
        parametros.CaracterFim = 3;
        parametros.CaracterEstab = QStringLiteral("E");
        parametros.CaracterOsc = QStringLiteral("I");
        parametros.NumeroDecimais = 3;
        contexto.pesagemAtiva = true;
        contexto.parametrizado = true;
        contexto.detalhesProdutoAbertos = true;
        contexto.produtoInformado = true;
        contexto.descricaoProduto = QStringLiteral("Picanha");
        // The boxes of 12.5 and 8.25 lie well above this limit, so they pass unless a test changes
        // it.
        contexto.limitePeso = 1.0;
        contexto.validaPesoMinimoMaximo = true;
        contexto.pesagemAutomatica = true;
    }
};

} // namespace

// Qt Test pairs each _data slot with the test of the same name and runs that test once per row.
// Every weighing test builds its own Estacao, so no reading carries over from one test or row to
// another.
class TstLeituraBalanca : public QObject {
    Q_OBJECT

private slots:
    void retornaValor_data();
    void retornaValor();
    void toledoOscillationConfirmsNothing();
    void toledoConfirmsOncePerBox();
    void toledoMinimumNetWeight();
    void liderNeedsFourEqualReadings();
    void weightFile();
    void weightFileNotTheStations_data();
    void weightFileNotTheStations();
    void unknownModelIgnored();
    void withoutProductNothingIsWeighed_data();
    void withoutProductNothingIsWeighed();
    void genericRoutine();
};

void TstLeituraBalanca::retornaValor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    QTest::newRow("one pair") << "<12.5>" << "12.5";
    // The closed pairs give 1 and 2; the "<3" that is still open must not hide the 2, as happens
    // when a read ends in the middle of a frame.
    QTest::newRow("last complete pair") << "<1><2><3" << "2";
    QTest::newRow("end before start skipped") << ">x<7>" << "7";
    QTest::newRow("no pair") << "<12" << "";
}

void TstLeituraBalanca::retornaValor()
{
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QCOMPARE(RetornaValor(QStringLiteral("<"), QStringLiteral(">"), texto), valor);
}

void TstLeituraBalanca::toledoOscillationConfirmsNothing()
{
    Estacao e;
    e.leitura.LeituraToledo(toledo(0, true));
    // Four equal readings would be enough for a stable box in any test here, so only the "I" in
    // the frame can hold the confirmation back.
    for (int i = 0; i < 4; ++i)
        e.leitura.LeituraToledo(toledo(12.5, false));
    QCOMPARE(e.painel.bruto, QStringLiteral("12.500"));
    QVERIFY(!e.painel.lampada);
    QCOMPARE(e.painel.confirmacoes, 0);
}

void TstLeituraBalanca::toledoConfirmsOncePerBox()
{
    Estacao e;
    e.contexto.p_tara = 0.3;
    // An empty scale opens the weighing by setting Nova_Pesagem; the confirmation closes it again.
    e.leitura.LeituraToledo(toledo(0, true));
    QVERIFY(e.leitura.Nova_Pesagem);
    e.leitura.LeituraToledo(toledo(12.5, true));
    QVERIFY(!e.painel.lampada);
    // The second equal stable reading confirms; the first one alone leaves the lamp off.
    e.leitura.LeituraToledo(toledo(12.5, true));
    QCOMPARE(e.painel.confirmacoes, 1);
    QVERIFY(!e.leitura.Nova_Pesagem);
    // Net weight is 12.5 - 0.3 = 12.2. QCOMPARE compares doubles with a tolerance, so the rounding
    // error of the subtraction does not matter.
    QCOMPARE(e.leitura.Peso_Gravar, 12.2);
    QCOMPARE(e.painel.liquido, QStringLiteral("12.200"));
    // The box is still on the scale and Nova_Pesagem is false, so further equal readings must not
    // count it again.
    e.leitura.LeituraToledo(toledo(12.5, true));
    QCOMPARE(e.painel.confirmacoes, 1);
    QVERIFY(!e.painel.lampada);
    // The box is taken away: the next box is a new weighing.
    e.leitura.LeituraToledo(toledo(0, true));
    e.leitura.LeituraToledo(toledo(8.25, true));
    e.leitura.LeituraToledo(toledo(8.25, true));
    QCOMPARE(e.painel.confirmacoes, 2);
}

void TstLeituraBalanca::toledoMinimumNetWeight()
{
    Estacao e;
    e.contexto.limitePeso = 0.5;
    // With automatic weighing off, a ready weight lights the lamp and waits for the operator,
    // which is why the count stays at 0 below.
    e.contexto.pesagemAutomatica = false;
    e.leitura.LeituraToledo(toledo(0, true));
    // 0.8 is above limitePeso, yet the lamp must stay off: passing limitePeso is not enough while
    // the limits are enforced.
    e.leitura.LeituraToledo(toledo(0.8, true));
    e.leitura.LeituraToledo(toledo(0.8, true));
    QVERIFY(!e.painel.lampada);
    // Without enforced limits the same weighing is ready.
    e.contexto.validaPesoMinimoMaximo = false;
    // No empty scale is sent in between, so the refused weighing has to be still open for these
    // two readings to complete it.
    e.leitura.LeituraToledo(toledo(0.8, true));
    e.leitura.LeituraToledo(toledo(0.8, true));
    QVERIFY(e.painel.lampada);
    QCOMPARE(e.painel.confirmacoes, 0);
}

void TstLeituraBalanca::liderNeedsFourEqualReadings()
{
    Estacao e;
    e.contexto.parametrizado = false;
    e.leitura.LeituraLider(lider(0, true));
    for (double peso : {12.5, 12.5, 12.5, 12.55}) // three equal, one different
        e.leitura.LeituraLider(lider(peso, true));
    QVERIFY(!e.painel.lampada);
    QCOMPARE(e.painel.bruto, QStringLiteral("012.550"));
    // The 12.55 broke the run, and the three earlier readings of 12.5 do not add to these. Only
    // the fourth equal reading in a row confirms.
    for (int i = 0; i < 3; ++i) {
        e.leitura.LeituraLider(lider(12.5, true));
        QCOMPARE(e.painel.confirmacoes, 0);
    }
    e.leitura.LeituraLider(lider(12.5, true));
    QCOMPARE(e.painel.confirmacoes, 1);
}

void TstLeituraBalanca::weightFile()
{
    Estacao e;
    e.contexto.pesagemAutomatica = false;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("peso.txt"));
    // Plays one timer tick: the scale writes its line, the station reads it and must delete the
    // file. The close before LeArquivoPeso flushes the text to disk. A QVERIFY that fails in here
    // leaves only the lambda, so the test goes on after recording the failure.
    auto tick = [&](const char *linha) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(linha);
        f.close();
        e.leitura.LeArquivoPeso(arquivo, QStringLiteral("LIDER"), QStringLiteral("D"));
        QVERIFY(!QFile::exists(arquivo));
    };
    // Switching on comes first, since a box already on the scale at that moment must not be taken
    // as a fresh weighing.
    e.leitura.Liga(arquivo);
    tick("  25.600");
    QCOMPARE(e.painel.bruto, QStringLiteral("0.000")); // counts as 0 right after switching on
    tick("  25.600");
    QCOMPARE(e.painel.bruto, QStringLiteral("0.000"));
    // A light reading, below limitePeso, ends the phase in which 25.600 counts as 0; after it
    // three equal readings are needed.
    tick("   0.500");
    tick("  25.600");
    QVERIFY(!e.painel.lampada);
    tick("  25.600");
    QVERIFY(!e.painel.lampada);
    tick("  25.600");
    QVERIFY(e.painel.lampada);
    // The weight file confirms by itself even though pesagemAutomatica is off, unlike the Toledo
    // routine above.
    QCOMPARE(e.painel.confirmacoes, 1);
    tick("   0.000");
    tick("  25.600");
    tick("  25.600");
    // The third reading differs by 0.05, so the two before it do not make the weight ready.
    tick("  25.650");
    QVERIFY(!e.painel.lampada);
    // A line that is not a number is dropped.
    tick("peso?");
    // Without the product's details the file stays for the next tick.
    e.contexto.detalhesProdutoAbertos = false;
    // Written by hand because tick insists that the file is gone after the read.
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("  12.000");
    f.close();
    e.leitura.LeArquivoPeso(arquivo, QStringLiteral("LIDER"), QStringLiteral("D"));
    QVERIFY(QFile::exists(arquivo));
}

void TstLeituraBalanca::withoutProductNothingIsWeighed_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<int>("confirmacoes");
    QTest::newRow("toledo, product shown") << QStringLiteral("TOLEDO") << QStringLiteral("Picanha") << 1;
    QTest::newRow("toledo, no product") << QStringLiteral("TOLEDO") << QString() << 0;
    QTest::newRow("libratek, product shown") << QStringLiteral("LIBRATEK") << QStringLiteral("Picanha") << 1;
    QTest::newRow("libratek, no product") << QStringLiteral("LIBRATEK") << QString() << 0;
    // For this model a lone dash counts as no product, just like an empty description.
    QTest::newRow("libratek, description \"-\"") << QStringLiteral("LIBRATEK") << QStringLiteral("-") << 0;
}

// A box on the scale while no product is shown is not weighed: the readings
// only clear the ring.
void TstLeituraBalanca::withoutProductNothingIsWeighed()
{
    QFETCH(QString, modelo);
    QFETCH(QString, descricao);
    QFETCH(int, confirmacoes);
    Estacao estacao;
    estacao.contexto.descricaoProduto = descricao;
    TBalanca balanca;
    const auto pacote = [&](double peso) { return modelo == QLatin1String("TOLEDO") ? toledo(peso, true) : libratek(peso); };
    // The 0 opens the weighing and three equal readings follow. Toledo already confirms at the
    // second, so the expected 1 also proves that the third adds nothing.
    for (double peso : {0.0, 12.5, 12.5, 12.5})
        estacao.leitura.Despacha(pacote(peso), QStringLiteral("F"), modelo, balanca);
    QCOMPARE(estacao.painel.confirmacoes, confirmacoes);
    if (confirmacoes == 0) {
        QVERIFY(!estacao.painel.lampada);
        // The last readings were 12.5, so a 0 here shows that they were cleared and not stored for
        // when a product appears.
        QCOMPARE(estacao.leitura.nPeso1, 0.0);
    }
}

void TstLeituraBalanca::weightFileNotTheStations_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to another file") << "link";
    QTest::newRow("a file of another account") << "other";
}

// Whatever stands where the configuration names the weight file and is not
// a plain file of the station's user is neither read nor deleted.
void TstLeituraBalanca::weightFileNotTheStations()
{
    QFETCH(QString, kind);
    Estacao e;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("peso.txt"));
    const QString outro = dir.filePath(QStringLiteral("documento.txt"));
    // In the link case the weight goes into the target and the configured name becomes a link to
    // it; otherwise the file is created directly under the configured name.
    QFile f(kind == QLatin1String("link") ? outro : arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("  25.600");
    f.close();
    if (kind == QLatin1String("link")) {
        // The user check comes first, so chown is attempted only as root. QSKIP leaves out this
        // row alone; the link row still runs.
        QVERIFY(QFile::link(outro, arquivo));
    } else if (::geteuid() != 0 || ::chown(QFile::encodeName(arquivo).constData(), 65534, 65534) != 0) {
        QSKIP("giving a file to another account needs root");
    }

    e.leitura.Liga(arquivo);
    e.leitura.LeArquivoPeso(arquivo, QStringLiteral("LIDER"), QStringLiteral("D"));

    // exists() follows links and would report false for a link whose target is gone, so the link
    // itself is tested separately. The next check covers the target.
    QVERIFY(QFileInfo(arquivo).isSymLink() || QFileInfo::exists(arquivo));
    QVERIFY(kind != QLatin1String("link") || QFileInfo::exists(outro));
    // A file that was read right after Liga would show "0.000", so an empty display proves that it
    // was not read at all.
    QCOMPARE(e.painel.bruto, QString());
}

void TstLeituraBalanca::unknownModelIgnored()
{
    Estacao e;
    TBalanca balanca;
    e.leitura.Despacha(toledo(0, true), QStringLiteral("F"), QStringLiteral("MARCA X"), balanca);
    e.leitura.Despacha(toledo(12.5, true), QStringLiteral("F"), QStringLiteral("MARCA X"), balanca);
    QVERIFY(e.painel.bruto.isEmpty());
    // The same frame is accepted once the name matches, whatever its case and surrounding blanks,
    // so the model name alone caused the silence before.
    e.leitura.Despacha(toledo(12.5, true), QStringLiteral("F"), QStringLiteral(" toledo "), balanca);
    QCOMPARE(e.painel.bruto, QStringLiteral("12.500"));
}

void TstLeituraBalanca::genericRoutine()
{
    Estacao e;
    TBalanca balanca; // "\x02S 012.500\x03": stability at 2, weight at 4, 7 long, 3 decimals
    // Positions count from 1 with STX as the first character: "S" is 2, the blank 3, and "012.500"
    // fills 4 to 10.
    balanca.FPosicaoCaracterEstabilizacao = 2;
    balanca.FCaracterPesoEstavel = QStringLiteral("S");
    balanca.FPosicaoInicioPeso = 4;
    balanca.FTamanhoPeso = 7;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    const auto generica = [](double peso, bool estavel) {
        return STX + (estavel ? u'S' : u'U') + u' ' + QStringLiteral("%1").arg(peso, 7, 'f', 3, QLatin1Char('0')) + ETX;
    };
    // A reading below limitePeso opens the weighing even though it is marked unstable.
    e.leitura.Despacha(generica(0.2, false), QStringLiteral("G"), QString(), balanca);
    QVERIFY(e.leitura.Nova_Pesagem);
    // One stable reading is enough in this routine, where Toledo needs two and Lider four.
    e.leitura.Despacha(generica(12.5, true), QStringLiteral("G"), QString(), balanca);
    QCOMPARE(e.painel.confirmacoes, 1);
    e.leitura.Despacha(generica(12.5, true), QStringLiteral("G"), QString(), balanca);
    QCOMPARE(e.painel.confirmacoes, 1);
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstLeituraBalanca)
#include "tst_leitura_balanca.moc"
