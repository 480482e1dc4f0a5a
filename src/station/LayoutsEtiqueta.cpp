/*
 * Opens label layout queries into datasets owned by the caller, for a product given by its code.
 * Two of them start from the product's item in a production order, and the third from the
 * product's material, with no order involved. They differ when no layout is set: the order queries
 * still return the item's row with nulls, while the material query returns no row at all.
 */
#include "LayoutsEtiqueta.h"

#include "entry/Query.h"

void AbreLayoutOrdem(TDadosConsulta &Q_Layout_Ordem, const QString &codigoProduto, const QVariant &idTabelaPcp)
{
    TQuery q;
    // Both decodes test the same bind, so the id and the active flag describe the same layout. 'S'
    // would take the reprocessing pair; with the 'N' bound below, both fall to their default,
    // i.id_layout_exp and l.ativo.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ decode(:layout_reprocesso,'S', i.id_layout_exp_reprocesso, "
                            "i.id_layout_exp) id_layout_exp,"),
             QStringLiteral("       decode(:layout_reprocesso,'S', lr.ativo, l.ativo) ativo"),
             QStringLiteral("  from korva_pcp.item_tabela_pcp i"),
             QStringLiteral("  join korva_ven.produto p on p.sequencial_produto = i.sequencial_produto"),
             QStringLiteral("  left join korva_ven.layout_exp l on l.id_layout_exp = i.id_layout_exp"),
             QStringLiteral("  left join korva_ven.layout_exp lr on lr.id_layout_exp = i.id_layout_exp_reprocesso"),
             QStringLiteral(" where p.codigo_produto = :codigo_produto"),
             QStringLiteral("   and i.id_tabela_pcp = :id_tabela_pcp")};
    q.bindText(QStringLiteral("layout_reprocesso"), QStringLiteral("N"));
    q.bindText(QStringLiteral("codigo_produto"), codigoProduto);
    q.bind(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_Layout_Ordem.Abrir(q);
}

void AbreLayoutMaterial(TDadosConsulta &Q_Layout, const QString &codigoProduto)
{
    TQuery q;
    // Inner joins throughout: a product whose material has no layout leaves the dataset empty, so
    // a returned row has an existing layout behind it.
    q.SQL = {QStringLiteral("SELECT /*PRG# 4902*/ M.ID_LAYOUT_EXP, L.ID_IDIOMA, L.ATIVO"),
             QStringLiteral("  FROM KORVA_VEN.PRODUTO P"),
             QStringLiteral("  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
             QStringLiteral("  JOIN KORVA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
             QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")};
    q.bindText(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    Q_Layout.Abrir(q);
}

void AbreLayoutSecundario(TDadosConsulta &Q_Layout_Secundario, const QString &codigoProduto,
                          const QVariant &idTabelaPcp)
{
    TQuery q;
    // The left join separates two cases: an item without a secondary layout gives one row with a
    // null id and null ativo, while a product outside the order gives none.
    q.SQL = {QStringLiteral("select /*PRG# 4902*/ i.id_layout_exp_secundario, l.ativo"),
             QStringLiteral("  from korva_pcp.item_tabela_pcp i"),
             QStringLiteral("  join korva_ven.produto p on p.sequencial_produto = i.sequencial_produto"),
             QStringLiteral("  left join korva_ven.layout_exp l on l.id_layout_exp = i.id_layout_exp_secundario"),
             QStringLiteral(" where p.codigo_produto = :codigo_produto"),
             QStringLiteral("   and i.id_tabela_pcp = :id_tabela_pcp")};
    q.bindText(QStringLiteral("codigo_produto"), codigoProduto);
    q.bind(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_Layout_Secundario.Abrir(q);
}
