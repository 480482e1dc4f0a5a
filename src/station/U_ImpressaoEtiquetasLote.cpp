// The station's production lot: found for the order item or among the lots
// the user may use for the station's origin and operation, shown at the top
// and read with its flags.
#include "U_ImpressaoEtiquetas.h"
#include "U_ImpressaoEtiquetasLogin.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The lots of the company, origin and operation linked to the user.
const QString kBuscaLote = QStringLiteral(
    "SELECT /*PRG# 4902*/ PL.NUMERO_LOTE \"Número do Lote\", PL.DESCRICAO \"Descrição\", PL.OPERACAO \"Operação\",\n"
    "       PL.ID_PARAMETRO_LOTE\n"
    "  FROM KORVA_PCP.PARAMETRO_LOTE PL\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    " WHERE PL.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND PL.ORIGEM = :origem\n"
    "   AND PL.OPERACAO = :operacao\n"
    "   AND PLU.USERNAME LIKE :username");

// The lot of the order item.
const QString kBuscaLoteOP = QStringLiteral(
    "SELECT /*PRG# 4902*/ PL.NUMERO_LOTE \"Número do Lote\", PL.DESCRICAO \"Descrição\", PL.OPERACAO \"Operação\",\n"
    "       PL.ID_PARAMETRO_LOTE\n"
    "  FROM KORVA_VEN.PRODUTO P\n"
    "  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE\n"
    "  JOIN KORVA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    " WHERE I.ID_TABELA_PCP = :id_tabela_pcp\n"
    "   AND I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp\n"
    "   AND PL.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND PL.ORIGEM = :origem\n"
    "   AND PLU.USERNAME LIKE :username");

void colore(QWidget *controle, const char *cor)
{
    controle->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
}

} // namespace

void TF_ImpressaoEtiquetas::BuscaLote()
{
    if (loteProducao.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        colore(ui.Label22, "red");
        colore(ui.Label16, "red");
        colore(ui.B_Lote, "red");
        return;
    }
    colore(ui.Label22, "blue");
    colore(ui.Label16, "blue");
    colore(ui.B_Lote, "navy");
    const double ordem = BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble();
    const QVariant programacao = BuscaValor(QStringLiteral("KORVA_PCP.TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"),
                                            QStringLiteral("ID_TABELA_PCP"), QString(), ordem);
    TQuery Q_BuscaLote;
    const bool doItem = !programacao.isNull() && DetalhesAbertos() && !ui.Edit2->text().trimmed().isEmpty();
    if (doItem) {
        Q_BuscaLote.setSql(kBuscaLoteOP);
        Q_BuscaLote.bindFloat(QStringLiteral("id_tabela_pcp"), Q_DetalhesProduto.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble());
        Q_BuscaLote.bindFloat(QStringLiteral("id_item_tabela_pcp"),
                              Q_DetalhesProduto.Campo(QStringLiteral("ID_ITEM_TABELA_PCP")).toDouble());
    } else {
        Q_BuscaLote.setSql(kBuscaLote);
        Q_BuscaLote.bindText(QStringLiteral("operacao"), modo.Operacao);
    }
    Q_BuscaLote.bindFloat(QStringLiteral("codigo_empresa"), campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    Q_BuscaLote.bindText(QStringLiteral("origem"), linhaEstacao.Origem);
    Q_BuscaLote.bindText(QStringLiteral("username"), UsuarioBanco());
    Q_BuscaLote.Open();
    loteProducao.operacao_lote = Q_BuscaLote.Eof() ? QString() : Q_BuscaLote.AsString(QStringLiteral("Operação")).toUpper();
    if (Q_BuscaLote.Eof()) {
        ui.Label22->clear();
        mensagemEstacao(QStringLiteral("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário "
                                       "sem permissão para o mesmo!"),
                        10, true);
        return;
    }
    ui.Label22->setText(Q_BuscaLote.AsString(QStringLiteral("Número do Lote")));
    ui.Label16->setText(Q_BuscaLote.AsString(QStringLiteral("Descrição")));
    Q_BuscaLote.Close();
    LerParametroLote();
}

void TF_ImpressaoEtiquetas::LerParametroLote()
{
    const QString lote = ui.Label22->text().trimmed();
    if (lote.isEmpty() || lote == QLatin1String("0"))
        return;
    TQuery q;
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ id_parametro_lote, descricao, valida_peso, operacao operacao_lote,"),
             QStringLiteral("       amostra, valida_qtde_peca, sobra_producao, retorno_materia_prima"),
             QStringLiteral("  from korva_pcp.parametro_lote"),
             QStringLiteral(" where codigo_empresa = :codigo_empresa and numero_lote = :numero_lote")};
    q.bindFloat(QStringLiteral("codigo_empresa"), campoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    q.bindFloat(QStringLiteral("numero_lote"), lote.toDouble());
    Q_ParametroLote.Abrir(q);
    if (Q_ParametroLote.Vazio()) {
        mensagemEstacao(QStringLiteral("Lote inválido!"), 10, false, true);
        return;
    }
    loteProducao.parametro_lote = Q_ParametroLote.Campo(QStringLiteral("ID_PARAMETRO_LOTE")).toDouble();
    loteProducao.validaPesoMinimoMaximo = Q_ParametroLote.Campo(QStringLiteral("VALIDA_PESO")).toDouble() == 1;
    loteProducao.operacao_lote = Q_ParametroLote.Campo(QStringLiteral("OPERACAO_LOTE")).toString();
    ui.Label16->setText(Q_ParametroLote.Campo(QStringLiteral("DESCRICAO")).toString());
    if (loteProducao.operacao_lote == QLatin1String("RC"))
        modo.reclassifica = true;
    ConfiguraPesoPadraoProduto(false);
}
