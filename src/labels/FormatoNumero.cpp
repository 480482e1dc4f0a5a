#include "FormatoNumero.h"

#include <cmath>

namespace {

bool ehDigito(QChar c) { return c == u'0' || c == u'#'; }

QString agrupaMilhares(const QString &inteiro)
{
    QString resultado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            resultado += u',';
        resultado += inteiro[i];
    }
    return resultado;
}

} // namespace

QString FormatFloat(const QString &formato, double valor)
{
    qsizetype primeiro = -1;
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < formato.size(); ++i)
        if (ehDigito(formato[i])) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    if (primeiro < 0)
        return formato;
    const QString prefixo = formato.left(primeiro);
    const QString sufixo = formato.mid(ultimo + 1);
    const QString digitos = formato.mid(primeiro, ultimo - primeiro + 1);
    const qsizetype ponto = digitos.indexOf(u'.');
    const QString parteInteira = ponto < 0 ? digitos : digitos.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : digitos.mid(ponto + 1);
    const int zerosInteiros = int(parteInteira.count(u'0'));
    const int decimaisMinimos = int(parteDecimal.count(u'0'));
    const int decimaisMaximos = decimaisMinimos + int(parteDecimal.count(u'#'));

    QString texto = QString::number(std::fabs(valor), 'f', decimaisMaximos);
    QString inteiro = texto.section(u'.', 0, 0);
    QString decimais = texto.section(u'.', 1);
    while (decimais.size() > decimaisMinimos && decimais.endsWith(u'0'))
        decimais.chop(1);
    if (inteiro == QLatin1String("0") && zerosInteiros == 0)
        inteiro.clear();
    while (inteiro.size() < zerosInteiros)
        inteiro.prepend(u'0');
    if (parteInteira.contains(u','))
        inteiro = agrupaMilhares(inteiro);
    const bool negativo = valor < 0 && (inteiro.count(u'0') + inteiro.count(u',') != inteiro.size()
                                        || decimais.count(u'0') != decimais.size());
    QString numero = inteiro;
    if (!decimais.isEmpty())
        numero += u'.' + decimais;
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + numero + sufixo;
}

QString FloatToStr(double valor)
{
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(qint64(valor));
    return QString::number(valor, 'g', 15);
}
