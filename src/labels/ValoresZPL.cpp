/*
 * Fills a ZPL template in which single private-use characters stand for the values. PreencherZPL
 * walks the template field by field: the commands before a field, and the text after the last one,
 * go through ForaDeCampo, the field's data through DadosDoCampo. Field boundaries are found in the
 * template before any value is put in, so a ^ inside a value cannot move them. No state is kept
 * between calls.
 */
#include "ValoresZPL.h"

namespace {

constexpr char16_t kPrimeiraMarca = 0xE000;
constexpr char16_t kUltimaMarca = 0xF8FF;

bool EhMarca(QChar c) { return c.unicode() >= kPrimeiraMarca && c.unicode() <= kUltimaMarca; }

// A mark past the end of the list yields an empty string, so a template may hold more marks than
// there are values.
QString ValorDaMarca(QChar marca, const QStringList &valores)
{
    const qsizetype indice = marca.unicode() - kPrimeiraMarca;
    return indice < valores.size() ? valores[indice] : QString();
}

bool TemComando(const QString &valor) { return valor.contains(u'^') || valor.contains(u'~'); }

// With the indicator _, a ^ becomes _5E, a ~ becomes _7E and a literal _ becomes _5F; left alone,
// that _ would be read as the start of an escape.
QString Escapado(const QString &valor, QChar indicador)
{
    QString texto;
    for (const QChar c : valor) {
        if (c == u'^' || c == u'~' || c == indicador)
            texto += indicador + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            texto += c;
    }
    return texto;
}

// The hexadecimal indicator that a ^FH among the field's commands sets
// ("_" when it names none); null without ^FH.
QChar IndicadorDoCampo(const QString &comandos)
{
    const qsizetype fh = comandos.lastIndexOf(QLatin1String("^FH"), -1, Qt::CaseInsensitive);
    if (fh < 0)
        return {};
    const qsizetype depois = fh + 3;
    return depois < comandos.size() && comandos[depois] != u'^' ? comandos[depois] : QChar(u'_');
}

// An indicator that the field's own text does not use.
QChar IndicadorLivre(const QString &dados)
{
    for (const QChar c : QStringLiteral("_\\|#@$%&*!"))
        if (!dados.contains(c))
            return c;
    return u'_';
}

// The start of the next field's data command (^FD or ^FV) from `desde`.
qsizetype InicioDoCampo(const QString &modelo, qsizetype desde)
{
    const qsizetype fd = modelo.indexOf(QLatin1String("^FD"), desde, Qt::CaseInsensitive);
    const qsizetype fv = modelo.indexOf(QLatin1String("^FV"), desde, Qt::CaseInsensitive);
    // A command not found is -1, so qMax picks the one that exists, or -1 when neither does.
    if (fd < 0 || fv < 0)
        return qMax(fd, fv);
    return qMin(fd, fv);
}

QString ForaDeCampo(const QString &texto, const QStringList &valores)
{
    QString saida;
    for (const QChar c : texto) {
        if (EhMarca(c))
            saida += ValorDaMarca(c, valores).remove(u'^').remove(u'~');
        else
            saida += c;
    }
    return saida;
}

// The field's data with its values; escaped when `indicador` is set.
QString DadosDoCampo(const QString &dados, const QStringList &valores, QChar indicador)
{
    QString saida;
    // The template's own characters are copied as they stand, since under an existing ^FH they may
    // already be escapes.
    for (const QChar c : dados) {
        if (!EhMarca(c))
            saida += c;
        else if (indicador.isNull())
            saida += ValorDaMarca(c, valores);
        else
            saida += Escapado(ValorDaMarca(c, valores), indicador);
    }
    return saida;
}

bool CampoPrecisaEscape(const QString &dados, const QStringList &valores)
{
    for (const QChar c : dados)
        if (EhMarca(c) && TemComando(ValorDaMarca(c, valores)))
            return true;
    return false;
}

} // namespace

// Indices 0 to 6399 stay within the range that EhMarca accepts; 6400 would give U+F900, which is
// copied as ordinary text.
QChar MarcaValorZPL(qsizetype indice) { return QChar(char16_t(kPrimeiraMarca + indice)); }

QString PreencherZPL(const QString &modelo, const QStringList &valores)
{
    QString saida;
    qsizetype posicao = 0;
    while (posicao < modelo.size()) {
        const qsizetype campo = InicioDoCampo(modelo, posicao);
        if (campo < 0) {
            saida += ForaDeCampo(modelo.mid(posicao), valores);
            break;
        }
        // The field's data runs to the template's next command.
        const qsizetype inicioDados = campo + 3;
        qsizetype fimDados = modelo.indexOf(u'^', inicioDados);
        if (fimDados < 0)
            fimDados = modelo.size();
        // Starts where the previous field's data ended, so an earlier field's ^FH is not taken for
        // this one's.
        const QString comandos = modelo.mid(posicao, campo - posicao);
        const QString dados = modelo.mid(inicioDados, fimDados - inicioDados);
        QChar indicador = IndicadorDoCampo(comandos);
        saida += ForaDeCampo(comandos, valores);
        // The added ^FH must come before the field's ^FD or ^FV, hence its place between the
        // commands and the data.
        if (indicador.isNull() && CampoPrecisaEscape(dados, valores)) {
            indicador = IndicadorLivre(dados);
            saida += QStringLiteral("^FH") + indicador;
        }
        saida += modelo.mid(campo, 3) + DadosDoCampo(dados, valores, indicador);
        posicao = fimDados;
    }
    return saida;
}
