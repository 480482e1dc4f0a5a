#include "EtiquetasProduzidas.h"

#include "entry/Query.h"
#include "labels/FormatoNumero.h"

namespace {

// The columns a box is shown with; L the box, P its product, PL its lot
// parameter, I its order item, PA the automatic-production row of its
// pre-label (when joined).
const QStringList kColunas{
    QStringLiteral("SELECT /*PRG# 4903*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO,"),
    QStringLiteral("       PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.QUANTIDADE, L.PESO, L.TARA_TOTAL, L.USUARIO_CRIACAO,"),
    QStringLiteral("       I.ID_IDIOMA, L.ID_TABELA_PCP, NVL(L.CANCELADO, 0) CANCELADO, NVL(L.SEGUNDA_VIA, 0) SEGUNDA_VIA,"),
    QStringLiteral("       L.DATA_ETIQUETA, SYSDATE AGORA")};

// Left joins, so a box whose product, lot parameter or order item is missing is still found, with
// those columns null.
const QStringList kJuncoes{
    QStringLiteral("  LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
    QStringLiteral("  LEFT JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP")};

// Boxes still in the plant: not shipped and not tied to an order item's lot. The text needs the
// box table to be aliased L.
const QString kNaPlanta = QStringLiteral("NVL(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL");

// A numeric product code through the picture of `digitos` zeros.
QString codigoImpresso(const QString &codigo, int digitos)
{
    // With 5 digits the code "123" prints as "00123"; a code that is not a number is returned
    // unchanged.
    bool numerico = false;
    const double valor = codigo.trimmed().toDouble(&numerico);
    return numerico ? FormatFloat(QString(digitos, u'0'), valor) : codigo;
}

TEtiquetaProduzida le(const TQuery &q, int digitosProduto)
{
    TEtiquetaProduzida e;
    e.idLoteEntrada = q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA"));
    e.numeroCaixa = q.AsString(QStringLiteral("NUMERO_CAIXA"));
    e.codProduto = q.AsString(QStringLiteral("CODIGO_PRODUTO"));
    // Both forms are kept: codProduto as registered, for further lookups, and codigoProduto padded
    // for display.
    e.codigoProduto = codigoImpresso(e.codProduto, digitosProduto);
    e.descricao = q.AsString(QStringLiteral("DESCRICAO"));
    e.numeroLote = q.FieldByName(QStringLiteral("NUMERO_LOTE"));
    e.dataProducao = q.AsDateTime(QStringLiteral("DATA_PRODUCAO"));
    e.quantidade = q.AsFloat(QStringLiteral("QUANTIDADE"));
    e.pesoLiquido = q.AsFloat(QStringLiteral("PESO"));
    e.taraTotal = q.AsFloat(QStringLiteral("TARA_TOTAL"));
    // The gross weight is not read but derived, net 20 plus tare 1.5 giving 21.5.
    e.pesoBruto = e.pesoLiquido + e.taraTotal;
    e.usuarioCriacao = q.AsString(QStringLiteral("USUARIO_CRIACAO"));
    e.idIdioma = q.FieldByName(QStringLiteral("ID_IDIOMA"));
    e.idTabelaPcp = q.AsFloat(QStringLiteral("ID_TABELA_PCP"));
    e.cancelado = q.AsInteger(QStringLiteral("CANCELADO")) == 1;
    if (q.AsInteger(QStringLiteral("SEGUNDA_VIA")) != 0)
        e.segundaVia = QStringLiteral("2ª VIA");
    // Only the pre-label search selects these two columns, so their presence is tested before they
    // are read.
    if (q.HasField(QStringLiteral("ID_PRE_ETIQUETA"))) {
        e.idPreEtiqueta = q.FieldByName(QStringLiteral("ID_PRE_ETIQUETA"));
        e.mensagemErro = q.AsString(QStringLiteral("MENSAGEM_ERRO"));
    }
    e.dataEtiqueta = q.AsDateTime(QStringLiteral("DATA_ETIQUETA"));
    // Both times come from the database, so the workstation's clock has no part in the age: a
    // label of 10:00:00 read at 10:01:30 gives 90. Without a label date the field keeps its
    // default.
    if (e.dataEtiqueta.isValid())
        e.segundosEtiqueta = e.dataEtiqueta.secsTo(q.AsDateTime(QStringLiteral("AGORA")));
    return e;
}

// Reads just the first row, so the ORDER BY of each search decides which box wins.
std::optional<TEtiquetaProduzida> primeira(TQuery &q, int digitosProduto)
{
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return le(q, digitosProduto);
}

// Expects SQL that selects DESCRICAO and has one parameter named :ID. A text that is not a number
// returns none without querying; a registered motive with a blank description returns empty text,
// which is not the same as none.
std::optional<QString> descricao(const QString &sql, const QString &id)
{
    bool numerico = false;
    const double valor = id.trimmed().toDouble(&numerico);
    if (!numerico)
        return std::nullopt;
    TQuery q;
    q.setSql(sql);
    q.bindFloat(QStringLiteral("ID"), valor);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.AsString(QStringLiteral("DESCRICAO"));
}

} // namespace

std::optional<TEtiquetaProduzida> EtiquetaPorNumero(const QString &numeroCaixa)
{
    TQuery q;
    // The assignment copies the shared list, so the lines added below stay in this query.
    q.SQL = kColunas;
    q.Add(QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA L"));
    q.SQL << kJuncoes;
    q.Add(QStringLiteral(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND ") + kNaPlanta);
    q.bindText(QStringLiteral("NUMERO_CAIXA"), numeroCaixa.trimmed());
    return primeira(q, 5);
}

std::optional<TEtiquetaProduzida> EtiquetaPorPreEtiqueta(const QString &idPreEtiqueta)
{
    // Checked first because the id is bound as a number; anything else cannot match a pre-label.
    bool numerico = false;
    const double id = idPreEtiqueta.trimmed().toDouble(&numerico);
    if (!numerico)
        return std::nullopt;
    TQuery q;
    q.SQL = kColunas;
    q.Add(QStringLiteral("     , PA.ID_PRE_ETIQUETA, PA.MENSAGEM_ERRO"));
    q.Add(QStringLiteral("  FROM KORVA_PCP.PRODUCAO_AUTOMATICA PA"));
    // The in-plant condition belongs to the join. A pre-label with no box yet, or whose box has
    // left, still returns its row and error message with the box columns null, so callers must
    // check idLoteEntrada before treating the result as a box. In the WHERE clause the condition
    // would hide such pre-labels.
    q.Add(QStringLiteral("  LEFT JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PA.ID_LOTE_ENTRADA AND ")
          + kNaPlanta);
    q.SQL << kJuncoes;
    q.Add(QStringLiteral(" WHERE PA.ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA"));
    // A pre-label may have several production rows; the newest one is taken.
    q.Add(QStringLiteral(" ORDER BY PA.ID_PRODUCAO_AUTOMATICA DESC"));
    q.bindFloat(QStringLiteral("ID_PRE_ETIQUETA"), id);
    return primeira(q, 5);
}

std::optional<TEtiquetaProduzida> UltimaCaixaDoProduto(const QString &codigoProduto)
{
    TQuery q;
    q.SQL = kColunas;
    q.Add(QStringLiteral("  FROM KORVA_PCP.LOTE_ENTRADA L"));
    q.SQL << kJuncoes;
    // Beyond the in-plant condition, the box must be flagged as production and the product's
    // material must have a layout whose company has label-number parameters. EXISTS tests this
    // without repeating a box once per matching row. "Last" means the highest box number, not the
    // latest date.
    q.SQL << QStringList{
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND L.PRODUCAO = 1 AND ") + kNaPlanta,
        QStringLiteral("   AND EXISTS (SELECT 1 FROM KORVA_MAT.MATERIAL M"),
        QStringLiteral("                 JOIN KORVA_VEN.LAYOUT_EXP X ON X.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
        QStringLiteral("                 JOIN KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA N ON N.CODIGO_EMPRESA = X.CODIGO_EMPRESA"),
        QStringLiteral("                WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL)"),
        QStringLiteral(" ORDER BY L.NUMERO_CAIXA DESC")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    // Pads the product code to 4 digits where the other two searches use 5, so "123" shows as
    // "0123" here.
    return primeira(q, 4);
}

QString SituacaoTabelaPcp(double idTabelaPcp)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ SITUACAO FROM KORVA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP"));
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.Open();
    // Empty text stands for an order that does not exist.
    return q.Eof() ? QString() : q.AsString(QStringLiteral("SITUACAO"));
}

std::optional<QString> DescricaoMotivoEstorno(const QString &idMotivo)
{
    return descricao(QStringLiteral("SELECT /*PRG# 4903*/ DESCRICAO FROM KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO "
                                    "WHERE ID_MOTIVO_ESTORNO = :ID"),
                     idMotivo);
}

std::optional<QString> DescricaoMotivoSegundaVia(const QString &idMotivo)
{
    return descricao(QStringLiteral("SELECT /*PRG# 4903*/ DESCRICAO FROM KORVA_PCP.MOTIVO_SEGUNDA_VIA "
                                    "WHERE ID_MOTIVO_SEGUNDA_VIA = :ID"),
                     idMotivo);
}

// Matches the code as text, so unlike the motive lookups it accepts codes that are not numeric,
// and leading zeros matter.
std::optional<QString> DescricaoProduto(const QString &codigoProduto)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ DESCRICAO FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"));
    q.bindText(QStringLiteral("CODIGO"), codigoProduto.trimmed());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.AsString(QStringLiteral("DESCRICAO"));
}
