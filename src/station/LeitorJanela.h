#pragma once

#include "devices/TComDataPacket.h"
#include "devices/TComPort.h"
#include "devices/U_ParametrizacaoPeriferico.h"

#include <QObject>


// The workstation's serial barcode reader while a window that reads labels
// is open: opened when the window shows, closed when it closes. Each packet
// arrives without the null characters the line may carry; once the window
// has handled it, what is still waiting on the line is dropped, so a label
// read twice in a burst counts once.
class TLeitorJanela : public QObject {
    Q_OBJECT
public:
    explicit TLeitorJanela(QObject *parent = nullptr);
    ~TLeitorJanela() override;

    // Opens the reader of the settings; with `fimPacote` a packet ends there
    // instead of where the settings say. False when the port did not open
    // (the operator was told why).
    bool Abre(const TParametrizacaoPeriferico &parametros, const QString &fimPacote = QString());
    void Fecha();
    bool Aberto() const;
    TComPort *Porta() const { return ComPortLeitor; }

signals:
    // A reading; an exception of its handler goes to the error dialog.
    void leitura(const QString &texto);

private:
    TComPort *ComPortLeitor;
    TComDataPacket DataPacketLeitor;

    void DataPacketLeitorPacket(const QString &Str);
};
