#pragma once

#include "framework/C_Pesquisa5.h"

#include <QTimer>

#include <functional>
#include <optional>

class QLabel;

// "Saldo Produção": what the order still has to produce of the product
// being weighed, refreshed every 2 seconds while the window shows (the
// first figures come at the first refresh).
class TF_ImpressaoEtiquetaSaldoProducao : public TF_Pesquisa5 {
    Q_OBJECT
public:
    // The order and the product whose balance shows; none while the
    // station weighs nothing (the figures are then blank).
    struct TProdutoOrdem {
        double idTabelaPcp = 0;
        double sequencialProduto = 0;
    };
    explicit TF_ImpressaoEtiquetaSaldoProducao(std::function<std::optional<TProdutoOrdem>()> produtoOrdem,
                                               QWidget *parent = nullptr);

    // The figures, each named after its column.
    QLabel *ID_TABELA_PCP;        // "Ordem de Produção"
    QLabel *CONTRATO;             // "Contrato"
    QLabel *CLIENTE;              // "Cliente"
    QLabel *QUANTIDADE_PRODUZIR;  // "Quantidade Estimada"
    QLabel *QUANTIDADE_PRODUZIDA; // "Produzida"
    QLabel *FALTA_PRODUZIR;       // "Falta Produzir"
    QTimer Timer1;

    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<std::optional<TProdutoOrdem>()> produtoOrdem;

    void limpa();
};
