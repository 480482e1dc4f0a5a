#pragma once

#include "ParadasProducao.h"

#include "framework/C_Form5.h"

#include <QDateTime>
#include <QEvent>
#include <QTimer>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

// The production stop control: while it watches a station, a period without
// activity (key presses, shortcuts and menu choices, mouse button presses,
// and each weighing confirmation, which the station posts to itself as
// kEventoAtividade), or the station's stop button, opens a stop of the
// workstation and covers the screen with the red stop window. The window
// stays until the operator has chosen a stop category and one of its
// motives; closing it ends the stop.
// A stop left open (a log-off, a failed save) is shown again, with its first
// start, when a station of the workstation starts watching.
class TF_ControleParadaProducao : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The activity signal of a weighing confirmation.
    static constexpr QEvent::Type kEventoAtividade = QEvent::Type(QEvent::User + 1);

    explicit TF_ControleParadaProducao(QWidget *parent = nullptr);

    // Starts watching for the kind of screen and the station's line; shows
    // the workstation's open stop first, when there is one.
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    // The order now selected at the station (0 = none).
    void setIdTabelaPCP(double idTabelaPCP);
    // The operator's stop button: a stop starting now.
    void ativaParadaProducao();
    // The station's line changed; the idle time counts from now.
    void atualizaLinhaProducao(double novaLinha);

    void FormShow() override;
    void btnLogoffClick();
    void TimerOciosoTimer();
    void cronoTimerTimer();

    // The idle timer, for the station's tests of what counts as activity.
    const QTimer &TimerOcioso() const { return timerOcioso; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Every way of closing the window passes the close rule.
    void done(int resultado) override;

private:
    struct Tela {
        QLabel *lblInicio;      // "Parado desde"
        QWidget *cgCategorias;  // category tiles
        QGridLayout *gradeCategorias;
        QLabel *lblCronometro;
        QWidget *cgMotivos;     // motive tiles of the current category
        QGridLayout *gradeMotivos;
        QLabel *lblLinha;       // "Linha de Produção"
        QLabel *lblEstacao;     // "Estação de Trabalho"
        QLabel *lblOperador;    // "Operador"
        QToolButton *btnLogoff; // "&Logoff"
        QToolButton *btnVoltar; // "&Voltar"
        void setupUi(TF_ControleParadaProducao *form);
    } ui;

    QTimer timerOcioso;
    QTimer cronoTimer;
    TPrograma programaAtivo = TPrograma::SaidaProducao;
    QString nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;
    QDateTime dataInicial;
    bool observando = false;
    // The stop shown; none while the window is hidden.
    std::optional<TParadaProducao> parada;

    void abreParada(bool avisaSemOrdem);
    void mostraParada();
    void mostraCategorias();
    void mostraMotivos(double idCategoria);
    void registraAtividade();
};
