#pragma once

#include "devices/U_ParametrizacaoPeriferico.h"
#include "entry/DadosConsulta.h"
#include "framework/C_Login.h"

class QComboBox;
class QGroupBox;
class QLabel;

// The label station's login: the operator confirms the password of the
// session's user and picks the production line, its process and the label
// printer port. On success it opens the station and stays behind it; the
// station reads the chosen line, process, port and reversal rights from here.
class TF_ImpressaoEtiquetasLogin : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasLogin(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasLogin() override;

    // Controls (besides the user Edit1, the password Edit2 and the OK and
    // Cancel commands of the login base)
    QComboBox *DBLookupComboBox2;  // "Linha"
    QLabel *lblProcesso;
    QComboBox *cmbProcessos;       // "Processo"
    QGroupBox *gbPortaImpressora;
    QComboBox *ComboBox1;          // printer port

    // Data the station reads
    TDadosConsulta Q_Linha;
    TDadosConsulta Q_Processo;
    TDadosConsulta Q_DireitosUsuarioEstorno;

    // State
    TParametrizacaoPeriferico parametroPeriferico;
    bool UsandoLocalProducao = false;
    int ID_Local_Producao = -1;
    bool conectou = false;
    QString current_user;
    int codigo_user = 0;
    QString arquivo_balanca;
    QString v_origem;

    void FormShow();
    void B_OkClick();
    void B_CancelClick();
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }
    // Enter anywhere logs in, Esc cancels.
    bool FormKeyPress(QKeyEvent *key) override;
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2Exit();

    // What the station asks of its login: the line and process it moves to
    // (the station's own combos follow the login's), the line type it
    // works with, and the printer port chosen.
    void EscolheLinha(int indice);
    void EscolheProcesso(int indice);
    void DefineOrigem(const QString &origem) { v_origem = origem; }
    QString PortaImpressora() const;

    bool ProducaoPorLocal();
    bool BuscaLocalProducao();
    void AjustaLayoutLinha();
    void VerificaLinhasUsuario();
    void VerificaOrdemAtiva();
    void VerificaLocalProducao();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mostrado = false;
    double empresaLinha() const;
    void abreLinhas();
    void abreProcessos();
    void abreDireitosEstorno();
    void posicionaLinha(int indice);
    void gravaPortaImpressora();
    void preencheCombo(QComboBox *combo, const TDadosConsulta &dados, const QString &chave, const QString &texto);
};

extern TF_ImpressaoEtiquetasLogin *F_ImpressaoEtiquetasLogin;
