#pragma once

// How the label record's variants travel to SQL: a variant that is null or
// was never set becomes a null parameter; numbers go as floats.

#include "entry/Query.h"

#include <QVariant>

inline bool vazio(const QVariant &valor) { return valor.isNull() || !valor.isValid(); }

inline void bindNumero(TQuery &q, const QString &nome, const QVariant &valor)
{
    if (vazio(valor))
        q.bindNull(nome);
    else
        q.bindFloat(nome, valor.toDouble());
}

// A date without its time.
inline void bindData(TQuery &q, const QString &nome, const QVariant &valor)
{
    if (vazio(valor))
        q.bindNull(nome);
    else
        q.bindDate(nome, valor.toDate());
}
