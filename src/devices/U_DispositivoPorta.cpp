/*
 * Turns a port name into a device node, trying a full path, the environment, the numbered pattern
 * and PRN in that order, and returning the trimmed name when none applies.
 */
#include "U_DispositivoPorta.h"

#include <QRegularExpression>

QString DispositivoDaPorta(const QString &porta)
{
    const QString nome = porta.trimmed();
    if (nome.startsWith(u'/'))
        return nome;
    const QString variavel = qEnvironmentVariable(("KORVA_PORT_" + nome.toUpper()).toLatin1().constData());
    if (!variavel.isEmpty())
        return variavel;
    // Numbers start at 1 without leading zeros, so COM0 and COM01 do not match; COM3 gives index 2
    // and /dev/ttyS2.
    static const QRegularExpression numerada(QStringLiteral("^(COM|LPT)([1-9][0-9]*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = numerada.match(nome);
    if (m.hasMatch()) {
        const int indice = m.captured(2).toInt() - 1;
        const bool serial = m.captured(1).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0;
        return (serial ? QStringLiteral("/dev/ttyS%1") : QStringLiteral("/dev/lp%1")).arg(indice);
    }
    if (nome.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/dev/lp0");
    return nome;
}
