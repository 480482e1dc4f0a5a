// The scale reading parser: readings cut from a stream, weights by position,
// stability by character, by repeats or by protocol, and the rule that an
// invalid reading never changes the weight.
#include "devices/U_ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The configuration a row applies to a fresh parser.
struct Configuracao {
    // Positions count from 1. In "S 01250" the stability character is character 1 and the weight
    // is the six characters from 2 on, a blank and 01250; three decimals turn 1250 into 1.25.
    int posicaoEstab = 1;
    QString caracterEstavel = QStringLiteral("S");
    int posicaoPeso = 2;
    int tamanhoPeso = 6;
    int decimais = 3;
    // 1 decides stability by the character above, and 0 leaves it to the repeats counted in
    // verificacoes.
    int utilizaEstab = 1;
    // The number of repeats after the first reading of a weight, so 3 needs four equal readings. 0
    // turns the counting off.
    int verificacoes = 0;
    bool prt1 = false;
    int protocolo = 0;
    // With 0 readings of differing lengths are accepted. Otherwise shorter ones are refused and
    // longer ones are cut to this length.
    int tamanhoBuffer = 0;
    int formaEnvio = 0;
    int posicaoSequencia = 0;
};

// Builds a new parser for each row, so weight, repeat count and weighing number do not carry over
// from one row to the next.
TBalanca Balanca(const Configuracao &c)
{
    TBalanca b;
    b.FPosicaoCaracterEstabilizacao = qint16(c.posicaoEstab);
    b.FCaracterPesoEstavel = c.caracterEstavel;
    b.FPosicaoInicioPeso = qint16(c.posicaoPeso);
    b.FTamanhoPeso = qint16(c.tamanhoPeso);
    b.FCasasDecimaisPeso = qint16(c.decimais);
    b.FUtilizaEstabilizacaoBalanca = qint16(c.utilizaEstab);
    b.FQuantidadeVerificacoesPeso = qint16(c.verificacoes);
    b.FUtilizaProtocoloPrt1 = c.prt1;
    b.FProtocoloCapturaPeso = qint16(c.protocolo);
    b.FTamanhoBuffer = qint16(c.tamanhoBuffer);
    b.FFormaEnvioPeso = qint16(c.formaEnvio);
    b.FPosicaoInicioIndicadorPesagem = qint16(c.posicaoSequencia);
    return b;
}

// The stability character must be switched off here, or it would decide and the repeats would not
// count.
Configuracao PorRepeticao(int verificacoes)
{
    Configuracao c;
    c.utilizaEstab = 0;
    c.verificacoes = verificacoes;
    return c;
}

Configuracao Protocolo2()
{
    Configuracao c;
    c.protocolo = 2;
    return c;
}

// The readings start with the weighing number and contain no "S", yet the rows expect them to be
// stable although the character check is left on.
Configuracao Numerada()
{
    Configuracao c;
    c.formaEnvio = 1;
    c.posicaoSequencia = 1;
    return c;
}

} // namespace

// Needed so that QTest can keep the struct in a table column. It has to stand at global scope,
// after the struct and before the first use as a column type.
Q_DECLARE_METATYPE(Configuracao)

class TstRotinaBalanca : public QObject {
    Q_OBJECT

private slots:
    void processarString_data();
    void processarString();
    void geraStringLeitura_data();
    void geraStringLeitura();
    void bytesQuaisquerNaoAlteramPesoNemEstouramStream();
    void somenteDigitos_data();
    void somenteDigitos();
};

// The three expected values describe the parser after the last reading of the row; the earlier
// readings only set the stage. "processada" tells whether that last reading was accepted for
// processing, which is not the same as its weight being valid.
void TstRotinaBalanca::processarString_data()
{
    QTest::addColumn<Configuracao>("configuracao");
    QTest::addColumn<QStringList>("leituras");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");
    QTest::addColumn<bool>("processada");

    const Configuracao padrao;
    auto linha = [](const char *nome, const Configuracao &c, const QStringList &leituras, double peso, bool estavel,
                    bool processada) { QTest::newRow(nome) << c << leituras << peso << estavel << processada; };
    const auto vezes = [](const QString &leitura, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << leitura;
        return l;
    };

    linha("blank then digits, 3 decimals", padrao, {"S 01250"}, 1.25, true, true);
    // The six weight characters are a blank and 1,250. Without the comma they read 1250, and three
    // decimals make that 1.25.
    linha("comma dropped", padrao, {"S 1,250"}, 1.25, true, true);
    linha("period dropped", padrao, {"S01.250"}, 1.25, true, true);
    // The first period is dropped and the second kept, so 1.2.50 becomes 12.50. The three decimals
    // still apply, and 12.5 / 1000 is 0.0125.
    linha("second period is a decimal point", padrao, {"S1.2.50"}, 0.0125, true, true);
    // The invalid weight is ignored but the reading still counts as processed, and its "S" still
    // makes it stable.
    linha("letter keeps the weight", padrao, {"S 01250", "S 01A50"}, 1.25, true, true);
    linha("second comma keeps the weight", padrao, {"S 01250", "S1,2,50"}, 1.25, true, true);
    linha("third period keeps the weight", padrao, {"S 01250", "S1.2.3."}, 1.25, true, true);
    // The weight stays; stability is decided again, and there is no "S".
    linha("empty reading keeps the weight", padrao, {"S 01250", ""}, 1.25, false, true);
    // The weight stays and, being equal to the previous one, counts as a repeat.
    linha("minus sign keeps the weight and counts a repeat", PorRepeticao(1), {"U 01250", "U-01250"}, 1.25, true,
          true);
    // Five equal readings do not help here, because repeats are not looked at while the character
    // decides.
    linha("stable character elsewhere: never stable", padrao, vezes("U 01250", 5), 1.25, false, true);
    // With the line breaks counted, "S" is character 3. With them removed it is character 1, and
    // the weight starts at 2 as usual.
    linha("line breaks: stability counts them, weight does not", [] {
        Configuracao c;
        c.posicaoEstab = 3;
        return c;
    }(), {"\r\nS 01250"}, 1.25, true, true);
    // The first reading sets the weight and the next two are repeats 1 and 2, one short of the
    // three required. The row below adds the third repeat.
    linha("three repeats: third reading not stable", PorRepeticao(3), vezes("U 01250", 3), 1.25, false, true);
    linha("three repeats: fourth reading stable", PorRepeticao(3), vezes("U 01250", 4), 1.25, true, true);
    // 01251 starts the count again, and so does the return to 01250, because each reading is
    // compared only with the one before it.
    linha("repeat broken by another weight", PorRepeticao(3), vezes("U 01250", 3) << "U 01251" << "U 01250",
          1.25, false, true);
    linha("no stability configured: never stable", PorRepeticao(0), vezes("S 01250", 5), 1.25, false, true);
    linha("Prix: every reading is stable", [] {
        Configuracao c = PorRepeticao(0);
        c.prt1 = true;
        return c;
    }(), {"U 01250"}, 1.25, true, true);
    // The second reading has 11 characters and is refused as a whole. Its 2.5 is not taken, and
    // both the weight and the stability of the first reading stay.
    linha("buffer 12, reading of 11: no change", [] {
        Configuracao c;
        c.tamanhoBuffer = 12;
        return c;
    }(), {"S 01250abcde", "S 02500abcd"}, 1.25, true, false);
    // Position 13 holds "S" only before the cut.
    linha("buffer 12, reading of 14 cut to 12", [] {
        Configuracao c;
        c.tamanhoBuffer = 12;
        c.posicaoEstab = 13;
        return c;
    }(), {"X 01250abcdeSS"}, 1.25, false, true);

    // A number not seen before announces a new weighing, so its first reading shows zero and the
    // 1.25 in it is not taken until the number comes again.
    linha("numbered: a new weighing shows a stable zero", Numerada(), {"0001 01250"}, 0.0, true, true);
    linha("numbered: same number parses the weight", Numerada(), {"0001 01250", "0001 01250"}, 1.25, true, true);
    linha("numbered: next number shows zero again", Numerada(), {"0001 01250", "0001 01250", "0002 03000"}, 0.0,
          true, true);
    // The minus sign makes the last weight invalid, so the weight kept is the zero set by number
    // 0002 and not the 1.25 of number 0001.
    linha("numbered: invalid reading after a new weighing keeps the zero", Numerada(),
          {"0001 01250", "0001 01250", "0002 03000", "0002 -3000"}, 0.0, true, true);

    // A reading in this protocol must come three times before it is accepted. Until then it is not
    // processed, and weight and stability stay as they were.
    linha("protocol 2: twice is not yet a weight", Protocolo2(), vezes("[0012.500]", 2), 0.0, false, false);
    // The period is a real decimal point here and the configured three decimals are not applied,
    // so 0012.500 gives 12.5. The line breaks after the bracket do no harm.
    linha("protocol 2: three times is a stable weight", Protocolo2(), vezes("[0012.500]\r\n", 3), 12.5, true, true);
    linha("protocol 2: U marks an unstable weight", Protocolo2(), vezes("[U012.500]", 3), 12.5, false, true);
    // Unlike the weight read by position, this protocol accepts a minus sign.
    linha("protocol 2: negative stable weight", Protocolo2(), vezes("[-012.500]", 3), -12.5, true, true);
    linha("protocol 2: unconfirmed weight keeps weight and stability", Protocolo2(),
          vezes("[U012.500]", 3) << "[0013.000]", 12.5, false, false);
    linha("protocol 2: two periods rejected", Protocolo2(), vezes("[0012.500]", 3) << "[12.5.0]", 12.5, true,
          false);
    linha("protocol 2: U inside rejected", Protocolo2(), vezes("[0012.500]", 3) << "[0012U500]", 12.5, true,
          false);
    linha("protocol 2: second bracket rejected", Protocolo2(), vezes("[0012.500]", 3) << "[[0013.000]]", 12.5,
          true, false);
    linha("protocol 2: two Us rejected", Protocolo2(), vezes("[0012.500]", 3) << "[U013.0U]", 12.5, true, false);
    // The third copy is what confirms the weight, so it is the first accepted reading and not yet
    // a repeat. With two repeats required the weight is not stable.
    linha("protocol 2: repeats decide without the marker", [] {
        Configuracao c = Protocolo2();
        c.utilizaEstab = 0;
        c.verificacoes = 2;
        return c;
    }(), vezes("[0012.500]", 3), 12.5, false, true);
}

void TstRotinaBalanca::processarString()
{
    QFETCH(Configuracao, configuracao);
    QFETCH(QStringList, leituras);
    // One parser takes all the readings of the row in order, because repeats, confirmation and
    // weighing numbers depend on what came before.
    TBalanca balanca = Balanca(configuracao);
    for (const QString &leitura : leituras)
        balanca.processarString(leitura);
    QTEST(balanca.FPeso, "peso");
    QTEST(balanca.FPesoEstavel, "estavel");
    QTEST(balanca.FStringProcessada, "processada");
}

// Each piece is one call and gives one entry in leituras, which is empty when no reading is
// complete. resto is what must remain in the stream after the last call.
void TstRotinaBalanca::geraStringLeitura_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QStringList>("pedacos");
    QTest::addColumn<QStringList>("leituras");
    QTest::addColumn<QString>("resto");

    // The seven characters are filled up with dots to 25, the reading length used when no buffer
    // size is set.
    const QString leitura25 = QStringLiteral("S 01250").leftJustified(25, u'.');
    QTest::newRow("waits for 25 characters after the start")
        << 0 << QStringList{"\x02" + leitura25.left(24), leitura25.right(1)} << QStringList{"", leitura25} << "";
    QTest::newRow("garbage before the start dropped with the reading")
        << 0 << QStringList{"lixo\x02" + leitura25 + "rest"} << QStringList{leitura25} << "rest";
    // Only three of the five characters needed have come. The garbage goes at once, but the start
    // character stays so that the reading can still be completed.
    QTest::newRow("incomplete reading: garbage before the start dropped")
        << 5 << QStringList{"ab\x02xyz"} << QStringList{""} << "\x02xyz";
    // Seven characters would be enough for a reading of five, but without a start character none
    // is cut and nothing is dropped.
    QTest::newRow("no start character: stream kept") << 5 << QStringList{"abcdefg"} << QStringList{""}
                                                     << "abcdefg";
    // The two pieces make 250 characters, and the oldest 50 are dropped, which leaves 100 of each
    // letter.
    QTest::newRow("no start character: last 200 kept")
        << 5 << QStringList{QString(150, u'a'), QString(100, u'b')} << QStringList{"", ""}
        << QString(100, u'a') + QString(100, u'b');
    // Both readings arrive in one piece, but a call returns just one. The empty second piece
    // fetches the reading that was left in the stream.
    QTest::newRow("one reading per call")
        << 3 << QStringList{"\x02" "abc\x02" "def", ""} << QStringList{"abc", "def"} << "";
    QTest::newRow("long tail after a reading cut to 200")
        << 3 << QStringList{"\x02" "abc" + QString(300, u'z')} << QStringList{"abc"} << QString(200, u'z');
}

void TstRotinaBalanca::geraStringLeitura()
{
    QFETCH(int, tamanho);
    QFETCH(QStringList, pedacos);
    QFETCH(QStringList, leituras);
    TBalanca balanca;
    balanca.FTamanhoBuffer = qint16(tamanho);
    // 2 is the code of the \x02 character that starts the readings in the table.
    balanca.FCaracterInicioString = 2;
    QStringList obtidas;
    for (const QString &pedaco : pedacos)
        obtidas << balanca.geraStringLeitura(pedaco);
    QCOMPARE(obtidas, leituras);
    QTEST(balanca.FStringSerial, "resto");
}

// Seeded random bytes through both operations under changing
// configurations: the stream stays bounded, readings have their length, and
// a reading that is not accepted leaves weight and stability as they were.
void TstRotinaBalanca::bytesQuaisquerNaoAlteramPesoNemEstouramStream()
{
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator aleatorio(20261215);
    // The alphabet holds characters that mean something to the parser, such as brackets, signs,
    // periods and digits. Purely random bytes would seldom form a reading that gets far into it.
    const QString alfabeto = QStringLiteral("\x02\x03\r\n []U.,-+eE0123456789SsI");
    // One parser lives through all the configurations, so each change meets the stream and weight
    // left by the one before.
    TBalanca balanca;
    for (int volta = 0; volta < 50000; ++volta) {
        // A new configuration is drawn every 1000 rounds, which makes 50 in all. Some ranges start
        // at -2 on purpose, so that positions and lengths below 1 and beyond the end of the text
        // are tried too.
        if (volta % 1000 == 0) {
            balanca.FTamanhoBuffer = qint16(aleatorio.bounded(0, 40));
            balanca.FCaracterInicioString = aleatorio.bounded(2) ? 2 : '[';
            balanca.FPosicaoInicioPeso = qint16(aleatorio.bounded(-2, 30));
            balanca.FTamanhoPeso = qint16(aleatorio.bounded(-2, 12));
            balanca.FPosicaoCaracterEstabilizacao = qint16(aleatorio.bounded(-2, 30));
            balanca.FCaracterPesoEstavel = QString(alfabeto[aleatorio.bounded(int(alfabeto.size()))]);
            balanca.FCasasDecimaisPeso = qint16(aleatorio.bounded(0, 6));
            balanca.FUtilizaEstabilizacaoBalanca = qint16(aleatorio.bounded(2));
            balanca.FQuantidadeVerificacoesPeso = qint16(aleatorio.bounded(4));
            balanca.FUtilizaProtocoloPrt1 = aleatorio.bounded(4) == 0;
            balanca.FProtocoloCapturaPeso = qint16(aleatorio.bounded(2) * 2);
            balanca.FFormaEnvioPeso = qint16(aleatorio.bounded(3) == 0);
            balanca.FPosicaoInicioIndicadorPesagem = qint16(aleatorio.bounded(0, 10));
        }
        // A piece has 0 to 39 characters. About a quarter are drawn from all codes 0 to 255 and
        // the others from the alphabet.
        QString pedaco;
        const int tamanho = aleatorio.bounded(0, 40);
        for (int i = 0; i < tamanho; ++i)
            pedaco += aleatorio.bounded(4) == 0 ? QChar(aleatorio.bounded(0, 256))
                                                : alfabeto[aleatorio.bounded(int(alfabeto.size()))];
        const int esperado = balanca.FTamanhoBuffer > 0 ? balanca.FTamanhoBuffer : 25;
        const QString leitura = balanca.geraStringLeitura(pedaco);
        QVERIFY(leitura.isEmpty() || leitura.size() == esperado);
        // The stream may grow to the fixed limit, or to the length of one reading if that is
        // larger.
        QVERIFY(balanca.FStringSerial.size() <= qMax<int>(TBalanca::kTamanhoMaximoStream, esperado));

        // The raw piece is parsed as well as the cut reading, so the parser also meets texts of
        // lengths that geraStringLeitura would not return.
        for (const QString &texto : {leitura, pedaco}) {
            const double peso = balanca.FPeso;
            const bool estavel = balanca.FPesoEstavel;
            balanca.processarString(texto);
            QVERIFY(std::isfinite(balanca.FPeso));
            // An accepted reading may change both values, so they are compared only when the
            // parser says that it did not process the text.
            if (!balanca.FStringProcessada) {
                QCOMPARE(balanca.FPeso, peso);
                QCOMPARE(balanca.FPesoEstavel, estavel);
            }
        }
    }
}

void TstRotinaBalanca::somenteDigitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("digitos");
    // Leading zeros are kept, since the result is a text and not a number.
    QTest::newRow("sign, comma and unit") << "-001,250 kg" << "001250";
    QTest::newRow("nothing but digits") << "0123456789" << "0123456789";
    QTest::newRow("no digits") << "abc" << "";
    // The middle character is a digit in Unicode but not one of 0 to 9, so a general Unicode digit
    // test would let it through.
    QTest::newRow("non-ASCII digits dropped") << QStringLiteral("1٢3") << "13";
}

void TstRotinaBalanca::somenteDigitos()
{
    QFETCH(QString, texto);
    QTEST(SomenteDigitos(texto), "digitos");
}

// The parser needs no windows, so this main creates only a core application and the test runs
// without a display.
QTEST_GUILESS_MAIN(TstRotinaBalanca)
#include "tst_rotinabalanca.moc"
