/*
 * Checks a production-parameter record and returns the first refusal found, or nothing when it
 * passes. ValidaParametros wraps the record in Checagem, whose helpers read columns and build the
 * common refusals, and hands primeira an ordered list of small checks. Each refusal carries a
 * form, the text to show and, where one is given, the column concerned. The record is only read,
 * while movement types, layouts and motives are looked up through the query functions. The order
 * of the list decides which problem is reported when there are several.
 */
#include "ValidacaoParametros.h"

#include "ConsultasParametros.h"

#include "entry/U_KORVA.h"
#include "entry/CachedQuery.h"

#include <QLocale>

namespace {

using R = TRecusaParametro;
using Recusa = std::optional<TRecusaParametro>;

// Ends inside the sentence on purpose: each check appends its own group and field, so the trailing
// comma and space must stay.
const QString kTipoInvalido = QStringLiteral("Tipo de Movimentação Inválida!!\rAba Estoque, ");
const QString kNaoPermitido = QStringLiteral("Tipo de movimentação não permitido!\r");
const QString kNaoEntrada =
    QStringLiteral("Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!");
const QString kNaoSaida = QStringLiteral("Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Saída!");

// Holds a reference to the record, not a copy, so it must not outlive the record it was built
// from.
class Checagem {
public:
    explicit Checagem(const TCachedQuery &r) : r(r) {}

    QVariant valor(const QString &campo) const { return r.FieldByName(campo); }
    bool nulo(const QString &campo) const
    {
        // Text made only of spaces counts as empty, while a numeric 0 counts as filled. Checks
        // that must refuse zero therefore need a test of their own.
        const QVariant v = valor(campo);
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
    }
    double numero(const QString &campo) const { return valor(campo).toDouble(); }
    // Only exactly 1 is marked. Null, 0 and text that is not a number all read as unmarked.
    bool marcado(const QString &campo) const { return !nulo(campo) && numero(campo) == 1; }

    // A movement type, when filled, must exist with the operation.
    Recusa operacao(const QString &campo, const QString &op, R::TForma forma, const QString &texto) const
    {
        // An empty column passes, so this suits optional types. The lookup runs only for a filled
        // one.
        if (nulo(campo) || TipoMovimentoDeOperacao(valor(campo), op))
            return std::nullopt;
        return R{forma, texto, campo};
    }

    // The cold-loss adjustment types: required, and of the operation.
    Recusa ajuste(const QString &campo, const QString &op, const QString &faltando) const
    {
        // Unlike operacao, an empty column is refused here, with the caller's text. A filled one
        // that has no description for the operation gets the entry text for "E" and the exit text
        // otherwise.
        if (nulo(campo))
            return R{R::Aviso, faltando, campo};
        if (DescricaoTipoMovimento(valor(campo), op).isNull())
            return R{R::Aviso, op == QLatin1String("E") ? kNaoEntrada : kNaoSaida, campo};
        return std::nullopt;
    }

    Recusa tara(const QString &campo, const QString &nome) const
    {
        // The empty test must come first, because an empty value converts to 0 and would pass the
        // negative test below. Zero itself is accepted; -0.5 is refused and shown with three
        // decimals in the default locale's format.
        if (nulo(campo))
            return R{R::Aviso, QStringLiteral("O valor da tara %1 deve ser preenchido. Verifique!").arg(nome), campo};
        if (numero(campo) < 0)
            return R{R::Aviso,
                     QStringLiteral("O valor da tara %1 (%2) não pode ser menor que zero. Verifique!")
                         .arg(nome, QLocale().toString(numero(campo), 'f', 3)),
                     campo};
        return std::nullopt;
    }

private:
    const TCachedQuery &r;
};

// Runs the checks in list order and stops at the first refusal, so later checks, with their
// lookups, do not run.
Recusa primeira(std::initializer_list<std::function<Recusa()>> checagens)
{
    for (const auto &checa : checagens)
        if (Recusa recusa = checa())
            return recusa;
    return std::nullopt;
}

} // namespace

std::optional<TRecusaParametro> ValidaParametros(const TCachedQuery &registro)
{
    const Checagem c(registro);
    // Decodes the literals as UTF-8, which the accented messages need.
    const auto s = [](const char *texto) { return QString::fromUtf8(texto); };

    // The checks capture c and s by reference. That holds because primeira calls them before this
    // function returns and does not keep them.
    return primeira({
        // Reception and quartering entry types.
        [&] { return c.operacao(s("RECEPCAO_ENTRADA"), s("E"), R::CaixaAviso, kTipoInvalido + s("grupo Recepção, campo Transferência de Produtos.")); },
        [&] { return c.operacao(s("RECEPCAO_COMPRA_PRODUTOS"), s("E"), R::CaixaAviso, kTipoInvalido + s("grupo Recepção, campo Compra de Produtos.")); },
        [&] { return c.operacao(s("RECEPCAO_DEVOLUCAO"), s("E"), R::CaixaAviso, kTipoInvalido + s("grupo Recepção, campo Devolução de Produtos.")); },
        [&] { return c.operacao(s("TIPO_MOV_QUARTEIO_ENTRADA"), s("E"), R::CaixaAviso, kTipoInvalido + s("grupo Quarteio, campo Tipo de Movimento Entrada.")); },
        // The pH interval of automatic downgrading, compared as whole numbers.
        [&]() -> Recusa {
            // With the option unmarked, the limits are not looked at, whatever they contain.
            if (!c.marcado(s("DESCLASSIFICA_CARCARCA_PH")))
                return std::nullopt;
            // The cast drops the decimals before comparing: 0.9 becomes 0 and is refused, while
            // 5.8 becomes 5 and passes.
            if (c.nulo(s("PH_MINIMO")) || qint64(c.numero(s("PH_MINIMO"))) <= 0)
                return R{R::Aviso, s("O PH mínimo deve ser maior que zero!!"), s("PH_MINIMO")};
            if (c.nulo(s("PH_MAXIMO")) || qint64(c.numero(s("PH_MAXIMO"))) <= 0)
                return R{R::Aviso, s("O PH máximo deve ser maior que zero!!"), s("PH_MAXIMO")};
            return std::nullopt;
        },
        [&] { return c.operacao(s("TIPO_MOV_QUARTEIO_SAIDA"), s("S"), R::CaixaAviso, kTipoInvalido + s("grupo Quarteio, campo Tipo de Movimento Saída.")); },
        // Inventory: the exit type, then an entry type that affects cost.
        [&]() -> Recusa {
            // Written out instead of calling operacao because this refusal leaves the column
            // empty, so only the text says where the problem is.
            if (c.nulo(s("SAIDA_BALANCO_PRODUTO")) || TipoMovimentoDeOperacao(c.valor(s("SAIDA_BALANCO_PRODUTO")), s("S")))
                return std::nullopt;
            return R{R::CaixaAviso, kNaoPermitido + s("Informe um tipo de movimentação de saída!\rAba Estoque, grupo Inventário, campo Saída Balanço."), {}};
        },
        [&]() -> Recusa {
            if (c.nulo(s("ENTRADA_BALANCO_PRODUTO")))
                return std::nullopt;
            // The result has three cases: no value means it is not accepted as an entry type,
            // false means an entry that does not affect cost, and true passes. The missing value
            // must be tested before *incide is read.
            const std::optional<bool> incide = EntradaIncideCusto(c.valor(s("ENTRADA_BALANCO_PRODUTO")));
            if (!incide)
                return R{R::CaixaAviso, kNaoPermitido + s("Informe um tipo de movimentação de entrada!\rAba Estoque, grupo Inventário, campo Entrada Balanço."), {}};
            if (!*incide)
                return R{R::CaixaAviso, kNaoPermitido + s("Informe um tipo de movimentação de entrada que incida no valor do custo!\rAba Estoque, grupo Inventário, campo Entrada Balanço."), {}};
            return std::nullopt;
        },
        // Expedition.
        [&] { return c.operacao(s("EXPEDICAO"), s("S"), R::CaixaAviso, kNaoPermitido + s("Informe um tipo de movimentação de saída!\rAba Estoque, grupo Expedição, campo Saída.")); },
        [&] { return c.operacao(s("ESTORNO_EXPEDICAO"), s("E"), R::CaixaAviso, kNaoPermitido + s("Informe um tipo de movimentação de entrada!\rAba Estoque, grupo Expedição, campo Entrada/Estorno.")); },
        // Product transformation.
        [&] { return c.operacao(s("DECOMPOSICAO_ENTRADA"), s("E"), R::CaixaAviso, kTipoInvalido + s("grupo Transformação Produto, campo Tipo Movimentação Entrada.")); },
        [&] { return c.operacao(s("DECOMPOSICAO_SAIDA"), s("S"), R::CaixaAviso, kTipoInvalido + s("grupo Transformação Produto, campo Tipo Movimentação Saida.")); },
        // Tares.
        [&] { return c.tara(s("TARA_CARRETILHA"), s("Carretilha")); },
        [&] { return c.tara(s("TARA_GANCHEIRA"), s("Gancheira")); },
        // Cold loss of deboning, then of the expedition (exit type first).
        [&]() -> Recusa {
            // The two adjustment types become required only when the option is marked; the entry
            // type is checked before the exit type.
            if (!c.marcado(s("UTILIZA_QUEBRA_FRIO_DESOSSA")))
                return std::nullopt;
            if (Recusa r = c.ajuste(s("TP_MOV_DESOSSA_AJUSTE_ENTRADA"), s("E"), s("É Necessário Informar o Tipo de Movimentação de Entrada para Utilizar o Controle de Quebra Frio na Desossa!")))
                return r;
            return c.ajuste(s("TP_MOV_DESOSSA_AJUSTE_SAIDA"), s("S"), s("É Necessário Informar o Tipo de Movimentação de Saída para Utilizar o Controle de Quebra Frio na Desossa!"));
        },
        [&]() -> Recusa {
            if (!c.marcado(s("UTILIZA_QUEBRA_FRIO_EXPEDICAO")))
                return std::nullopt;
            if (Recusa r = c.ajuste(s("TP_MOV_EXPEDICAO_AJUSTE_SAIDA"), s("S"), s("É Necessário Informar o Tipo de Movimentação de Saída para Utilizar o Controle de Quebra Frio na Expedição!")))
                return r;
            return c.ajuste(s("TP_MOV_EXPEDICAO_AJUSTE_ENTDA"), s("E"), s("É Necessário Informar o Tipo de Movimentação de Entrada para Utilizar o Controle de Quebra Frio na Expedição!"));
        },
        // Reception of imports and of cancelled invoices.
        [&]() -> Recusa {
            // Both columns are optional and share one message, so the column in the refusal is
            // what tells them apart.
            for (const QString campo : {s("RECEPCAO_IMPORTACAO_PRODUTO"), s("RECEPCAO_CANCELAMENTO_NFE")})
                if (!c.nulo(campo) && DescricaoTipoMovimento(c.valor(campo), s("E")).isNull())
                    return R{R::Aviso, kNaoEntrada, campo};
            return std::nullopt;
        },
        // Layouts must be active.
        [&]() -> Recusa {
            // Empty layouts are skipped and the first inactive one, in this order, is reported. If
            // layout 12 gives 0 from LayoutAtivo, the message names "(12)" and the refusal carries
            // its column.
            for (const char *campo : {"ID_LAYOUT_EXP", "LAYOUT_PALLET", "LAYOUT_PALLET_EAN", "LAYOUT_PALLET_HOMOGENEO",
                                      "LAYOUT_PALLET_PESO", "LAYOUT_PORCIONADO", "ID_LAYOUT_PORCIONADO_FINAL",
                                      "LAYOUT_GANCHEIRA", "LAYOUT_QUARTEIO"})
                if (!c.nulo(s(campo)) && LayoutAtivo(c.numero(s(campo))) == 0)
                    return R{R::Erro,
                             s("O Layout (") + c.valor(s(campo)).toString()
                                 + s(") encontra-se inativo! Por favor, verifique! "),
                             s(campo)};
            return std::nullopt;
        },
        // Stop control needs its idle time.
        [&]() -> Recusa {
            // An empty idle time converts to 0, so this one comparison refuses empty, zero and
            // negative values.
            if (c.marcado(s("UTILIZA_CONTROLE_PARADAS")) && c.numero(s("TEMPO_OCIOSO_CTRL_PARADAS")) <= 0)
                return R{R::Aviso, s("Caso marcado que o parâmetro \"Ativa Controle de Paradas\", fica obrigatório informar o Tempo Ocioso."), {}};
            return std::nullopt;
        },
        // Blocking inactive products needs its motive, months and hour.
        [&]() -> Recusa {
            if (!c.marcado(s("BLOQUEIO_PRODUTOS_INATIVOS")))
                return std::nullopt;
            // The motive is tested for being filled before it is looked up, so an empty one gets
            // the "required" message and not the "not registered" one.
            const QString motivo = s("ID_MOTIVO_BLOQUEIO_PRODUTO");
            if (c.nulo(motivo))
                return R{R::Aviso, s("Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o Motivo torna-se obrigatório!"), motivo};
            if (!MotivoBloqueioValido(c.valor(motivo)))
                return R{R::Aviso, s("Motivo Bloqueio não Cadastrado no Sistema!"), motivo};
            // Zero months is accepted, but an empty value is not, although it too would convert to
            // 0.
            if (c.nulo(s("QTDE_MESES_BLOQUEIO_PRODUTO")) || c.numero(s("QTDE_MESES_BLOQUEIO_PRODUTO")) < 0)
                return R{R::Aviso, s("Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o campo de Meses sem Produção/Movimentação torna-se obrigatório!"), s("QTDE_MESES_BLOQUEIO_PRODUTO")};
            if (c.nulo(s("HORA_BLOQUEIO_PRODUTO")))
                return R{R::Aviso, s("Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o Horário Execução torna-se obrigatório!"), s("HORA_BLOQUEIO_PRODUTO")};
            return std::nullopt;
        },
        [&]() -> Recusa {
            // Empty and zero both pass; only a negative limit is refused.
            if (!c.nulo(s("LIMITE_TEMPO_ESTORNO_ETIQUETA")) && c.numero(s("LIMITE_TEMPO_ESTORNO_ETIQUETA")) < 0)
                return R{R::Aviso, s("O Campo Tempo limite para estornar última etiqueta gerada, não pode ser menor que Zero(0)! Por favor, verifique! "), s("LIMITE_TEMPO_ESTORNO_ETIQUETA")};
            return std::nullopt;
        },
        [&]() -> Recusa {
            // No option switches this check off: a record without this motive is refused even when
            // everything before it passed.
            if (c.nulo(s("ID_MOTIVO_ESTORNO")))
                return R{R::Aviso, s("O Campo \"Motivo Estorno Última Pesagem\" deve ser preenchido, se o campo estiver vazio, ao utilizar o programa Produção e Estornar Última Pesagem ocorrerá problema!"), {}};
            return std::nullopt;
        },
    });
}
