#pragma once

#include <QList>
#include <QVariant>

// The pieces of one box that came from one slaughter lot.
struct TLoteAbate {
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};

using TListaLoteAbate = QList<TLoteAbate>;
