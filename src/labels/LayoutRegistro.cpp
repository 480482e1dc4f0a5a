/*
 * Turns a layout's field definitions into a SELECT over a data query, and the rows of that SELECT
 * into printable text or a file. The data SQL becomes a subquery, and each field becomes one
 * column expression over it. Column aliases carry information from the building stage to the
 * reading stage: the part with the record order tells where a line ends, and a UNICODE suffix
 * marks hex that must be decoded. The data query must already be able to report its field names
 * and kinds when the SELECT is built.
 */
#include "LayoutRegistro.h"

#include "FormatoNumero.h"
#include "ParametrosLayout.h"
#include "ValoresEtiqueta.h"

#include "entry/Errors.h"
#include "entry/PastaPrivada.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Third argument of Oracle's TO_CHAR. The doubled quotes yield ',.' inside the literal: comma for
// decimals, dot for groups, whatever the session's settings are.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

// Doubles inner quotes so the text stays one SQL literal: D'AGUA becomes 'D''AGUA'.
QString literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QLatin1String("''")) + u'\'';
}

// Oracle matches a quoted name with its exact case, so the field's content must be spelled as the
// data query names the column.
QString identificador(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The column's kind in the data query; EDatabaseError when it has none.
TFieldKind TipoColuna(const TQuery &dados, const QString &coluna)
{
    const int indice = int(dados.FieldNames().indexOf(coluna.toUpper()));
    if (indice < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(coluna));
    return dados.FieldKind(indice);
}

// A number of the field query (width, record order) written into the
// render query: only ever a number.
QString Numero(const TQuery &campo, const QString &coluna)
{
    const QVariant valor = campo.FieldByName(coluna);
    bool numerico = false;
    const double numero = valor.toDouble(&numerico);
    // Null or empty values are refused as well as unparsable text. What enters the SQL is the
    // parsed number formatted again, not the setting's own text.
    if (vazio(valor) || !numerico)
        throw EKorva(QStringLiteral("'%1' is not a valid number").arg(valor.toString()));
    return FloatToStr(numero);
}

// The group of a render column: its record.
QString Grupo(const QString &coluna) { return coluna.section(u'_', 0, 0); }

} // namespace

// Types V and U read a column of the data query; any other type prints its content as literal
// text. Impressaodll is only ever raised here, never cleared, so the caller must initialise it and
// one U field is enough to set it for the whole layout.
QString MontarCampoLayout(const TQuery &campo, const TQuery &dados, bool &Impressaodll)
{
    const QString tipo = campo.AsString(QStringLiteral("TIPO"));
    const QString conteudo = campo.AsString(QStringLiteral("CONTEUDO"));
    const bool fixo = campo.AsInteger(QStringLiteral("FIXO")) == 1;
    const bool aparar = campo.AsInteger(QStringLiteral("ELIMINA_ESPACO_VAZIO")) == 1;
    // Fields of record 2 all get the alias X2. Grupo cuts a name at its first underscore, so X2
    // and X2_1 count as the same record.
    const QString alias = QStringLiteral(" AS X") + Numero(campo, QStringLiteral("ORDEM_REGISTRO"));
    // RPAD fills with blanks on the right and cuts what is longer: AB with size 5 becomes AB and
    // three blanks. The size is read only when this is called, so it must be a number only for
    // fields that are padded.
    const auto preencher = [&](const QString &valor) {
        return QStringLiteral("RPAD(") + valor + QStringLiteral(", ") + Numero(campo, QStringLiteral("TAMANHO")) + u')';
    };
    const auto aparado = [](const QString &valor) { return QStringLiteral("TRIM(") + valor + u')'; };

    if (tipo != QLatin1String("V") && tipo != QLatin1String("U")) {
        const QString lit = literal(conteudo);
        // Trimming wins over the fixed width, here and in the column cases below.
        if (aparar)
            return aparado(lit) + alias;
        return (fixo ? preencher(lit) : lit) + alias;
    }

    QString sufixo;
    if (tipo == QLatin1String("U")) {
        sufixo = QStringLiteral("UNICODE");
        Impressaodll = true;
    }
    const QString col = identificador(conteudo);
    const QString mascara = literal(campo.AsString(QStringLiteral("FORMATO")));
    QString expressao;
    switch (TipoColuna(dados, conteudo)) {
    case TFieldKind::Numero: {
        const QString numero = QStringLiteral("TO_CHAR(") + col + QStringLiteral(", ") + mascara + QStringLiteral(", ")
            + kNls + u')';
        // TO_CHAR leaves a leading blank for the sign of a number, so the text is trimmed before
        // padding; otherwise the value would start one place late. Dates have no such blank and
        // are padded directly.
        expressao = aparar ? aparado(numero) : fixo ? preencher(aparado(numero)) : numero;
        break;
    }
    case TFieldKind::Data: {
        const QString data = QStringLiteral("TO_CHAR(") + col + QStringLiteral(", ") + mascara + u')';
        expressao = aparar ? aparado(data) : fixo ? preencher(data) : data;
        break;
    }
    case TFieldKind::Texto:
        expressao = aparar ? aparado(col) : fixo ? preencher(col) : col;
        break;
    default:
        // An empty expression makes MontarSelectLayout leave the field out.
        return {};
    }
    return expressao + alias + sufixo;
}

QString MontarSelectLayout(double idLayoutExp, const TQuery &dados, bool &Impressaodll)
{
    TQuery campos;
    // Sorting by record first keeps the fields of a record side by side, which LinhasLayout relies
    // on to find the line breaks.
    campos.SQL = {QStringLiteral("SELECT r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM,"),
                  QStringLiteral("       l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO"),
                  QStringLiteral("  FROM KORVA_VEN.LAYOUT_EXP_CAMPO l, korva_ven.layout_exp_registro r"),
                  QStringLiteral(" WHERE l.id_layout_exp_registro = r.id_layout_exp_registro"),
                  QStringLiteral("   AND r.id_layout_exp = :id_layout_exp"),
                  QStringLiteral(" ORDER BY r.ordem, l.ordem")};
    campos.bindFloat(QStringLiteral("id_layout_exp"), idLayoutExp);
    campos.Open();
    QString select;
    for (; !campos.Eof(); campos.Next()) {
        const QString expressao = MontarCampoLayout(campos, dados, Impressaodll);
        if (expressao.trimmed().isEmpty())
            continue;
        // The test is on the text built so far, not on the row, so SELECT is still written when
        // the first field was skipped.
        select += select.isEmpty() ? QStringLiteral("SELECT ") + expressao : QStringLiteral(", \r") + expressao;
    }
    return select;
}

QString ConsultaRenderizacao(const QString &selectCampos, const QString &sqlDados)
{
    // Without fields the query still returns one row for each data row, with a single null column.
    if (selectCampos.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + u')';
    return selectCampos + QStringLiteral("   FROM (") + sqlDados + u')';
}

// Joins neighbouring columns of the same record into one line. Columns X1, X1_1 and X2 holding A,
// B and C give the lines AB and C.
QStringList LinhasLayout(TQuery &render)
{
    const QStringList colunas = render.FieldNames();
    QStringList linhas;
    for (; !render.Eof(); render.Next()) {
        QString linha;
        // Starting from the first column's own group keeps an empty line from being added before
        // it.
        QString grupoAnterior = colunas.isEmpty() ? QString() : Grupo(colunas.first());
        for (int i = 0; i < colunas.size(); ++i) {
            const QString valor = TextoValor(render.Fields(i));
            const QString grupo = Grupo(colunas[i]);
            if (grupo != grupoAnterior) {
                // Blanks go only from the ends of the finished line; padding between two fields
                // stays.
                linhas << linha.trimmed();
                linha = valor;
            } else {
                linha += valor;
            }
            grupoAnterior = grupo;
        }
        // No change of group follows the last record, so its line is added here.
        linhas << linha.trimmed();
    }
    return linhas;
}

QString TextoDiretoLayout(TQuery &render)
{
    const QStringList colunas = render.FieldNames();
    QString texto;
    for (; !render.Eof(); render.Next()) {
        for (int i = 0; i < colunas.size(); ++i) {
            const QString valor = TextoValor(render.Fields(i));
            // The suffix in the alias decides the decoding. Values are joined with no trimming and
            // no separator, not even between rows.
            texto += colunas[i].contains(QLatin1String("UNICODE")) ? HexParaTexto(valor) : valor;
        }
    }
    return texto;
}

QString NomeArquivoImpressao(const QString &pasta, const QString &numeroCaixa, const std::function<QDateTime()> &agora)
{
    constexpr int kRenomeacoes = 11;
    const QString base = QDir(pasta).filePath(QStringLiteral("etiqueta_") + numeroCaixa);
    QString nome = base;
    // Each try starts again from the base name, so time stamps don't pile up. The name is only
    // looked up, not reserved; if it is still taken after the eleventh renaming, EAbort ends the
    // job.
    for (int renomeacoes = 0; QFileInfo::exists(nome); ++renomeacoes) {
        if (renomeacoes == kRenomeacoes)
            throw EAbort();
        nome = base + agora().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    return nome;
}

void GravarArquivoImpressao(const QString &arquivo, const QStringList &linhas)
{
    // Created afresh: a name already taken, a planted link included, is
    // never written through.
    const int fd = CriarArquivoPrivado(arquivo);
    QFile saida;
    // Once open succeeds, QFile owns the descriptor and closes it. If open fails, the descriptor
    // is still ours and must be closed here.
    if (fd < 0 || !saida.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        throw EKorva(QStringLiteral("Cannot create file \"%1\". %2")
                         .arg(arquivo, QString::fromLocal8Bit(strerror(fd < 0 ? errno : EBADF))));
    }
    for (const QString &linha : linhas)
        saida.write(linha.toLocal8Bit() + "\r\n");
    // Write results are not checked in the loop. Flushing pushes out the buffered bytes, so a full
    // disk is reported here instead of being lost when the file closes.
    if (!saida.flush() || saida.error() != QFileDevice::NoError)
        throw EKorva(QStringLiteral("Cannot write file \"%1\". %2").arg(arquivo, saida.errorString()));
}
