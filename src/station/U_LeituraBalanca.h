#pragma once

#include "devices/U_ParametrizacaoPeriferico.h"

#include <QString>

class TBalanca;

// The text between the last complete pair of the delimiters cIni and cFim in
// sS (an end delimiter before any start is skipped); empty without a pair.
QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS);
// True when the text reads as a number ("." decimal separator).
bool TestaReal(const QString &Linha);

// What the scale routines read from the station at each reading.
struct TContextoPesagem {
    bool pesagemAtiva = false;
    bool parametrizado = false;          // the workstation has serial settings
    bool detalhesProdutoAbertos = false; // the product's details are loaded
    QString descricaoProduto;            // Label5
    bool produtoInformado = false;       // the product edit is not blank
    double limitePeso = 0;               // the weight at or under which the scale counts as emptied
    bool validaPesoMinimoMaximo = false;
    double p_tara = 0;
    double taraAgregada = 0;
    int vUtilizaEmbalagemPlastica = 0;
    bool pesagemAutomatica = false;      // "&Pesagem Automática"
    bool verifica_tara = false;
};

// How a reading shows on the station: gross and net weight, the
// confirmation lamp and button, and the automatic confirmation.
class TPainelPesagem {
public:
    virtual ~TPainelPesagem() = default;
    virtual void MostraPeso(const QString &bruto, const QString &liquido) = 0;
    // LedConfirma on and BitBtn3 enabled, or both off.
    virtual void HabilitaConfirmacao(bool habilita) = 0;
    virtual void ConfirmaPesoEstavel() = 0;
    // The weight-file mode refreshes the tare and reads the one shown.
    virtual void Atualiza_Tara() = 0;
    virtual double TaraMostrada() const = 0;
};

// The station's scale reading routines: each packet of a scale model becomes
// a weight on the station, and the confirmation is offered (or made, with
// automatic weighing) only for a new, stable, plausible weighing. A new
// weighing is armed when the scale has been emptied and disarmed by a
// confirmation, so one box is confirmed once.
class TLeituraBalanca {
public:
    TLeituraBalanca(const TParametrizacaoPeriferico &parametros, const TContextoPesagem &contexto,
                    TPainelPesagem &painel);

    bool Nova_Pesagem = false;
    QString Linha;
    double nPeso = 0, nPeso1 = 0, nPeso2 = 0, nPeso3 = 0, npeso4 = 0;
    int contador = 0, contador1 = 0, contador2 = 0;
    int ligou = 0;
    int habilita_botao = 0;
    int contador_botao = 0;
    double Peso_Gravar = 0;

    // Hands a reading to the routine of the scale: the generic routine for
    // routine "G", else by model name; other models are ignored.
    void Despacha(const QString &pacote, const QString &tipoRotina, const QString &modelo, TBalanca &balanca);
    void LeituraGenerica(const QString &pacote, TBalanca &balanca);
    void LeituraToledo(const QString &pacote);
    void LeituraDigitron(const QString &pacote);
    void LeituraLider(const QString &pacote);
    void LeituraLibraTek(const QString &pacote);

    // The weight file written by another program: switched on and off with
    // the scale switch, read on each tick of the file timer. Only a plain
    // file of the station's user is read and deleted; anything else in its
    // place (a link, a device, another account's file) is left alone.
    void Liga(const QString &arquivo);
    void LeArquivoPeso(const QString &arquivo, const QString &modelo, const QString &origem);

private:
    const TParametrizacaoPeriferico &parametros;
    const TContextoPesagem &contexto;
    TPainelPesagem &painel;

    void mostraPeso(double peso, bool formatoLider = false);
    void verificaPronto(double minimo, bool estavel);
    void rearma(double peso);
    void reiniciaAnel();
    void anelDuasLeituras(double peso, double minimo);
    bool semProduto();
    double pesoDoCampo(const QString &texto) const;
    void leituraPorCampos(const QString &linha, bool oscilando, const QString &texto, int tamanho, double minimo);
};
