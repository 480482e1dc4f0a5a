// The station's private folders and files on real files in a temporary
// folder: what another account could have planted there is refused.
#include "entry/Errors.h"
#include "entry/PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries the creation of private folders and files inside a fresh temporary folder for each test.
// The refusal cases first put something in the place of KORVA, then expect PastaPrivada to throw
// an EKorva with the matching reason. The accepted cases read the permission bits back from disk
// instead of relying on the returned path or descriptor.
constexpr uid_t kOutroUsuario = 65534; // nobody

// Uses lstat, so a link would report itself and not its target. The mask drops the file type and
// keeps the permission bits: a folder with st_mode 040700 gives 0700.
mode_t modo(const QString &caminho)
{
    struct stat info {};
    ::lstat(QFile::encodeName(caminho).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

class TstPastaPrivada : public QObject {
    Q_OBJECT

private slots:
    void criadaSoParaODono();
    void recusada_data();
    void recusada();
    void arquivoCriadoSoUmaVez();
};

void TstPastaPrivada::criadaSoParaODono()
{
    QTemporaryDir base;
    const QString pasta = PastaPrivada(base.path(), QStringLiteral("KORVA"));
    QCOMPARE(pasta, base.filePath(QStringLiteral("KORVA")));
    QCOMPARE(modo(pasta), mode_t(0700));
    // Once made, the same folder serves again.
    QCOMPARE(PastaPrivada(base.path(), QStringLiteral("KORVA")), pasta);
}

void TstPastaPrivada::recusada_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("a link to a folder of the attacker") << "link" << "é um link simbólico";
    QTest::newRow("a file in its place") << "file" << "não é uma pasta";
    QTest::newRow("open to other accounts") << "open" << "está aberta a outros usuários";
    QTest::newRow("made by another account") << "other" << "pertence a outro usuário";
}

void TstPastaPrivada::recusada()
{
    QFETCH(QString, preparo);
    QFETCH(QString, motivo);
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("KORVA"));
    const QByteArray caminho = QFile::encodeName(pasta);
    if (preparo == QLatin1String("link")) {
        QVERIFY(QDir(base.path()).mkdir(QStringLiteral("do-atacante")));
        QVERIFY(QFile::link(base.filePath(QStringLiteral("do-atacante")), pasta));
    } else if (preparo == QLatin1String("file")) {
        QFile arquivo(pasta);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    } else {
        // The folder starts out private, so each remaining row spoils one thing only. The open row
        // needs chmod because mkdir's mode is cut by the umask: with 022, 0777 would become 0755.
        QCOMPARE(::mkdir(caminho.constData(), 0700), 0);
        if (preparo == QLatin1String("open"))
            QCOMPARE(::chmod(caminho.constData(), 0777), 0);
        else if (::geteuid() != 0 || ::chown(caminho.constData(), kOutroUsuario, kOutroUsuario) != 0)
            QSKIP("giving a folder to another account needs root");
    }
    try {
        PastaPrivada(base.path(), QStringLiteral("KORVA"));
        QFAIL("the folder was accepted");
    } catch (const EKorva &erro) {
        // The whole message is compared, so a folder refused for another row's reason fails too.
        QCOMPARE(erro.message(), QStringLiteral("A pasta de trabalho \"") + pasta + QStringLiteral("\" não pode ser usada: ")
                                     + motivo + QStringLiteral(". Remova-a ou informe outra pasta temporária."));
    }
}

void TstPastaPrivada::arquivoCriadoSoUmaVez()
{
    QTemporaryDir base;
    const QString arquivo = base.filePath(QStringLiteral("etiqueta_1"));
    // Success gives an open descriptor that the caller must close; a refusal gives -1.
    const int fd = CriarArquivoPrivado(arquivo);
    QVERIFY(fd >= 0);
    ::close(fd);
    QCOMPARE(modo(arquivo), mode_t(0600));
    // A name already taken is not written through, a planted link included.
    QCOMPARE(CriarArquivoPrivado(arquivo), -1);
    // The target is never created, so the link dangles. An open that followed it would create the
    // target, which the last check would notice.
    const QString alvo = base.filePath(QStringLiteral("alvo"));
    const QString link = base.filePath(QStringLiteral("etiqueta_2"));
    QVERIFY(QFile::link(alvo, link));
    QCOMPARE(CriarArquivoPrivado(link), -1);
    QVERIFY(!QFile::exists(alvo));
}

QTEST_GUILESS_MAIN(TstPastaPrivada)
#include "tst_pastaprivada.moc"
