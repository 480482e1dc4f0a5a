/*
 * Prints labels from ZPL templates kept in the database, one label for each row of a data query.
 * The layout row supplies both the SQL and the template for the printer's resolution; the caller's
 * parameter list supplies the values bound to that SQL. Template choice and binding finish before
 * the data query opens, so a problem found there stops the job before any label goes out. Filling
 * takes two steps: placeholders first become numbered marks, and the values are put in their place
 * only at the end.
 */
#include "TParametrosEtiqueta.h"

#include "FormatoNumero.h"
#include "ParametrosLayout.h"
#include "U_PortaImpressao.h"
#include "ValoresEtiqueta.h"
#include "ValoresZPL.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// The workstation's printer resolution; "1" when it has no settings.
QString ResolucaoEstacao()
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT B.RESOLUCAO_IMPRESSORA_ZEBRA"),
             QStringLiteral("  FROM korva_pcp.parametro_balanca b"),
             QStringLiteral(" WHERE b.codigo_empresa = :codigo_empresa"),
             QStringLiteral("   AND b.estacao = :estacao")};
    bindNumero(q, QStringLiteral("codigo_empresa"), EmpresaAtual());
    q.bindText(QStringLiteral("estacao"), NomeEstacao());
    q.Open();
    // Only a missing row falls back to "1". A row that exists is returned as it stands, even if
    // its value matches no template column.
    if (q.Eof())
        return QStringLiteral("1");
    return TextoValor(q.FieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")));
}

QString Vazio(const QString &campo, const QString &chave)
{
    return QStringLiteral("O campo ") + campo + QStringLiteral(" do Layout Etiqueta (") + chave
        + QStringLiteral(") está vazio. Por favor verifique.");
}

// The template of the resolution; another resolution has none.
QString Modelo(const TQuery &layout, const QString &resolucao, const QString &chave)
{
    struct Coluna {
        const char *resolucao;
        const char *coluna;
        const char *campo;
    };
    // Each entry ties a resolution code to its template column and to the field name shown in the
    // error message. The columns must also be in the SELECT of ImprimirNovoLayout, so a new
    // resolution needs both places changed.
    static const Coluna colunas[] = {
        {"1", "LAYOUT_ETIQUETA", "Código ZPL 203 dpi"},
        {"2", "LAYOUT_ETIQUETA_300dpi", "Código ZPL 300 dpi"},
        {"3", "LAYOUT_ETIQUETA_600dpi", "Código ZPL 600 dpi"},
    };
    for (const Coluna &c : colunas) {
        if (resolucao != QLatin1String(c.resolucao))
            continue;
        const QString modelo = layout.AsString(QLatin1String(c.coluna));
        // Trimming serves only this test: a template of blanks counts as empty, but a filled one
        // is returned with its spacing intact.
        if (modelo.trimmed().isEmpty())
            throw EKorva(Vazio(QString::fromUtf8(c.campo), chave));
        return modelo;
    }
    return {};
}

// Binds every parameter of the data query to the item of its name.
void BindParametros(TQuery &dados, const TParametrosEtiquetaList &itens, const QString &chave)
{
    // The loop follows the names in the SQL, not the list, so items the SQL doesn't mention are
    // ignored while a name without an item stops the printing.
    for (const QString &nome : dados.ParamNames()) {
        const TParametrosEtiqueta *item = itens.GetParam(nome);
        if (!item)
            throw EKorva(QStringLiteral("Parâmetro (") + nome + QStringLiteral(") informado no SQL do Layout de Etiqueta (")
                         + chave + QStringLiteral(") não previsto na Rotina de Impressão"));
        try {
            BindParametro(dados, *item);
        } catch (const std::exception &) {
            throw EKorva(QStringLiteral("Atenção Problemas no parâmetro ") + nome + QStringLiteral(" com valor ")
                         + TextoValor(item->valor) + QStringLiteral(" e tipo de dados ")
                         + QString::number(item->tipoDados));
        }
    }
}

// The template with the placeholders of the current row replaced. A
// placeholder is replaced only when it is written with the column's name as
// the query returns it; then every writing of it, in any case, is. The
// values are field data only (ValoresZPL.h).
QString Preencher(QString texto, const TQuery &dados)
{
    const QStringList colunas = dados.FieldNames();
    QStringList valores;
    // The mark takes the list's size before the value is appended, so mark and index agree: the
    // first placeholder found gets mark 0 and its value lands in valores[0]. Values stay out of
    // the text during the loop; otherwise a value containing "<<NAME>>" would be replaced by a
    // later column.
    const auto marcar = [&](const QString &marcador, const QString &valor) {
        texto.replace(marcador, MarcaValorZPL(valores.size()), Qt::CaseInsensitive);
        valores << valor;
    };
    for (int i = 0; i < colunas.size(); ++i) {
        const QString valor = TextoValor(dados.Fields(i));
        const QString simples = QStringLiteral("<<") + colunas[i] + QStringLiteral(">>");
        if (texto.contains(simples))
            marcar(simples, valor);
        // The UNICODE form holds the column's value as hex, decoded before it is stored. A
        // template may use both forms of one column, and each gets its own mark.
        const QString unicode = QStringLiteral("<<UNICODE ") + colunas[i] + QStringLiteral(">>");
        if (texto.contains(unicode))
            marcar(unicode, HexParaTexto(valor));
    }
    return PreencherZPL(texto, valores);
}

} // namespace

// An empty resolucao means the station's setting, and an empty sqlSubstituta means the layout's
// own SQL. Failures leave as exceptions; a data query without rows prints nothing and still
// returns true.
bool TParametrosEtiquetaList::ImprimirNovoLayout(const QString &porta, const QString &sqlSubstituta,
                                                 const QString &resolucao, double idLayout) const
{
    const QString chave = FloatToStr(idLayout);
    const QString resolucaoModelo = resolucao.isEmpty() ? ResolucaoEstacao() : resolucao;

    TQuery layout;
    layout.SQL = {QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi"),
                  QStringLiteral("  FROM KORVA_VEN.LAYOUT_EXP L"),
                  QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"),
                  QStringLiteral("   AND L.NOVO_LAYOUT = 1")};
    layout.bindFloat(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    layout.Open();
    if (layout.Eof())
        throw EKorva(QStringLiteral("Layout Etiqueta (") + chave + QStringLiteral(") não localizado. Por favor verifique."));
    const QString sqlLayout = layout.AsString(QStringLiteral("SQL"));
    // This check runs even when sqlSubstituta will take over, so a layout without SQL of its own
    // is refused in either case.
    if (sqlLayout.trimmed().isEmpty())
        throw EKorva(Vazio(QStringLiteral("Comando SQL"), chave));
    const QString modelo = Modelo(layout, resolucaoModelo, chave);

    TQuery dados;
    // The SQL must be set before binding, because BindParametros asks the query for its parameter
    // names.
    dados.setSql(sqlSubstituta.isEmpty() ? sqlLayout : sqlSubstituta);
    BindParametros(dados, *this, chave);
    dados.Open();
    for (; !dados.Eof(); dados.Next()) {
        // Labels are sent one at a time, each followed by its usage record. An exception on the
        // third row leaves the first two labels already sent.
        EnviarTextoImpressora(Preencher(modelo, dados), porta);
        RegistraUsoLayout(Data_Base(), idLayout);
    }
    return true;
}
