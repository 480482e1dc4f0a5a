#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// A box recorded waiting for its label: the worker marks the entry lot in
// the statement that records it and clears the mark once the label's last
// byte has reached the printer. A box still marked lost its label (the
// process ended, the printer stopped reading): the workstation that
// recorded it prints it again or undoes it.
struct TCaixaPendente {
    double idLoteEntrada = 0;
    QString numeroCaixa;
    QString codigoProduto;
    QString descricaoProduto;
    double peso = 0;
    QDateTime dataProducao;
};

// The boxes of a workstation (`nome_terminal`) still waiting for their
// label, oldest first.
QList<TCaixaPendente> CaixasPendentes(const QString &estacao);

// Undoes a box still waiting for its label as a cancelled print with its
// reason; false (the box stays) when its label has reached the printer
// meanwhile.
bool DesfazerCaixaPendente(double idLoteEntrada, const QString &motivo);

// Deletes an entry lot as a cancelled print: the host records the deletion
// with its reason ("04-Falha na impressão", ...).
void CancelarLoteEntrada(const QVariant &idLoteEntrada, const QString &motivo);

// Frees the shelf slot the box of an entry lot holds (nothing when it holds
// none): a box undone or reversed leaves its slot.
void LiberarPrateleira(const QVariant &idLoteEntrada);
