#pragma once

#include <QDateTime>

// The weighing in hand: what the scale (or the standard weight) gave, the
// tares that make the net weight, the product's weight window and the
// dates the label takes.
struct TPesagemEstacao {
    // Readings are taken (the product is entered and the station waits for
    // a weight).
    bool pesagemAtiva = false;
    bool verifica_tara = false;
    bool ler_peso = false;
    bool vContinuar = false;
    int contador_botao = 0;

    // The net weight recorded, the pieces and, for a variable standard
    // weight, the weight really weighed.
    double Peso_Gravar = 0;
    double p_quantidade = 0;
    double vPesoPadraoReal = 0;

    // Tares: the whole tare shown, the trolley and hook of a classified cut,
    // the packaging (a plastic packaging takes the place of the box), the
    // industrial recipient with its rods.
    double p_tara = 0;
    double p_pesoCarretilha = 0, p_pesoGancheira = 0;
    double taraAgregada = 0, peso_embalagem_agregado = 0, tara_embalagem = 0, peso_embalagem_externa = 0;
    int vUtilizaEmbalagemPlastica = 0;
    double vTaraTotalRecipiente = 0, vTaraTotalVara = 0, vtaraVara = 0;

    // The product's weight window.
    double peso_minimo = 0, peso_maximo = 0;

    // The production date and the date printed.
    QDateTime data_producao, p_data;

    // The weighing kept while the quantity window prints its labels.
    double peso_bruto_repl = 0, peso_liq_repl = 0, tara_repl = 0;
};

// The weighing held while an action on a printed label runs: whether the
// scale's serial port was closed for it (and is connected again after).
struct TPesagemSuspensa {
    bool portaBalancaAberta = false;
};
