#pragma once

#include "entry/DadosConsulta.h"

#include <QString>

// The orderings of the product/process list, in the order the station
// offers them.
enum class TOrdemProdutosProcesso { DESCRICAO, CODIGO_PRODUTO, MAIS_PRODUZIDO };

// What the product/process list shows: per product of the order's items for
// the process, the quantity to produce, the weight produced so far and its
// boxes, the weight and pieces to produce and the percentage produced (100
// for a closed item) with its text "produced / target KG". Only a running
// order that has been started lists anything. With filtraMinhaEstacao only
// the products assigned to the workstation nomeTerminal are listed.
struct TFiltroProdutosProcessos {
    double idTabelaPcp = 0;
    double idProcesso = 0;
    bool filtraMinhaEstacao = false;
    QString nomeTerminal;
    TOrdemProdutosProcesso ordenacao = TOrdemProdutosProcesso::DESCRICAO;
};

void AbreProdutosProcessos(TDadosConsulta &Q_SaldoProducao, const TFiltroProdutosProcessos &filtro);

// True when the workstation has products assigned on some line process.
bool EstacaoPossuiProdutos(const QString &nomeTerminal);

// The line's process with how many processes of the line share its group
// (POSSUI_PROCESSO_IRMAO), whether its boxes print a label, its group.
void AbreProcessoLinha(TDadosConsulta &Q_Processo, double idLinhaProducao, double idProcesso);
