#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDatabase;

// Confirms any database user's password to release a lot change, and tells
// the caller who confirmed it. It shows no message of its own.
class TF_LoginLiberacaoPesagemDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    QLineEdit *Edit1; // user
    QLineEdit *Edit2; // password
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton1;
    TDatabase *Database_Login;

    bool Conected = false;
    QString Username;
    int UserCode = 0;

    void SpeedButton2Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
