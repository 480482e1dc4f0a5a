/*
 * Records production stops per workstation and supplies what is needed to open and close them. A
 * stop is open while its final time is null: inserting leaves that column out, and closing fills
 * it together with the reason. The id that the insert or the search for an open stop returns is
 * the key for changing the operator and for closing. The reason comes from a two-step choice,
 * first a category and then one of its reasons. Another query finds the order a workstation last
 * worked on, from the boxes or the deboning weighings depending on the program.
 */
#include "ParadasProducao.h"

#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// Shared by categories and reasons, which differ only in the id column, hence campoId. The
// statement must also return DESCRICAO. Rows keep the order of the query, and no rows give an
// empty list.
QList<TCategoriaParada> lista(TQuery &q, const QString &campoId)
{
    q.Open();
    QList<TCategoriaParada> itens;
    for (; !q.Eof(); q.Next())
        itens.append({q.AsFloat(campoId), q.AsString(QStringLiteral("DESCRICAO"))});
    return itens;
}

} // namespace

double TempoOciosoParadas(double codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ NVL(TEMPO_OCIOSO_CTRL_PARADAS, 0) TEMPO_OCIOSO_CTRL_PARADAS "
                            "FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    // A company without a parameter row and one with a null time both give 0.
    return q.Eof() ? 0 : q.AsFloat(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS"));
}

std::optional<TParadaProducao> ParadaAberta(const QString &estacaoTrabalho)
{
    TQuery q;
    // The station's alias comes from a subselect with MAX so that several scale records for one
    // station cannot multiply the stop's row. The left join keeps a stop whose line is not found,
    // but its line description and station alias are then null, since the company is taken from
    // the line. The latest start comes first, with the higher id deciding ties.
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4903*/ C.ID_CONTROLE_PARADA_PRODUCAO, C.ID_LINHA_PRODUCAO, C.ID_TABELA_PCP,
       C.ESTACAO_TRABALHO, C.DATA_HORA_INICIO, C.OPERADOR, L.DESCRICAO DESCRICAO_LINHA_PRODUCAO,
       (SELECT MAX(B.NOME_ALIAS) FROM KORVA_PCP.PARAMETRO_BALANCA B
         WHERE B.ESTACAO = C.ESTACAO_TRABALHO AND B.CODIGO_EMPRESA = L.CODIGO_EMPRESA) DESCRICAO_ESTACAO_TRABALHO
  FROM KORVA_PCP.CONTROLE_PARADA_PRODUCAO C
  LEFT JOIN KORVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO
 WHERE C.ESTACAO_TRABALHO = :ESTACAO_TRABALHO
   AND C.DATA_HORA_FINAL IS NULL
 ORDER BY C.DATA_HORA_INICIO DESC, C.ID_CONTROLE_PARADA_PRODUCAO DESC)"));
    q.bindText(QStringLiteral("ESTACAO_TRABALHO"), estacaoTrabalho);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    // The braces fill the structure by position, so these values must stay in the order of its
    // fields.
    return TParadaProducao{q.AsFloat(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")),
                           q.AsFloat(QStringLiteral("ID_LINHA_PRODUCAO")),
                           q.AsFloat(QStringLiteral("ID_TABELA_PCP")),
                           q.AsString(QStringLiteral("ESTACAO_TRABALHO")),
                           q.AsDateTime(QStringLiteral("DATA_HORA_INICIO")),
                           q.AsString(QStringLiteral("OPERADOR")),
                           q.AsString(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")),
                           q.AsString(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO"))};
}

// The statement is put together in pieces: either source is presented as M with the same four
// columns, so the joins, filters and ordering after it serve both programs. M has one row per box
// or weighing, and the latest one decides the order.
std::optional<TOrdemAtiva> OrdemAtiva(TPrograma programa, const QString &nomeTerminal, double idLinhaProducao,
                                      double idTabelaPcp)
{
    TQuery q;
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4903*/ T.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP,
       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO)"));
    // The labelled lots of the production output, or the deboning weighings
    // of the production input, as `M` with the moment M.DATA.
    if (programa == TPrograma::SaidaProducao)
        q.Add(QStringLiteral(R"(  FROM (SELECT L.ID_LOTE_ENTRADA ID, L.ID_TABELA_PCP, L.NOME_TERMINAL, L.DATA_PRODUCAO DATA
          FROM KORVA_PCP.LOTE_ENTRADA L) M)"));
    else
        q.Add(QStringLiteral(R"(  FROM (SELECT PD.ID_PESAGEM_DESOSSA ID, OP.ID_TABELA_PCP, PD.NOME_TERMINAL, PD.DATA_MOVIMENTO DATA
          FROM KORVA_PEC.PESAGEM_DESOSSA PD
          JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO) M)"));
    // Closed orders are left out here, even when the caller names the order.
    q.Add(QStringLiteral(R"(  JOIN KORVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = M.ID_TABELA_PCP
  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
 WHERE M.NOME_TERMINAL = :NOME_TERMINAL
   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND T.DATA_ENCERRAMENTO IS NULL)"));
    // An id of 0 means no particular order: any order of the line counts, but only with a movement
    // on the database's current day. A box from 23:50 yesterday is ignored at 00:10. With an id
    // given, the day does not matter.
    if (idTabelaPcp == 0) {
        q.Add(QStringLiteral("   AND TRUNC(M.DATA) = TRUNC(SYSDATE)"));
    } else {
        q.Add(QStringLiteral("   AND M.ID_TABELA_PCP = :ID_TABELA_PCP"));
        // Bound only in this branch because the other statement has no such placeholder.
        q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    }
    q.Add(QStringLiteral(" ORDER BY M.DATA DESC, M.ID DESC"));
    q.bindText(QStringLiteral("NOME_TERMINAL"), nomeTerminal);
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return TOrdemAtiva{q.AsFloat(QStringLiteral("CODIGO_EMPRESA")), q.AsFloat(QStringLiteral("ID_LINHA_PRODUCAO")),
                       q.AsFloat(QStringLiteral("ID_TABELA_PCP")),
                       q.AsString(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"))};
}

QString DescricaoEstacaoTrabalho(const QString &estacaoTrabalho, double codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ MAX(NOME_ALIAS) NOME_ALIAS FROM KORVA_PCP.PARAMETRO_BALANCA "
                            "WHERE ESTACAO = :ESTACAO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bindText(QStringLiteral("ESTACAO"), estacaoTrabalho);
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.Open();
    // MAX returns a row even when no scale matches, so an unknown station arrives as a null alias
    // rather than as Eof.
    return q.Eof() ? QString() : q.AsString(QStringLiteral("NOME_ALIAS"));
}

// The stop is taken by value: the copy gets its new id, replacing whatever id came in, and is
// returned so that the caller can later update or close it.
TParadaProducao InsereParada(TParadaProducao parada, TPrograma origem)
{
    parada.idControleParadaProducao = ProximoSequencial(QStringLiteral("KORVA_PCP.SQ_CONTROLE_PARADA_PRODUCAO"));
    TQuery q;
    q.setSql(QStringLiteral(R"(INSERT /*PRG# 4903*/ INTO KORVA_PCP.CONTROLE_PARADA_PRODUCAO
  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR,
   ORIGEM_PARADA)
VALUES (:ID_CONTROLE_PARADA_PRODUCAO, :ID_LINHA_PRODUCAO, :ID_TABELA_PCP, :ESTACAO_TRABALHO, :DATA_HORA_INICIO,
        :OPERADOR, :ORIGEM_PARADA))"));
    q.bindFloat(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), parada.idControleParadaProducao);
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), parada.idLinhaProducao);
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), parada.idTabelaPcp);
    q.bindText(QStringLiteral("ESTACAO_TRABALHO"), parada.estacaoTrabalho);
    // The start is the caller's time, whereas EncerraParada takes the end from the database clock.
    q.bindDate(QStringLiteral("DATA_HORA_INICIO"), parada.dataHoraInicio);
    q.bindText(QStringLiteral("OPERADOR"), parada.operador);
    // Production input is stored as 0 and every other program as 1.
    q.bindFloat(QStringLiteral("ORIGEM_PARADA"), origem == TPrograma::EntradaProducao ? 0 : 1);
    q.ExecSQL();
    return parada;
}

// Changes only the operator; the stop stays open. An id that matches no row changes nothing and
// raises no error here, unlike in EncerraParada.
void AtualizaOperadorParada(double idControleParadaProducao, const QString &operador)
{
    TQuery q;
    q.setSql(QStringLiteral("UPDATE /*PRG# 4903*/ KORVA_PCP.CONTROLE_PARADA_PRODUCAO SET OPERADOR = :OPERADOR "
                            "WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID_CONTROLE_PARADA_PRODUCAO"));
    q.bindText(QStringLiteral("OPERADOR"), operador);
    q.bindFloat(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idControleParadaProducao);
    q.ExecSQL();
}

void EncerraParada(double idControleParadaProducao, double idCategoriaParadaMotivo, const QString &operador)
{
    TQuery q;
    q.setSql(QStringLiteral(R"(UPDATE /*PRG# 4903*/ KORVA_PCP.CONTROLE_PARADA_PRODUCAO
   SET OPERADOR = :OPERADOR, DATA_HORA_FINAL = SYSDATE, ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO
 WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID_CONTROLE_PARADA_PRODUCAO)"));
    q.bindText(QStringLiteral("OPERADOR"), operador);
    q.bindFloat(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idCategoriaParadaMotivo);
    q.bindFloat(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idControleParadaProducao);
    q.ExecSQL();
    // The count is the only sign that the id matched no stop, as an update of zero rows is not an
    // error to the database.
    if (q.RowsAffected() != 1)
        throw EKorva(QStringLiteral("A parada não foi encontrada para encerrar"));
}

QList<TCategoriaParada> CategoriasParada()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ ID_CATEGORIA_PARADA, DESCRICAO FROM KORVA_PCP.CATEGORIA_PARADA "
                            "ORDER BY DESCRICAO"));
    return lista(q, QStringLiteral("ID_CATEGORIA_PARADA"));
}

QList<TCategoriaParada> MotivosParada(double idCategoriaParada)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO "
                            "FROM KORVA_PCP.CATEGORIA_PARADA_MOTIVO WHERE ID_CATEGORIA_PARADA = :ID_CATEGORIA_PARADA "
                            "ORDER BY DESCRICAO"));
    q.bindFloat(QStringLiteral("ID_CATEGORIA_PARADA"), idCategoriaParada);
    // The ids returned here are the ones EncerraParada expects as the reason, not the category
    // ids.
    return lista(q, QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"));
}
