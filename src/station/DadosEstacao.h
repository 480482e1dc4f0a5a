#pragma once

#include "entry/DadosConsulta.h"
#include "labels/TDataSetEstacao.h"

#include <functional>

// A dataset of the station as the label worker sees it: the station's rows
// in memory, reopened by the station's own routine (which also refreshes
// what the station shows of them).
class TDadosEstacao : public TDataSetEstacao {
public:
    TDadosEstacao(TDadosConsulta &dados, std::function<void()> reabrir, QObject *parent)
        : TDataSetEstacao(parent), dados(dados), reabrir(std::move(reabrir))
    {
    }

    bool Active() const override { return ativo; }
    void Open() override;
    void Close() override;
    bool IsEmpty() const override { return dados.Vazio(); }
    void First() override { dados.Posiciona(0); }
    void Next() override { dados.Posiciona(dados.Atual() + 1); }
    bool Eof() const override { return dados.Atual() < 0; }
    QVariant FieldByName(const QString &campo) const override { return dados.Campo(campo); }
    bool Locate(const QString &campo, const QVariant &valor) override { return dados.Localiza(campo, valor); }

private:
    TDadosConsulta &dados;
    std::function<void()> reabrir;
    bool ativo = true;
};
