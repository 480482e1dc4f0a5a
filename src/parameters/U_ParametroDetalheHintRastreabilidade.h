#pragma once

#include "framework/C_Form5.h"

class QLabel;
class QPlainTextEdit;

// The help of the traceability-code mask: how a mask is written.
class TF_ParametroDetalheHintRastreabilidade : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ParametroDetalheHintRastreabilidade(QWidget *parent = nullptr);

    QLabel *Label1;
    QPlainTextEdit *edthist;
};
