#pragma once

// The device settings of a workstation: its scale (serial line or network),
// barcode readers, pH meter, carcass classifier, RFID antenna and label
// printer ports, read from the host database into one record.

#include "LinhaSerial.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    TLinhaSerial LinhaBalanca;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 IntervaloPeso = 0;

    TLinhaSerial LinhaLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 EnviarFeedBackLeitorSerial = 0;

    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;

    qint32 AtivaLeitor2 = 0;
    TLinhaSerial LinhaLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 EnviarFeedBackLeitorSerial2 = 0;

    TLinhaSerial LinhaLeitorPH;
    QString TipoLeitorPH;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    TLinhaSerial LinhaEquipClas;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    qint16 balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// Reads the settings of the workstation NomeEstacao of the company
// CodigoEmpresa. ItemBalanca 0 takes the workstation's default scale (or
// the workstation alone when it has no scales); another value takes that
// scale. A scale's own values win over the workstation's; without a row the
// record keeps its initial values and Parametrizado stays false.
void LerParametrizacaoPeriferico(int CodigoEmpresa, const QString &NomeEstacao, int ItemBalanca,
                                 TParametrizacaoPeriferico &Parametrizacao);
void LerParametrizacaoPeriferico(int CodigoEmpresa, const QString &NomeEstacao,
                                 TParametrizacaoPeriferico &Parametrizacao);

// The characters "0" to "9" of Texto, in order.
QString SomenteDigitos(const QString &Texto);
