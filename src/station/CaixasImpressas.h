#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// Boxes already labelled, as the station's actions on them (second copy,
// reprint, reversal) read them: the lot recorded for a box number, with
// what its label is printed with, and the last label of a workstation.
struct TLoteCaixa {
    double idLoteEntrada = 0;
    QString numeroCaixa;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant idPallet;
    bool segundaVia = false; // a second copy was printed
    bool estorno = false;    // reversed
    bool expedido = false;   // shipped
    // The layout: the order item's, else the product material's; inactive
    // only when the layout says so.
    double idLayoutExp = 0;
    double idLayoutExpSecundario = 0;
    bool layoutInativo = false;
    QVariant idIdioma;
    QString origem; // the order's, else the lot parameter's
    bool possuiPreEtiqueta = false;
    bool utilizaPrePesagem = false;
    // What the label shows.
    QString codigoProduto;
    double sequencialProduto = 0;
    double pesoLiquido = 0;
    double tara = 0;
    double quantidade = 0;
    QVariant numeroLote;
    QDateTime dataProducao;
    QDateTime dataValidade;
};

// The newest lot recorded with the box number; none when there is none.
std::optional<TLoteCaixa> LoteDaCaixa(const QString &numeroCaixa);
// The lot itself (box numbers may repeat); none when it is gone.
std::optional<TLoteCaixa> LoteEntrada(double idLoteEntrada);

// The second copies printed of a lot so far.
int QuantidadeSegundasVias(double idLoteEntrada);

// The box number of the newest label produced (and not reversed) on this
// workstation, on lines of the company, for orders of the origin, of order
// idTabelaPcp (any order when 0); empty when there is none.
QString UltimaEtiquetaEstacao(double codigoEmpresa, double idTabelaPcp, const QString &origem,
                              const QString &nomeTerminal);
