#pragma once

#include "framework/C_Filter5.h"

class QLineEdit;
class TDatabase;

// Confirms a user's password before a second copy or a reprint of the last
// label: the password is right exactly when a fresh connection with it opens.
class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    QLineEdit *Usuario;
    QLineEdit *Senha;
    TDatabase *Database_Login;

    bool Conectou = false;
    bool encerra_item = false;

    void FormShow();
    void SpeedButton2Click() override;
    // Enter in the user moves to the password, Enter in the password
    // confirms; Esc in either confirms too.
    bool FormKeyPress(QKeyEvent *key) override;

protected:
    void showEvent(QShowEvent *event) override;
};
