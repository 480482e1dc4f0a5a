/*
 * Creates folders and files that only their owner may use, through POSIX calls that report
 * failures in errno. PastaPrivada makes the folder and then checks it, whether it is new or was
 * there before; a refusal is thrown as EKorva with its reason.
 */
#include "PastaPrivada.h"

#include "Errors.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Recusa(const QString &pasta, const QString &motivo)
{
    return QStringLiteral("A pasta de trabalho \"") + pasta + QStringLiteral("\" não pode ser usada: ") + motivo
        + QStringLiteral(". Remova-a ou informe outra pasta temporária.");
}

// Refuses a folder that is not a real folder of this user, closed to others.
void VerificarPasta(const QString &pasta)
{
    struct stat info {};
    // lstat describes a link itself, where stat would follow it and the link test below could
    // never match.
    if (::lstat(QFile::encodeName(pasta).constData(), &info) != 0)
        throw EKorva(Recusa(pasta, QString::fromLocal8Bit(strerror(errno))));
    if (S_ISLNK(info.st_mode))
        throw EKorva(Recusa(pasta, QStringLiteral("é um link simbólico")));
    if (!S_ISDIR(info.st_mode))
        throw EKorva(Recusa(pasta, QStringLiteral("não é uma pasta")));
    if (info.st_uid != ::geteuid())
        throw EKorva(Recusa(pasta, QStringLiteral("pertence a outro usuário")));
    // Any group or other bit refuses the folder: 0700 passes, 0750 does not.
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        throw EKorva(Recusa(pasta, QStringLiteral("está aberta a outros usuários")));
}

} // namespace

QString PastaPrivada(const QString &base, const QString &nome)
{
    const QString pasta = QDir(base).filePath(nome);
    // An existing name is no error here, since VerificarPasta decides whether it can be used.
    if (::mkdir(QFile::encodeName(pasta).constData(), S_IRWXU) != 0 && errno != EEXIST)
        throw EKorva(Recusa(pasta, QString::fromLocal8Bit(strerror(errno))));
    VerificarPasta(pasta);
    return pasta;
}

QString PastaPrivadaUsuario()
{
    return PastaPrivada(QDir::tempPath(), QStringLiteral("korva-%1").arg(::geteuid()));
}

int CriarArquivoPrivado(const QString &arquivo)
{
    // The caller owns the descriptor and must close it.
    return ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  S_IRUSR | S_IWUSR);
}
