#pragma once

#include <QString>

// A box label's barcode read back. The barcode layouts say, by the
// barcode's total length, where the box number sits in it; when the
// company prints its factory code after the box number, the number read
// takes those digits too.
struct TCaixaLida {
    enum TResultado {
        SemLayout, // no layout for a barcode of that length
        Invalido,  // the layout does not cut a whole box number out of it
        Lida,
    };
    TResultado resultado = SemLayout;
    QString numeroCaixa;
};

TCaixaLida NumeroCaixaDoCodigoBarras(const QString &leitura, double codigoEmpresa);
