#pragma once

#include "entry/DadosConsulta.h"

#include <QString>
#include <QVariant>

// The pallets production fills: the open pallet of an order item (per
// workstation when the item asks for distinct pallets), the pallet before
// it, the pallet label's layout, and the changes of a pallet's situation
// ('I' open, 'C' closed, 'E' discarded). A pallet's produced quantity counts
// only the boxes not reversed: its boxes (unit 'C') or their weight.

// Q_BuscaPallet: the open production pallets of the item, the oldest first,
// with the item's programmed quantity per pallet, its unit, the produced
// quantity and the balance (programmed less produced).
void AbreBuscaPallet(TDadosConsulta &Q_BuscaPallet, double idItemTabelaPcp, const QString &nomeTerminal);

// Q_BuscaPalletAnterior: the item's newest production pallet below
// idPallet that was not discarded (of the workstation when palletDistinto),
// with its produced quantity in the unit ('C' boxes, else weight).
struct TPalletAnterior {
    QVariant idPallet; // null when there is none
    double quantidadeProduzida = 0;
    bool existe() const { return !idPallet.isNull(); }
};
TPalletAnterior BuscaPalletAnterior(const QString &unidadeProduzida, double idPallet, double idItemTabelaPcp,
                                    bool palletDistinto, const QString &nomeTerminal);

// Q_LayoutPallet: the company's homogeneous pallet layout and whether it is
// active.
struct TLayoutPallet {
    QVariant layoutPalletHomogeneo;
    bool ativoHomogeneo = false;
};
TLayoutPallet LayoutPallet(double codigoEmpresa);

// Q_Arquivos: the layout's row (ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO,
// TIPO, ID_IDIOMA, ATIVO); empty when there is no such layout.
void AbreArquivos(TDadosConsulta &Q_Arquivos, double idLayout);

// A production pallet for an order item, opened by this workstation.
struct TNovoPallet {
    QString codigoProduto;
    double codigoAlmoxarifado = 0;
    double idItemTabelaPcp = 0;
    bool palletDistinto = false;
    QString nomeTerminal;
    double desmontarAutomatico = 0;
};
// Opens the item's next pallet and returns its id. The check for an open
// pallet and the insert are one transaction: when another workstation has
// opened the pallet they share meanwhile, that one is returned instead.
double AbrePalletProducao(const TNovoPallet &novo);

// The pallet a new box of the item goes on, inside the transaction that
// records the box: `idPallet` while it is open and has room, else the item's
// oldest open pallet with room (another workstation filled or closed that
// one meanwhile), else a new pallet. A pallet without boxes always has room.
double PalletDaCaixa(const TNovoPallet &novo, const QVariant &idPallet);

// Closes the pallet, placing it first at the warehouse address when
// `enderecar` (the address's chamber with it; an address missing or unknown
// is refused and nothing is done); placement and closing are one
// transaction. Only a pallet still open is closed: false when it was closed
// or discarded already (another workstation closed it), nothing done then.
bool ConcluiPalletProducao(double idPallet, bool enderecar, const QVariant &idEnderecoAlmoxarifado);

// The empty open pallet is discarded ('E') and the one before it opened
// again, in one transaction, only while the empty one still holds no box:
// false (nothing changed) when a box has reached it meanwhile.
bool ReabrePalletAnterior(double idPallet, double idPalletAnterior);

// A closed pallet is open again (a box of it was reversed).
void RetomaPallet(double idPallet);

// The item's newest closed production pallet (of the workstation when
// palletDistinto); 0 when there is none.
double UltimoPalletConcluido(double idItemTabelaPcp, bool palletDistinto, const QString &nomeTerminal);
