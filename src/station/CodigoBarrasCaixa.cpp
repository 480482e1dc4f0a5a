/*
 * Cuts the box number out of a scanned barcode, using positions kept in the database instead of
 * fixed offsets. The length of the trimmed reading selects the layout, the layout gives each
 * field's start and digit count, and a company setting may widen the cut. Without any field the
 * answer is SemLayout; a layout that cannot give a whole number makes it Invalido.
 */
#include "CodigoBarrasCaixa.h"

#include "entry/Query.h"

#include <QHash>

namespace {

struct TPosicaoCampo {
    int posicao = 0; // 1-based
    int digitos = 0;
};

// The fields located by the first layout for barcodes of `tamanho`
// characters; empty when there is none.
QHash<QString, TPosicaoCampo> camposDoLayout(int tamanho)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4903*/ I.ID_PARAMETRO_CODIGO_BARRAS, I.COLUNA_RELACIONADA, I.POSICAO,"),
             QStringLiteral("       I.QTD_DIGITOS"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETRO_CODIGO_BARRAS P"),
             QStringLiteral("  JOIN KORVA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I"),
             QStringLiteral("    ON I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS"),
             QStringLiteral(" WHERE TRIM(P.CAMPO_CHAVE) = :CAMPO_CHAVE"),
             QStringLiteral(" ORDER BY I.ID_PARAMETRO_CODIGO_BARRAS, I.ID_ITEM_PARAMETRO_CODIGO_BARRAS")};
    q.bindText(QStringLiteral("CAMPO_CHAVE"), QString::number(tamanho));
    q.Open();
    QHash<QString, TPosicaoCampo> campos;
    // Rows come ordered by layout id, so the loop stops at the first row of another layout. When
    // two layouts share a length, the one with the lowest id is used and their fields never mix.
    const double layout = q.Eof() ? 0 : q.AsFloat(QStringLiteral("ID_PARAMETRO_CODIGO_BARRAS"));
    for (; !q.Eof() && q.AsFloat(QStringLiteral("ID_PARAMETRO_CODIGO_BARRAS")) == layout; q.Next()) {
        const QString coluna = q.AsString(QStringLiteral("COLUNA_RELACIONADA")).trimmed().toUpper();
        // A column repeated within the layout keeps its first position.
        if (!campos.contains(coluna))
            campos.insert(coluna, {int(q.AsInteger(QStringLiteral("POSICAO"))), int(q.AsInteger(QStringLiteral("QTD_DIGITOS")))});
    }
    return campos;
}

bool imprimeEmpresa(double codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ IMPRIME_EMPRESA FROM KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA "
                            "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    return !q.Eof() && q.AsInteger(QStringLiteral("IMPRIME_EMPRESA")) == 1;
}

} // namespace

TCaixaLida NumeroCaixaDoCodigoBarras(const QString &leitura, double codigoEmpresa)
{
    // Trimmed before measuring, because one stray blank would change the length and so select
    // another layout.
    const QString dados = leitura.trimmed();
    const QHash<QString, TPosicaoCampo> campos = camposDoLayout(int(dados.size()));
    if (campos.isEmpty())
        return {};
    const auto caixa = campos.constFind(QStringLiteral("NUMERO_CAIXA"));
    if (caixa == campos.constEnd())
        return {TCaixaLida::Invalido, {}};
    int digitos = caixa->digitos;
    // A layout without CODIGO_FABRICA yields a default entry of 0 digits, which leaves the cut as
    // it was. With the box number at position 3 for 9 digits and a factory code of 3, the cut is
    // mid(2, 12).
    if (imprimeEmpresa(codigoEmpresa))
        digitos += campos.value(QStringLiteral("CODIGO_FABRICA")).digitos;
    if (caixa->posicao < 1 || digitos < 1)
        return {TCaixaLida::Invalido, {}};
    const QString numero = dados.mid(caixa->posicao - 1, digitos);
    // A barcode that ends before the whole number is not this layout's.
    if (numero.size() != digitos)
        return {TCaixaLida::Invalido, {}};
    return {TCaixaLida::Lida, numero};
}
