#pragma once

// The statements of the printer graphic packages: the layouts of a
// production order, the packages those layouts use, the packages' files and
// the history of the files sent to printers. Key lists travel through the
// host's IN-list table: key 88 the order, key 99 its layouts, key 1 the
// packages chosen.

#include "entry/DadosConsulta.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

struct TPacoteGRF {
    double idPacoteGrf = 0;
    QString descricao;
};

struct TLayoutGRF {
    double idLayoutExp = 0;
    QString descricao;
};

struct TArquivoGRF {
    double idArquivosGrf = 0;
    QString nomeArquivo;
    QString descricaoPacote;
};

// Q_GRF: the items of the order with every layout they print (the item's
// main layout, else its product material's; secondary, reprocessing and
// pallet layouts; the company's homogeneous pallet layout).
void AbreItensOrdemGRF(TDadosConsulta &Q_GRF, double idTabelaPcp);

// Q_CarregaGRF: true when one of the order items' layouts uses a package.
bool OrdemUsaPacoteGRF(double idTabelaPcp);

// Puts every layout of the items of Q_GRF in key 99 (nulls as 0), for the
// package dialog.
void GuardaLayoutsGRF(const TDadosConsulta &Q_GRF);
// Empties key 99.
void LimpaLayoutsGRF();

// Q_Grf: every package, by id.
QList<TPacoteGRF> PacotesGRF();
// Q_Layout: the layouts of key 99, by id.
QList<TLayoutGRF> LayoutsGRF();
// Q_ExpGRF: the packages used by the layouts of key 99.
QSet<double> PacotesDosLayoutsGRF();
// Q_GrfItem: the files of the packages chosen (key 1, rewritten here), by
// package.
QList<TArquivoGRF> ArquivosDosPacotesGRF(const QList<double> &pacotes);
// Q_ArqGRF: a file's content; throws EKorva when the file is no longer in
// its package.
QByteArray ConteudoArquivoGRF(double idArquivosGrf);
// One history row for a file that reached the printer on `porta`.
void RegistraImpressaoGRF(const TArquivoGRF &arquivo, const QString &estacaoTrabalho, const QString &porta);
