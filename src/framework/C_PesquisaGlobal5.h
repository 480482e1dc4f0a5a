#pragma once

#include <QDialog>

// The shared search dialog of the screens.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    }
};
