/*
 * Keeps the life of production pallets in the pallet table: finding the open one, opening,
 * closing, discarding and reopening it. The situation column drives it all: a pallet starts as
 * 'I', goes to 'C' when closed or 'E' when discarded, and returns to 'I' when reopened. Searches
 * also ask for origin 'P', which the insert here writes. Opening, closing and going back to the
 * previous pallet each run in a transaction that is committed only on the paths that finish.
 * Produced quantities are not read from the pallet but computed from its box rows by one shared
 * SQL fragment.
 */
#include "PalletsProducao.h"

#include "entry/Query.h"
#include "entry/Transacao.h"
#include "entry/U_KORVA.h"
#include "labels/FormatoNumero.h"

namespace {

// The produced quantity of pallet `pallet` (an expression of the outer
// statement): its boxes not reversed when `caixas` is true, else their
// weight.
QString produzidoNoPallet(const QString &caixas, const QString &pallet)
{
    // Both arguments are spliced in as SQL text, so they must be expressions valid in the outer
    // statement, not values. The outer nvl is needed because a sum over no rows is null. Three
    // boxes of 10, 12 and 11 kg with the last one reversed give 2 when the condition holds and 22
    // otherwise; a null unit also takes the weight branch.
    return QStringLiteral("nvl(case when %1"
                          " then (select count(1) from korva_pcp.lote_entrada l"
                          "        where l.id_pallet = %2 and nvl(l.estorno, 0) = 0)"
                          " else (select sum(l.peso) from korva_pcp.lote_entrada l"
                          "        where l.id_pallet = %2 and nvl(l.estorno, 0) = 0) end, 0)")
        .arg(caixas, pallet);
}

} // namespace

void AbreBuscaPallet(TDadosConsulta &Q_BuscaPallet, double idItemTabelaPcp, const QString &nomeTerminal)
{
    TQuery q;
    // The inner select names the produced quantity so that the outer one can subtract it without
    // repeating the expression. With 500 programmed and 498.75 produced the balance is 1.25. It
    // goes negative once more is produced than programmed, and an item without a programmed
    // quantity counts as 0, so 12 produced gives -12. The item's own pallet_distinto decides
    // whether the workstation matters; null means it does not.
    q.SQL = {
        QStringLiteral("select /*PRG# 4902*/ x.id_pallet, x.situacao, x.quantidade_programada,"),
        QStringLiteral("       x.unidade_produzida_pallet, x.quantidade_produzida,"),
        QStringLiteral("       round(x.quantidade_programada - x.quantidade_produzida, 3) saldo"),
        QStringLiteral("  from (select p.id_pallet, p.situacao,"),
        QStringLiteral("               nvl(i.quantidade_produzida_pallet, 0) quantidade_programada,"),
        QStringLiteral("               i.unidade_produzida_pallet,"),
        QStringLiteral("               ")
            + produzidoNoPallet(QStringLiteral("i.unidade_produzida_pallet = 'C'"), QStringLiteral("p.id_pallet"))
            + QStringLiteral(" quantidade_produzida"),
        QStringLiteral("          from korva_pcp.pallet p"),
        QStringLiteral("          join korva_pcp.item_tabela_pcp i on i.id_item_tabela_pcp = p.id_item_tabela_pcp"),
        QStringLiteral("         where p.id_item_tabela_pcp = :id_item_tabela_pcp"),
        QStringLiteral("           and p.situacao = 'I'"),
        QStringLiteral("           and p.origem = 'P'"),
        QStringLiteral("           and (nvl(i.pallet_distinto, 0) <> 1 or p.nome_terminal = :nome_terminal)) x"),
        QStringLiteral(" order by x.id_pallet")};
    q.bindFloat(QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp);
    q.bindText(QStringLiteral("nome_terminal"), nomeTerminal);
    Q_BuscaPallet.Abrir(q);
}

TPalletAnterior BuscaPalletAnterior(const QString &unidadeProduzida, double idPallet, double idItemTabelaPcp,
                                    bool palletDistinto, const QString &nomeTerminal)
{
    TQuery q;
    // The newest candidate is picked first and its quantity computed only for that one. "Newest"
    // means the highest id below idPallet. The nvl on the situation keeps pallets whose situation
    // is null, which a plain comparison with 'E' would drop. Closed and open pallets both qualify.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ a.id_pallet,"),
             QStringLiteral("       ")
                 + produzidoNoPallet(QStringLiteral(":unidade_produzida = 'C'"), QStringLiteral("a.id_pallet"))
                 + QStringLiteral(" quantidade_produzida"),
             QStringLiteral("  from (select max(p.id_pallet) id_pallet"),
             QStringLiteral("          from korva_pcp.pallet p"),
             QStringLiteral("         where p.id_item_tabela_pcp = :id_item_tabela_pcp"),
             QStringLiteral("           and p.id_pallet < :id_pallet"),
             QStringLiteral("           and p.origem = 'P'"),
             QStringLiteral("           and nvl(p.situacao, 'I') <> 'E'"),
             QStringLiteral("           and (:pallet_distinto <> 1 or p.nome_terminal = :nome_terminal)) a")};
    q.bindText(QStringLiteral("unidade_produzida"), unidadeProduzida);
    q.bindFloat(QStringLiteral("id_pallet"), idPallet);
    q.bindFloat(QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp);
    // With 0 the first half of the OR is true and the workstation name has no effect; with 1 only
    // this workstation's pallets remain.
    q.bindInteger(QStringLiteral("pallet_distinto"), palletDistinto ? 1 : 0);
    q.bindText(QStringLiteral("nome_terminal"), nomeTerminal);
    q.Open();
    TPalletAnterior anterior;
    // max without a GROUP BY returns one row even when nothing matches, so the null test is what
    // detects that there is no previous pallet. The result then keeps its null id and quantity 0.
    if (!q.Eof() && !q.IsNull(QStringLiteral("id_pallet"))) {
        anterior.idPallet = q.AsFloat(QStringLiteral("id_pallet"));
        anterior.quantidadeProduzida = q.AsFloat(QStringLiteral("quantidade_produzida"));
    }
    return anterior;
}

TLayoutPallet LayoutPallet(double codigoEmpresa)
{
    TQuery q;
    // The left join keeps the company's row when its layout id has no layout record; the layout
    // then comes back as not active instead of vanishing.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ p.layout_pallet_homogeneo, nvl(l.ativo, 0) ativo_homogeneo"),
             QStringLiteral("  from korva_pcp.parametros p"),
             QStringLiteral("  left join korva_ven.layout_exp l on l.id_layout_exp = p.layout_pallet_homogeneo"),
             QStringLiteral(" where p.codigo_empresa = :codigo_empresa")};
    q.bindFloat(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.Open();
    TLayoutPallet layout;
    // A company without parameters and one without a layout look the same to the caller: null
    // layout, not active.
    if (!q.Eof() && !q.IsNull(QStringLiteral("layout_pallet_homogeneo"))) {
        layout.layoutPalletHomogeneo = q.AsFloat(QStringLiteral("layout_pallet_homogeneo"));
        layout.ativoHomogeneo = q.AsFloat(QStringLiteral("ativo_homogeneo")) == 1;
    }
    return layout;
}

void AbreArquivos(TDadosConsulta &Q_Arquivos, double idLayout)
{
    TQuery q;
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, ATIVO"),
             QStringLiteral("  FROM KORVA_VEN.LAYOUT_EXP"), QStringLiteral(" WHERE ID_LAYOUT_EXP = :ID_LAYOUT")};
    q.bindFloat(QStringLiteral("ID_LAYOUT"), idLayout);
    Q_Arquivos.Abrir(q);
}

// Looks for an open pallet first and inserts only when there is none, so the returned id may
// belong to a pallet that already holds boxes. Room on that pallet is not checked here.
double AbrePalletProducao(const TNovoPallet &novo)
{
    TTransacao transacao(Data_Base());
    TDadosConsulta abertos;
    AbreBuscaPallet(abertos, novo.idItemTabelaPcp, novo.nomeTerminal);
    if (!abertos.Vazio()) {
        // The search is ordered by id, so its first row is the oldest open pallet.
        const double aberto = abertos.Campo(QStringLiteral("id_pallet")).toDouble();
        transacao.commit();
        return aberto;
    }

    double sequencialProduto = 0;
    try {
        sequencialProduto = BuscaValor(QStringLiteral("KORVA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                       QStringLiteral("CODIGO_PRODUTO"), QString(), novo.codigoProduto)
                                .toDouble();
    } catch (const std::exception &) {
        // A pallet of a product not found is opened with product 0.
    }
    // The id is taken before the insert because it is both written to the row and returned to the
    // caller.
    const double idPallet = ProximoSequencial(QStringLiteral("KORVA_PCP.SQ_PALLET"));
    TQuery q;
    // Situation 'I', origin 'P' and the item id are what AbreBuscaPallet filters on, so the new
    // row is found by the next search. Opening time and user come from the database session, not
    // from the caller. The workstation name is stored even for items that share pallets.
    q.SQL = {QStringLiteral("insert /*PRG# 4902*/ into korva_pcp.pallet"),
             QStringLiteral("  (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao,"),
             QStringLiteral("   codigo_almoxarifado, codigo_cliente, id_camara, id_ordem_venda, id_destino_abate,"),
             QStringLiteral("   desmontar_automatico, tipo, tara_pallet, tara_rack, tara_strech, tara_cantoneira,"),
             QStringLiteral("   id_item_tabela_pcp, origem, nome_terminal)"),
             QStringLiteral("values"),
             QStringLiteral("  (:id_pallet, :sequencial_produto, sysdate, trim(user), 'I',"),
             QStringLiteral("   :codigo_almoxarifado, null, null, null, null,"),
             QStringLiteral("   :desmontar_automatico, 'N', 0, 0, 0, 0,"),
             QStringLiteral("   :id_item_tabela_pcp, 'P', :nome_terminal)")};
    q.bindFloat(QStringLiteral("id_pallet"), idPallet);
    q.bindFloat(QStringLiteral("sequencial_produto"), sequencialProduto);
    q.bindFloat(QStringLiteral("codigo_almoxarifado"), novo.codigoAlmoxarifado);
    q.bindInteger(QStringLiteral("desmontar_automatico"), qint64(novo.desmontarAutomatico));
    q.bindFloat(QStringLiteral("id_item_tabela_pcp"), novo.idItemTabelaPcp);
    q.bindText(QStringLiteral("nome_terminal"), novo.nomeTerminal);
    q.ExecSQL();
    transacao.commit();
    return idPallet;
}

// The situation is read before anything else so that a pallet no longer open is not placed at an
// address. That path leaves without a commit.
bool ConcluiPalletProducao(double idPallet, bool enderecar, const QVariant &idEnderecoAlmoxarifado)
{
    TTransacao transacao(Data_Base());
    TQuery situacao;
    situacao.setSql(QStringLiteral("select /*PRG# 4902*/ situacao from korva_pcp.pallet where id_pallet = :id_pallet"));
    situacao.bindFloat(QStringLiteral("id_pallet"), idPallet);
    situacao.Open();
    if (situacao.Eof() || situacao.AsString(QStringLiteral("situacao")) != QLatin1String("I"))
        return false;

    if (enderecar) {
        // The chamber is derived from the address, never passed by the caller. Without an address
        // both stay null and the lookup is skipped.
        const QVariant camara =
            idEnderecoAlmoxarifado.isNull()
                ? QVariant()
                : BuscaValor(QStringLiteral("KORVA_MAT.ENDERECO_ALMOXARIFADO"), QStringLiteral("ID_CAMARA"),
                             QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QString(),
                             FloatToStr(idEnderecoAlmoxarifado.toDouble()));
        // An exception raised by this call leaves the function before the closing update and the
        // commit.
        TQuery aloca;
        aloca.setSql(
            QStringLiteral("BEGIN korva_pcp.pkg_pallet.alocar_pallet(:id_pallet, :id_endereco, :id_camara); END;"));
        aloca.bindFloat(QStringLiteral("id_pallet"), idPallet);
        aloca.bind(QStringLiteral("id_endereco"),
                   idEnderecoAlmoxarifado.isNull() ? QVariant() : QVariant(idEnderecoAlmoxarifado.toDouble()));
        aloca.bind(QStringLiteral("id_camara"), camara.isNull() ? QVariant() : QVariant(camara.toDouble()));
        aloca.ExecSQL();
    }

    TQuery conclui;
    // The situation is tested again in the update itself, so the row count tells whether this call
    // is the one that closed the pallet.
    conclui.SQL = {QStringLiteral("update /*PRG# 4902*/ korva_pcp.pallet set situacao = 'C'"),
                   QStringLiteral(" where id_pallet = :id_pallet and situacao = 'I'")};
    conclui.bindFloat(QStringLiteral("id_pallet"), idPallet);
    conclui.ExecSQL();
    const bool concluido = conclui.RowsAffected() > 0;
    transacao.commit();
    return concluido;
}

bool ReabrePalletAnterior(double idPallet, double idPalletAnterior)
{
    TTransacao transacao(Data_Base());
    TQuery descarta;
    // Test and change are one statement, so there is no gap between finding the pallet empty and
    // discarding it. Reversed boxes do not count: a pallet with two boxes, both reversed, is
    // discarded, while one valid box keeps it open.
    descarta.SQL = {QStringLiteral("update /*PRG# 4902*/ korva_pcp.pallet set situacao = 'E'"),
                    QStringLiteral(" where id_pallet = :id_pallet and situacao = 'I'"),
                    QStringLiteral("   and not exists (select 1 from korva_pcp.lote_entrada l"),
                    QStringLiteral("                    where l.id_pallet = :id_pallet and nvl(l.estorno, 0) = 0)")};
    descarta.bindFloat(QStringLiteral("id_pallet"), idPallet);
    descarta.ExecSQL();
    // Leaving here, before the previous pallet is touched, keeps the item from having both pallets
    // open.
    if (descarta.RowsAffected() == 0)
        return false;
    TQuery reabre;
    reabre.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.pallet set situacao = 'I' "
                                 "where id_pallet = :id_pallet_anterior"));
    reabre.bindFloat(QStringLiteral("id_pallet_anterior"), idPalletAnterior);
    reabre.ExecSQL();
    transacao.commit();
    return true;
}

// The update does not look at the current situation, so the caller must know that the pallet is a
// closed one; a discarded pallet would be opened as well.
void RetomaPallet(double idPallet)
{
    TQuery q;
    q.setSql(QStringLiteral("update /*PRG# 4902*/ korva_pcp.pallet set situacao = 'I' where id_pallet = :id_pallet"));
    q.bindFloat(QStringLiteral("id_pallet"), idPallet);
    q.ExecSQL();
}

double UltimoPalletConcluido(double idItemTabelaPcp, bool palletDistinto, const QString &nomeTerminal)
{
    TQuery q;
    // Unlike BuscaPalletAnterior, only situation 'C' qualifies and there is no upper limit on the
    // id.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ max(p.id_pallet) id_pallet"),
             QStringLiteral("  from korva_pcp.pallet p"),
             QStringLiteral(" where p.id_item_tabela_pcp = :id_item_tabela_pcp"),
             QStringLiteral("   and p.situacao = 'C'"),
             QStringLiteral("   and p.origem = 'P'"),
             QStringLiteral("   and (:pallet_distinto <> 1 or p.nome_terminal = :nome_terminal)")};
    q.bindFloat(QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp);
    q.bindInteger(QStringLiteral("pallet_distinto"), palletDistinto ? 1 : 0);
    q.bindText(QStringLiteral("nome_terminal"), nomeTerminal);
    q.Open();
    // max yields a row even when no pallet matches, so Eof does not signal that case; the 0 then
    // rests on how AsFloat reads a null.
    return q.Eof() ? 0 : q.AsFloat(QStringLiteral("id_pallet"));
}
