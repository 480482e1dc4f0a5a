/*
 * Runs the SQL that finds which graphic files the labels of a production order need, reads those
 * files and records their printing. Key lists pass through rows of KORVA.CLAUSULA_IN, so the call
 * that fills a key must come before the query that reads it. AbreItensOrdemGRF loads the items,
 * GuardaLayoutsGRF copies their layouts to key 99, and LayoutsGRF and PacotesDosLayoutsGRF then
 * read that key. The packages chosen go through key 1 to a file list, whose ids lead to the
 * content and the history row.
 */
#include "PacotesGRF.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

namespace {

// The SQL below repeats these numbers as literals (CHAVE = 1, 88 and 99), so a constant and its
// queries must change together, or a query would read a key that was not filled here.
constexpr int kChavePacotes = 1;
constexpr int kChaveOrdem = 88;
constexpr int kChaveLayouts = 99;

// The layout columns of Q_GRF that go to key 99.
const QStringList kColunasLayout = {QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("ID_LAYOUT_EXP_SECUNDARIO"),
                                    QStringLiteral("ID_LAYOUT_EXP_REPROCESSO"),
                                    QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET"),
                                    QStringLiteral("LAYOUT_PALLET_HOMOGENEO")};

// One branch of Q_CarregaGRF: the layouts of one item column that have a
// package.
QString ramoCarregaGRF(const QString &coluna)
{
    // A column name cannot be a bind parameter, so it is joined into the text, giving for example
    // "EXG.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP_SECUNDARIO". It must therefore be a column of
    // ITEM_TABELA_PCP.
    return QStringLiteral("SELECT /*PRG# 4902*/ EXG.ID_LAYOUT_EXP\n"
                          "  FROM KORVA_VEN.LAYOUT_EXP_GRF EXG, KORVA_PCP.PACOTE_GRF GRF, KORVA_PCP.ITEM_TABELA_PCP I\n"
                          " WHERE GRF.ID_PACOTE_GRF = EXG.ID_PACOTE_GRF\n"
                          "   AND EXG.ID_LAYOUT_EXP = I.")
        + coluna + QStringLiteral("\n   AND I.ID_TABELA_PCP = :ID_TABELA_PCP");
}

} // namespace

void AbreItensOrdemGRF(TDadosConsulta &Q_GRF, double idTabelaPcp)
{
    // The query takes every number under key 88, so the key is emptied first to keep an earlier
    // order's items out.
    LimpaClausulaIn(kChaveOrdem);
    InsereClausulaIn(kChaveOrdem, idTabelaPcp);
    TQuery q;
    // The LEFT JOINs keep an item whose product has no material or whose company has no
    // parameters; those columns are then null. An item with a null layout and a material with
    // layout 40 comes back with ID_LAYOUT_EXP 40.
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4902*/ I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP,
       NVL(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP, I.ID_LAYOUT_EXP_SECUNDARIO,
       I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_ETIQUETA_PALLET, PM.LAYOUT_PALLET_HOMOGENEO,
       I.SEQUENCIAL_PRODUTO, I.CODIGO_EMPRESA
  FROM KORVA_PCP.TABELA_PCP T
  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
  JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP
  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN KORVA_PCP.PARAMETROS PM ON PM.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
 WHERE T.ID_TABELA_PCP IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 88))"));
    Q_GRF.Abrir(q);
}

bool OrdemUsaPacoteGRF(double idTabelaPcp)
{
    QStringList ramos;
    // The first four names are item columns; the fifth comes from PARAMETROS, which the branch
    // does not join. Reordering kColunasLayout would break this cut.
    for (const QString &coluna : kColunasLayout.mid(0, 4))
        ramos << ramoCarregaGRF(coluna);
    TQuery q;
    // Every branch uses the same parameter name, so one bind by name serves all four. UNION ALL
    // skips removing duplicates, as only the existence of a row matters.
    q.setSql(ramos.join(QStringLiteral("\nUNION ALL\n")));
    q.bindFloat(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    q.Open();
    return !q.Eof();
}

void GuardaLayoutsGRF(const TDadosConsulta &Q_GRF)
{
    LimpaClausulaIn(kChaveLayouts);
    // Each item makes five inserts, so 3 items make 15. Repeated layouts do no harm to the readers
    // of key 99, because IN tests membership and does not multiply rows.
    for (int linha = 0; linha < Q_GRF.Count(); ++linha) {
        for (const QString &coluna : kColunasLayout)
            InsereClausulaIn(kChaveLayouts, Q_GRF.Campo(linha, coluna).toDouble());
    }
}

void LimpaLayoutsGRF() { LimpaClausulaIn(kChaveLayouts); }

QList<TPacoteGRF> PacotesGRF()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ G.ID_PACOTE_GRF, G.DESCRICAO FROM KORVA_PCP.PACOTE_GRF G "
                            "ORDER BY G.ID_PACOTE_GRF"));
    q.Open();
    QList<TPacoteGRF> pacotes;
    for (; !q.Eof(); q.Next())
        pacotes.append({q.AsFloat(QStringLiteral("ID_PACOTE_GRF")), q.AsString(QStringLiteral("DESCRICAO"))});
    return pacotes;
}

QList<TLayoutGRF> LayoutsGRF()
{
    TQuery q;
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4903*/ L.ID_LAYOUT_EXP, L.DESCRICAO
  FROM KORVA_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY L.ID_LAYOUT_EXP)"));
    q.Open();
    QList<TLayoutGRF> layouts;
    for (; !q.Eof(); q.Next())
        layouts.append({q.AsFloat(QStringLiteral("ID_LAYOUT_EXP")), q.AsString(QStringLiteral("DESCRICAO"))});
    return layouts;
}

QSet<double> PacotesDosLayoutsGRF()
{
    TQuery q;
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4903*/ EXG.ID_PACOTE_GRF
  FROM KORVA_VEN.LAYOUT_EXP_GRF EXG
 WHERE EXG.ID_LAYOUT_EXP IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY EXG.ID_PACOTE_GRF)"));
    q.Open();
    // Two layouts may share a package: rows 7, 7, 9 become the set {7, 9}. The set does not keep
    // the query's order.
    QSet<double> pacotes;
    for (; !q.Eof(); q.Next())
        pacotes.insert(q.AsFloat(QStringLiteral("ID_PACOTE_GRF")));
    return pacotes;
}

QList<TArquivoGRF> ArquivosDosPacotesGRF(const QList<double> &pacotes)
{
    // Emptying key 1 drops the previous choice. With an empty `pacotes` the key stays empty, IN
    // matches nothing and the result is an empty list.
    LimpaClausulaIn(kChavePacotes);
    for (double pacote : pacotes)
        InsereClausulaIn(kChavePacotes, pacote);
    TQuery q;
    q.setSql(QStringLiteral(R"(SELECT /*PRG# 4903*/ G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, P.DESCRICAO DESCRICAO_PACOTE
  FROM KORVA_PCP.ARQUIVOS_GRF G
  JOIN KORVA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF
 WHERE G.ID_PACOTE_GRF IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY G.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF)"));
    q.Open();
    QList<TArquivoGRF> arquivos;
    for (; !q.Eof(); q.Next())
        arquivos.append({q.AsFloat(QStringLiteral("ID_ARQUIVOS_GRF")), q.AsString(QStringLiteral("NOME_ARQUIVO")),
                         q.AsString(QStringLiteral("DESCRICAO_PACOTE"))});
    return arquivos;
}

QByteArray ConteudoArquivoGRF(double idArquivosGrf)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT /*PRG# 4903*/ ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = "
                            ":ID_ARQUIVOS_GRF"));
    q.bindFloat(QStringLiteral("ID_ARQUIVOS_GRF"), idArquivosGrf);
    q.Open();
    // Tested before the field is read, so a missing row raises an error, while a row with a null
    // ARQUIVO gives empty bytes.
    if (q.Eof())
        throw EKorva(QStringLiteral("Arquivo não encontrado no pacote"));
    const QVariant arquivo = q.FieldByName(QStringLiteral("ARQUIVO"));
    // A file stored as text (typed into the host) is sent as its UTF-8 bytes.
    return arquivo.typeId() == QMetaType::QString ? arquivo.toString().toUtf8() : arquivo.toByteArray();
}

void RegistraImpressaoGRF(const TArquivoGRF &arquivo, const QString &estacaoTrabalho, const QString &porta)
{
    TQuery q;
    // The package description and file name are copied into the row, so the history does not
    // depend on later changes to the package. Each call takes a new sequence number, so printing a
    // file twice leaves two rows.
    q.setSql(QStringLiteral(R"(INSERT /*PRG# 4903*/ INTO KORVA_PCP.ARQUIVOS_GRF_IMPRESSAO
  (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO,
   USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)
VALUES (KORVA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO.NEXTVAL, :ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE, :NOME_ARQUIVO, SYSDATE,
        TRIM(USER), :ESTACAO_TRABALHO, :PORTA_IMPRESSAO))"));
    q.bindFloat(QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.idArquivosGrf);
    q.bindText(QStringLiteral("DESCRICAO_PACOTE"), arquivo.descricaoPacote);
    q.bindText(QStringLiteral("NOME_ARQUIVO"), arquivo.nomeArquivo);
    q.bindText(QStringLiteral("ESTACAO_TRABALHO"), estacaoTrabalho);
    q.bindText(QStringLiteral("PORTA_IMPRESSAO"), porta);
    q.ExecSQL();
}
