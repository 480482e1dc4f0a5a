#pragma once

#include "framework/C_Login.h"

// Confirms any database user's password to release a lot change, and tells
// the caller who confirmed it. It shows no message of its own.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    bool Conected = false;
    QString Username;
    int UserCode = 0;

    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    // Enter confirms, Esc cancels.
    bool FormKeyPress(QKeyEvent *key) override;

protected:
    void showEvent(QShowEvent *event) override;
};
