/*
 * Stores each job as a numbered file and builds the line that reports it. The constructor looks
 * for the highest number in the folder, and guardar counts on from there. The report ends with the
 * text that resumo picks from the job.
 */
#include "ArquivoTrabalhos.h"

#include <QFile>
#include <QRegularExpression>

ArquivoTrabalhos::ArquivoTrabalhos(const QString &caminho) : pasta(caminho)
{
    pasta.mkpath(QStringLiteral("."));
    static const QRegularExpression nome(QStringLiteral("^job-(\\d+)\\.zpl$"));
    const QStringList existentes = pasta.entryList({QStringLiteral("job-*.zpl")}, QDir::Files);
    for (const QString &arquivo : existentes) {
        const QRegularExpressionMatch encontrado = nome.match(arquivo);
        // Names such as job-abc.zpl pass the wildcard but not the pattern.
        if (encontrado.hasMatch())
            ultimoNumero = qMax(ultimoNumero, encontrado.captured(1).toInt());
    }
}

QString ArquivoTrabalhos::guardar(const QByteArray &trabalho)
{
    // Counted before writing, so a failed job uses up its number.
    const int numero = ++ultimoNumero;
    const QString numeroTexto = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
    QFile arquivo(pasta.filePath(QStringLiteral("job-%1.zpl").arg(numeroTexto)));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(trabalho) != trabalho.size())
        return QStringLiteral("job %1: not stored: %2").arg(numeroTexto, arquivo.errorString());
    // The summary goes in last, so a "%2" in a label's text is not replaced.
    return QStringLiteral("job %1: %2 bytes: %3").arg(numeroTexto).arg(trabalho.size()).arg(resumo(trabalho));
}

QString ArquivoTrabalhos::resumo(const QByteArray &trabalho)
{
    const QString texto = QString::fromUtf8(trabalho);
    static const QRegularExpression campo(QStringLiteral("\\^FD(.*?)(?:\\^|$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch encontrado = campo.match(texto);
    // "^FDMilk^FS" gives "Milk"; an empty first field gives an empty summary.
    if (encontrado.hasMatch())
        return encontrado.captured(1).simplified();
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &linha : linhas) {
        if (!linha.trimmed().isEmpty())
            return linha.trimmed();
    }
    return {};
}
