#pragma once

#include <QDialog>

// The library-wide search dialogs. `F_PesquisaGlobal5` is the one the
// screens open; the other three exist for the host's older screens.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal"));
    }
};

class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    }
};

class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    }
};
