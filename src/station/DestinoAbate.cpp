/*
 * Reads two slaughter-destination flags with one of two queries, chosen by whether the item has a
 * sales order, and takes them from the first row returned.
 */
#include "DestinoAbate.h"

#include "entry/Query.h"

TDestinoAbate DestinoAbateOrdemVenda(const QVariant &idOrdemVenda)
{
    TQuery q;
    // Empty text counts as no sales order, just like null. An order that is given but has no
    // destination finds no row and yields both flags false; it does not fall back to the home
    // market.
    if (idOrdemVenda.isNull() || idOrdemVenda.toString().isEmpty()) {
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE "
                                "FROM KORVA_PEC.DESTINO_ABATE DA "
                                "WHERE DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'"));
    } else {
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE "
                                "FROM KORVA_VEN.ORDEM_VENDA OV "
                                "JOIN KORVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE "
                                "WHERE OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"));
        q.bind(QStringLiteral("ID_ORDEM_VENDA"), idOrdemVenda);
    }
    q.Open();
    if (q.Eof())
        return {};
    return {q.AsFloat(QStringLiteral("UTILIZA_CONTROLE_PECA")) == 1, q.AsFloat(QStringLiteral("DATA_PRODUCAO_DATA_ABATE")) == 1};
}
