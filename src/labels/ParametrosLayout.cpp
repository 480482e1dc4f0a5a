/*
 * Turns a label record into the named, typed values that a layout's data query asks for, and binds
 * them. Tabela pairs each known name with a type code and a function that fetches the value;
 * ParametrosLayout runs only the functions whose names are requested. The resulting items go one
 * at a time to BindParametro, which converts each value to its type code or throws. TextoValor
 * stands apart from that path and turns a single value into label text.
 */
#include "ParametrosLayout.h"

#include "FormatoNumero.h"
#include "ValoresEtiqueta.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

#include <functional>

namespace {

struct TParametroLayout {
    QString nome;
    TTipoParametroLayout tipo;
    // Held as a function so that building the table reads nothing; the database lookups for the
    // workstation and the company run only when this is called.
    std::function<QVariant()> valor;
};

// An unset date becomes an empty variant, which BindParametro later binds as null instead of
// rejecting as an invalid date.
QVariant data(const QDateTime &valor) { return valor.isValid() ? QVariant(valor) : QVariant(); }

// The workstation's scale-parameter key.
QVariant Maquina()
{
    // Both sides of the comparison are in upper case, so the case of the station name does not
    // matter.
    return BuscaValor(QStringLiteral("KORVA_PCP.PARAMETRO_BALANCA"), QStringLiteral("ID_PARAMETRO_BALANCA"),
                      QStringLiteral("upper(ESTACAO)"), QString(), NomeEstacao().toUpper());
}

// The company of the label: the production line's, else the record's.
QVariant Empresa(const TEtiqueta &e, TTipoLayout tipo)
{
    if (e.idLinhaProducao == 0)
        return e.codigoEmpresa;
    const QVariant daLinha = BuscaValor(QStringLiteral("KORVA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                        QStringLiteral("ID_LINHA_PRODUCAO"), QString(), FloatToStr(e.idLinhaProducao));
    if (tipo == TTipoLayout::Registro && vazio(daLinha))
        return e.codigoEmpresa;
    return daLinha;
}

QList<TParametroLayout> Tabela(const TEtiqueta &e, TTipoLayout tipo, qint32 quantidadeEtiquetasInternas)
{
    const bool modelo = tipo == TTipoLayout::Modelo;
    // The internal-label flag counts only for template layouts; on a Registro layout it changes
    // nothing. When it holds, EMPRESA carries the product code as text instead of the company
    // number.
    const bool interna = modelo && e.etiquetaInterna;
    // The functions run after Tabela has returned. They refer to the caller's label, which must
    // outlive them, but `modelo`, `tipo` and the label count are local here and so are captured by
    // value; capturing those by reference would leave them dangling.
    QList<TParametroLayout> tabela = {
        {QStringLiteral("ID_LOTE_ENTRADA"), tpReal, [&] { return e.idLoteEntrada; }},
        {QStringLiteral("NUMERO_CAIXA"), tpTexto, [&] { return QVariant(e.numeroCaixa); }},
        {QStringLiteral("ID_IDIOMA"), tpReal, [&] { return e.idIdioma; }},
        {QStringLiteral("MAQUINA"), tpTexto, Maquina},
        {QStringLiteral("DATA_IMPRESSA"), tpDataHora, [&] { return data(e.dataImpressa); }},
        {QStringLiteral("DATA_PRODUCAO"), tpDataHora, [&] { return data(e.dataProducao); }},
        {QStringLiteral("PESO"), tpReal, [&] { return QVariant(e.pesoLiquido); }},
        {QStringLiteral("NUMERO_LOTE"), tpReal, [&] { return QVariant(e.numeroLote); }},
        {QStringLiteral("DATA_VALIDADE"), tpDataHora,
         [&, modelo] {
             // For a record layout 14:30 becomes 00:00 of the same day; a template layout keeps
             // the time. An unset date goes through data() in both cases, so it stays null.
             return modelo || !e.dataValidade.isValid() ? data(e.dataValidade)
                                                        : QVariant(QDateTime(e.dataValidade.date(), QTime(0, 0)));
         }},
        {QStringLiteral("QUANTIDADE"), tpReal, [&] { return QVariant(double(e.qtdPC)); }},
        {QStringLiteral("CODIGO_PRODUTO"), tpTexto, [&] { return QVariant(e.codigoProduto); }},
        {QStringLiteral("TARA_CAIXA"), tpReal, [&] { return QVariant(e.taraCaixa); }},
        {QStringLiteral("TARA_EMBALAGEM"), tpReal, [&] { return QVariant(e.taraEmbalagem); }},
        {QStringLiteral("PESO_BRUTO"), tpReal, [&] { return QVariant(e.pesoBruto); }},
        {QStringLiteral("PESO_LIQUIDO"), tpReal, [&] { return QVariant(e.pesoLiquido); }},
        {QStringLiteral("SEQUENCIAL_PRODUTO"), tpReal, [&] { return QVariant(e.sequencialProduto); }},
        {QStringLiteral("CODIGO_EMPRESA"), tpReal, [&, tipo] { return Empresa(e, tipo); }},
        interna ? TParametroLayout{QStringLiteral("EMPRESA"), tpTexto, [&] { return QVariant(e.codigoProduto); }}
                : TParametroLayout{QStringLiteral("EMPRESA"), tpReal, [&, tipo] { return Empresa(e, tipo); }},
        {QStringLiteral("CLIENTE"), tpReal, [&] { return e.codigoCliente; }},
        {QStringLiteral("CODIGO_FABRICA"), tpTexto, [&] { return QVariant(e.codigoFabricaCodBar); }},
        {QStringLiteral("PRODUTO_SIMILAR"), tpTexto, [&] { return e.codigoProdutoSimilar; }},
        {QStringLiteral("SEQUENCIAL_PRODUTO_SIMILAR"), tpReal, [&] { return e.sequencialProdutoSimilar; }},
        {QStringLiteral("ID_CARCACA_PESAGEM"), tpReal, [&] { return e.idCarcacaPesagem; }},
        {QStringLiteral("CRACHA"), tpTexto, [&] { return QVariant(e.cracha); }},
        {QStringLiteral("DATA_ABATE"), tpDataHora, [&] { return e.dataAbate; }},
        {QStringLiteral("EMPRESA_CONECTADA"), tpReal, [] { return EmpresaAtual(); }},
        {QStringLiteral("ID_PALLET"), tpReal, [&] { return e.idPallet; }},
        {QStringLiteral("ID_GANCHEIRA"), tpReal, [&] { return e.idGancheira; }},
        {QStringLiteral("BANDA"), tpInteiro, [&] { return QVariant(e.banda); }},
    };
    // These names exist only for template layouts, so a record layout whose query uses DATA gets
    // no item for it. DATA carries the same value as DATA_PRODUCAO.
    if (modelo) {
        tabela += {
            {QStringLiteral("DATA"), tpDataHora, [&] { return data(e.dataProducao); }},
            {QStringLiteral("RASTREABILIDADE"), tpTexto, [&] { return QVariant(e.rastreabilidade); }},
            {QStringLiteral("ID_TABELA_PCP"), tpReal, [&] { return e.idTabelaPcp; }},
            {QStringLiteral("ID_ITEM_TABELA_PCP"), tpReal, [&] { return e.idItemTabelaPcp; }},
        };
    }
    // REPRESENTANTE and QUANTIDADE_ETIQUETAS both carry the count given by the caller, which is 0
    // when the argument is left out.
    if (interna) {
        tabela += {
            {QStringLiteral("REPRESENTANTE"), tpInteiro, [=] { return QVariant(quantidadeEtiquetasInternas); }},
            {QStringLiteral("QUANTIDADE_ETIQUETAS"), tpInteiro, [=] { return QVariant(quantidadeEtiquetasInternas); }},
            {QStringLiteral("CODIGO_BARRA"), tpTexto, [&] { return QVariant(e.codigoBarrasEtiquetaInterna); }},
        };
    }
    return tabela;
}

// Never returns, so the conversions in BindParametro can go straight on to the bind after their
// check. Text that is no number, sent as tpReal, reports type (QString) into type (6).
[[noreturn]] void ValorInvalido(const TParametrosEtiqueta &p)
{
    throw EKorva(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                     .arg(QString::fromLatin1(p.valor.typeName()))
                     .arg(p.tipoDados));
}

} // namespace

TParametrosEtiquetaList ParametrosLayout(const TEtiqueta &etiqueta, const QStringList &nomes, TTipoLayout tipo,
                                         qint32 quantidadeEtiquetasInternas)
{
    TParametrosEtiquetaList lista;
    // The order and spelling come from the table, not from `nomes`: asking for "peso" and "PESO"
    // gives one item named PESO. A name the table does not know gives no item and no error, so the
    // caller must supply it otherwise.
    for (const TParametroLayout &p : Tabela(etiqueta, tipo, quantidadeEtiquetasInternas))
        if (nomes.contains(p.nome, Qt::CaseInsensitive))
            lista.Add({p.nome, p.valor(), p.tipo});
    return lista;
}

void BindParametro(TQuery &q, const TParametrosEtiqueta &p)
{
    // Tested before the type, so an empty value binds null whatever its type code and never
    // reaches the conversions.
    if (vazio(p.valor)) {
        q.bindNull(p.nome);
        return;
    }
    bool ok = true;
    switch (p.tipoDados) {
    case tpTexto:
        q.bindText(p.nome, p.valor.toString());
        break;
    case tpInteiro: {
        const qint64 inteiro = p.valor.toLongLong(&ok);
        if (!ok)
            ValorInvalido(p);
        q.bindInteger(p.nome, inteiro);
        break;
    }
    case tpReal: {
        // Text is read with a decimal point whatever the system's locale: "12.5" converts, "12,5"
        // throws.
        const double real = p.valor.toDouble(&ok);
        if (!ok)
            ValorInvalido(p);
        q.bindFloat(p.nome, real);
        break;
    }
    case tpDataHora: {
        // This conversion has no success flag, so the validity of the result is the test.
        const QDateTime quando = p.valor.toDateTime();
        if (!quando.isValid())
            ValorInvalido(p);
        q.bindDate(p.nome, quando);
        break;
    }
    default:
        ValorInvalido(p);
    }
}

QString TextoValor(const QVariant &valor)
{
    if (vazio(valor))
        return {};
    // The stored type picks the format, not a parameter's type code. In Qt patterns MM is the
    // month and mm the minutes, so their case matters. A plain date is written without a time, and
    // types not listed use their own text form.
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(valor.toDouble());
    default: return valor.toString();
    }
}
