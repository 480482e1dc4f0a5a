#pragma once

#include <QDate>
#include <QString>

// The product entered and the order item it is produced for: the codes
// now and at the previous entry (a change reloads the product), the order
// found for it, its language and what the product asks of the weighing.
struct TProdutoEstacao {
    QString codigo_produto_new, codigo_produto_old;
    QString codigo_produto_new_pecas, codigo_produto_old_pecas;
    QString id_item_tabela_pcp_new, id_item_tabela_pcp_old;
    QString id_tabela_pcp_old;
    // The order found for the product (-1 none), 0 when it is the product's
    // own order rather than a generic one.
    double vIdTabelaPcP = -1;
    double generica = 1;
    bool data_etiqueta_informada_op = false;
    bool v_imprime_data_abate_reprocesso = false;
    double idioma = 0, idioma_padrao = 0;
    bool vUtilizaPrePesagem = false;
    bool vProdutoExigeLeituraEtiqueta = false;
    bool utilizaControlePC = false;
    int qtdePecaLoteOld = 0;

    // A portioned box's barcode: "F", product code, gross and net weight in
    // grams, pieces and the production date.
    struct TEtiquetaPorcionado {
        int codigoProduto = 0;
        double pesoBruto = 0, pesoLiquido = 0;
        int quantidadePeca = 0;
        QDate dataProducao;
    };
    bool leituraEtiquetaPorcionado = false;
    TEtiquetaPorcionado etiquetaPorcionado;
};
