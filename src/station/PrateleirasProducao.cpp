/*
 * Lists the shelf slots of a product through one shared statement builder. The two public
 * functions differ only in the flag they pass, which selects between all slots and the free ones,
 * so both lists have the same columns and order.
 */
#include "PrateleirasProducao.h"

#include "entry/Query.h"

namespace {

void abreSlots(TDadosConsulta &dados, double sequencialProduto, bool livres)
{
    TQuery q;
    q.SQL = {
        QStringLiteral("select /*PRG# 4902*/ p.id_prateleira, p.corredor, p.numero_prateleira, p.sequencial_produto,"),
        QStringLiteral("       i.id_item_prateleira, i.nivel, i.posicao, i.ordem, i.id_lote_entrada"),
        QStringLiteral("  from korva_pcp.prateleira p")};
    // A left join returns a shelf without slots as one row with null slot columns. Its
    // id_lote_entrada would be null too and pass for a free slot, hence the inner join when only
    // free slots are wanted.
    if (livres)
        q.SQL << QStringLiteral("  join korva_pcp.item_prateleira i on i.id_prateleira = p.id_prateleira")
              << QStringLiteral(" where p.sequencial_produto = :sequencial_produto")
              << QStringLiteral("   and i.id_lote_entrada is null");
    else
        q.SQL << QStringLiteral("  left join korva_pcp.item_prateleira i on i.id_prateleira = p.id_prateleira")
              << QStringLiteral(" where p.sequencial_produto = :sequencial_produto");
    q.SQL << QStringLiteral(" order by p.corredor, p.numero_prateleira, i.nivel, i.posicao");
    q.bindFloat(QStringLiteral("sequencial_produto"), sequencialProduto);
    dados.Abrir(q);
}

} // namespace

void AbreVerificaPrateleira(TDadosConsulta &Q_VerificaPrateleira, double sequencialProduto)
{
    abreSlots(Q_VerificaPrateleira, sequencialProduto, false);
}

void AbrePrateleiraProduto(TDadosConsulta &Q_PrateleiraProduto, double sequencialProduto)
{
    abreSlots(Q_PrateleiraProduto, sequencialProduto, true);
}
