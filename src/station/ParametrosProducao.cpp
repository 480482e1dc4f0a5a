/*
 * Reads a company's row of KORVA_PCP.PARAMETROS and draws the station's decisions from it.
 * AbreParametrosProducao fills a dataset that the caller keeps; EspeciesMovimento and
 * ImpressaoAutomatica then take their answers from that dataset, so it must be opened before them.
 * The two limit functions stand apart: they query the table themselves at each call and need no
 * open dataset.
 */
#include "ParametrosProducao.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// Looks up the species of one movement type. A blank type returns empty without a query, and a
// type whose species is blank gives empty as well, so the caller has to test the type itself to
// tell the two apart.
QString especie(const QVariant &tipoMovimento)
{
    if (tipoMovimento.isNull() || tipoMovimento.toString().isEmpty())
        return {};
    return BuscaValor(QStringLiteral("KORVA_MAT.TIPO_MOVIMENTACAO"), QStringLiteral("CODIGO_ESPECIE"),
                      QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), QString(), tipoMovimento)
        .toString();
}

} // namespace

void AbreParametrosProducao(TDadosConsulta &Q_Parametros, double codigoEmpresa)
{
    TQuery q;
    // The left join keeps the company's row when KORVA_PEC has no parameters for it, and
    // HABILITADO_UE is then 0. The reversal limit becomes 5 only when it is null; a stored 0 stays
    // 0. HORA_TRANSACAO is the server time at which the query ran and does not advance while the
    // dataset stays open.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ P.PRODUCAO, P.REPROCESSAMENTO, P.RECLASSIFICACAO, P.MIUDOS, P.DESOSSA,"),
             QStringLiteral("       TO_CHAR(P.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA,"),
             QStringLiteral("       TO_CHAR(SYSDATE, 'HH24:MI') HORA_TRANSACAO,"),
             QStringLiteral("       P.ATUALIZA_TARA_EMBALAGEM, P.INFORMAR_LAYOUT_REPROCESSO,"),
             QStringLiteral("       P.IMPRESSAO_AUTOMATICA_PRODUCAO, P.IMPRESSAO_AUTOMATICA_MIUDOS,"),
             QStringLiteral("       P.IMPRESSAO_AUTOMATICA_TENDAL, P.SQL_CARNE_COM_OSSO, P.UTILIZA_ESTOCAGEM_PRODUCAO,"),
             QStringLiteral("       P.UTILIZA_ESTOCAGEM_MIUDOS, P.TIPO_MOV_INDUSTRIALIZADO, P.TARA_CARRETILHA,"),
             QStringLiteral("       P.TARA_GANCHEIRA, P.DESMONTAR_PALLET_LER_ETQ_EXP,"),
             QStringLiteral("       NVL(PEC.HABILITADO_UE, 0) HABILITADO_UE, P.IMPRIME_LOTE_ABATE_TESTEIRA,"),
             QStringLiteral("       P.UTILIZA_CONTROLE_PARADAS, P.ID_MOTIVO_ESTORNO,"),
             QStringLiteral("       NVL(P.LIMITE_TEMPO_ESTORNO_ETIQUETA, 5) LIMITE_TEMPO_ESTORNO_ETIQUETA,"),
             QStringLiteral("       P.UTILIZA_COLETA_AMOSTRA_LOTE, P.QUANTIDADE_SEGUNDA_VIA,"),
             QStringLiteral("       P.CONFIRMAR_PRODUTO_SAIDA_PROD, P.CODIGO_EMPRESA"),
             QStringLiteral("  FROM KORVA_PCP.PARAMETROS P"),
             QStringLiteral("  LEFT JOIN KORVA_PEC.PARAMETROS PEC ON PEC.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
             QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_Parametros.Abrir(q);
}

TEspeciesMovimento EspeciesMovimento(const TDadosConsulta &Q_Parametros)
{
    const QVariant producao = Q_Parametros.Campo(QStringLiteral("PRODUCAO"));
    // Nothing configured is not a refusal: `recusa` stays empty here, unlike below, where a type
    // is set but has no species.
    if (producao.isNull())
        return {};
    const QString especieProducao = especie(producao);
    if (especieProducao.isEmpty()) {
        TEspeciesMovimento recusada;
        recusada.recusa = QStringLiteral("É necessário configurar a especie de movimentação da produção nos "
                                         "Parâmetros de Produção!");
        return recusada;
    }
    // The values are positional and must follow the field order of TEspeciesMovimento. Only
    // production is mandatory; the other two species may be empty without a refusal.
    return {especieProducao, especie(Q_Parametros.Campo(QStringLiteral("REPROCESSAMENTO"))),
            especie(Q_Parametros.Campo(QStringLiteral("RECLASSIFICACAO"))), QString()};
}

bool ImpressaoAutomatica(const TDadosConsulta &Q_Parametros, const QString &tipoProcesso)
{
    QString coluna;
    if (tipoProcesso == QLatin1String("D") || tipoProcesso == QLatin1String("E"))
        coluna = QStringLiteral("IMPRESSAO_AUTOMATICA_PRODUCAO");
    else if (tipoProcesso == QLatin1String("M") || tipoProcesso == QLatin1String("I"))
        coluna = QStringLiteral("IMPRESSAO_AUTOMATICA_MIUDOS");
    else if (tipoProcesso == QLatin1String("T"))
        coluna = QStringLiteral("IMPRESSAO_AUTOMATICA_TENDAL");
    // An unknown line type leaves `coluna` empty, and the test order then avoids asking for a
    // field with no name. A null parameter converts to 0, so it means no automatic printing.
    return !coluna.isEmpty() && Q_Parametros.Campo(coluna).toDouble() == 1;
}

double QuantidadeMaximaEtiquetasMultiplas(const QVariant &codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /* 6447 */ NVL(QUANTIDADE_MAX_ETIQ_MULTIPLA, 0) QUANTIDADE_MAX_ETIQ_MULTIPLA "
                            "FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    // NVL covers a null column and this test a company without a row; both give 0.
    return q.Eof() ? 0 : q.AsFloat(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA"));
}

int DiasLimiteProducao(double codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ NVL(DIAS_LIMITE_PRODUCAO, 0) DIAS_LIMITE_PRODUCAO "
                            "FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    // The conversion drops any fraction, so 2.9 would count as 2 days.
    return q.Eof() ? 0 : int(q.AsFloat(QStringLiteral("DIAS_LIMITE_PRODUCAO")));
}
