#pragma once

#include "C_Filter5.h"

class QLabel;
class QLineEdit;
class TDatabase;

// The login dialog's layout: user name (Edit1) and password (Edit2, shown
// as "*", typed in lower case), and a database component of its own,
// Database_Login, with which a login screen checks the credentials by
// connecting (the host's parameters with the typed user and password).
// The checks themselves belong to each login screen.
class TCF_Login : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    TDatabase *Database_Login;
};
