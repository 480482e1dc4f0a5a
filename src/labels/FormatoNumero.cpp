#include "FormatoNumero.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// One place of a picture: a digit ("0" or "#") or text written as it is.
struct Lugar {
    QChar digito; // null for text
    QString texto;
};

// A picture split at its decimal point.
struct Picture {
    QList<Lugar> inteira;
    QList<Lugar> decimal;
    bool milhares = false;
};

Picture LerPicture(const QString &formato)
{
    Picture p;
    bool decimais = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        QList<Lugar> &parte = decimais ? p.decimal : p.inteira;
        if (c == u'0' || c == u'#') {
            parte << Lugar{c, {}};
        } else if (c == u'.') {
            decimais = true;
        } else if (c == u',') {
            p.milhares = p.milhares || !decimais;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype fim = formato.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? formato.size() : fim;
            parte << Lugar{{}, formato.mid(i + 1, ate - i - 1)};
            i = ate;
        } else {
            parte << Lugar{{}, QString(c)};
        }
    }
    return p;
}

qsizetype ContarDigitos(const QList<Lugar> &lugares)
{
    return std::count_if(lugares.begin(), lugares.end(), [](const Lugar &l) { return !l.digito.isNull(); });
}

// The places before the decimal point filled with `inteiro` (its digits,
// without leading zeros): a place without a digit of the number writes "0"
// from the picture's first "0" on. A thousands separator follows every digit
// with a multiple of three digits after it.
QString EscreverInteira(const Picture &p, const QString &inteiro)
{
    const qsizetype lugares = ContarDigitos(p.inteira);
    const qsizetype sobra = qMax<qsizetype>(0, inteiro.size() - lugares);
    QString texto;
    const auto escreve = [&](QChar digito, qsizetype depois) {
        texto += digito;
        if (p.milhares && depois > 0 && depois % 3 == 0)
            texto += u',';
    };
    qsizetype lugar = 0;
    bool zeros = false;
    for (const Lugar &l : p.inteira) {
        if (l.digito.isNull()) {
            texto += l.texto;
            continue;
        }
        const qsizetype depois = lugares - 1 - lugar;
        if (lugar == 0)
            for (qsizetype i = 0; i < sobra; ++i)
                escreve(inteiro[i], inteiro.size() - 1 - i);
        zeros = zeros || l.digito == u'0';
        const qsizetype indice = inteiro.size() - 1 - depois;
        if (indice >= 0)
            escreve(inteiro[indice], depois);
        else if (zeros)
            escreve(u'0', depois);
        ++lugar;
    }
    return texto;
}

// The places after the decimal point filled with `decimais` (already cut to
// the significant ones).
QString EscreverDecimal(const Picture &p, const QString &decimais)
{
    QString texto = decimais.isEmpty() ? QString() : QStringLiteral(".");
    qsizetype lugar = 0;
    for (const Lugar &l : p.decimal) {
        if (l.digito.isNull())
            texto += l.texto;
        else if (lugar < decimais.size())
            texto += decimais[lugar++];
    }
    return texto;
}

} // namespace

QString FormatFloat(const QString &formato, double valor)
{
    const Picture p = LerPicture(formato);
    if (ContarDigitos(p.inteira) + ContarDigitos(p.decimal) == 0)
        return EscreverInteira(p, {}) + EscreverDecimal(p, {});
    const qsizetype decimaisMaximos = ContarDigitos(p.decimal);
    qsizetype decimaisMinimos = 0;
    for (qsizetype i = 0, lugar = 0; i < p.decimal.size(); ++i) {
        if (p.decimal[i].digito.isNull())
            continue;
        ++lugar;
        if (p.decimal[i].digito == u'0')
            decimaisMinimos = lugar;
    }

    const QString texto = QString::number(std::fabs(valor), 'f', int(decimaisMaximos));
    QString inteiro = texto.section(u'.', 0, 0);
    QString decimais = texto.section(u'.', 1);
    while (decimais.size() > decimaisMinimos && decimais.endsWith(u'0'))
        decimais.chop(1);
    const bool zero = inteiro == QLatin1String("0") && decimais.count(u'0') == decimais.size();
    if (inteiro == QLatin1String("0"))
        inteiro.clear();
    const bool negativo = valor < 0 && !zero;
    return (negativo ? QStringLiteral("-") : QString()) + EscreverInteira(p, inteiro) + EscreverDecimal(p, decimais);
}

QString FloatToStr(double valor)
{
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(qint64(valor));
    return QString::number(valor, 'g', 15);
}
