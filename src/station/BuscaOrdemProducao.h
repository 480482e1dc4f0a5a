#pragma once

#include "entry/DadosConsulta.h"

#include <QDate>
#include <QString>

// The production day: the server's date, or the day before while the
// server's time sorts before the company's day start hour (both "HH24:MI");
// without a start hour, the server's date.
QDate DiaProducao(const QDate &dataServidor, const QString &horaTransacao, const QString &horaInicioDia);

// An order (T, with the company's parameters PR) passes the
// production-control condition when the company does not control
// production, or the order has been started.
QString CondicaoControleProducao();

// How the station finds the production order for the product being worked
// on: orders programmed for the production day first, then the line's
// active orders by priority.
struct TCriterioOrdem {
    double codigoEmpresa = 0;
    double idLinhaProducao = 0;
    double idProcesso = 0;     // 0: every process
    QString codigoProduto;     // "0" or empty: every product of the line
    QDate diaProducao;
    QString tipoProcesso;      // the line's process type
    bool permiteSelecionarOp = false;
};

struct TOrdemEncontrada {
    double vIdTabelaPcP = -1;
    double generica = 1;
    bool dataEtiquetaInformadaOp = false;
    bool encontrada() const { return vIdTabelaPcP >= 0; }
};

class TBuscaOrdemProducao {
public:
    TDadosConsulta Q_OrdemProducaoDefault;
    TDadosConsulta Q_Prioridade_OP;
    TDadosConsulta Q_OrdemProducao;

    void AbreOrdemProducaoDefault(const TCriterioOrdem &criterio);
    void AbrePrioridadeOP(const TCriterioOrdem &criterio);
    void AbreOrdemProducao(const QString &codigoProduto, bool permiteSelecionarOp);
    // Puts the orders of `dados` under IN-list key 9 and lists them in
    // Q_OrdemProducao for the criterion's product.
    void listaOrdens(const TDadosConsulta &dados, const TCriterioOrdem &criterio);
    // The order of the first row of `dados` (a default or priority search).
    static TOrdemEncontrada ordemDe(const TDadosConsulta &dados);
    // The order idTabelaPcp as `dados` gives it; none when it is not there.
    static TOrdemEncontrada ordemDe(const TDadosConsulta &dados, double idTabelaPcp);
};

// The product search's statement: the products of the line's active items
// on active orders (of the process, 0 for all) that have an EAN for the
// company and whose material is not blocked, by item priority.
QString SqlPesquisaProdutos(double idLinha, double idProcesso, double codigoEmpresa);
