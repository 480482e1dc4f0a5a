#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDatabase;

// Confirms a user's password before a second copy or a reprint of the last
// label: the password is right exactly when a fresh connection with it opens.
class TF_VerificaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    QLineEdit *Usuario;
    QLineEdit *Senha;
    QPushButton *SpeedButton2; // "&OK"
    QPushButton *SpeedButton1; // "&Cancela"
    TDatabase *Database_Login;

    bool Conectou = false;
    bool encerra_item = false;

    void FormShow();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
