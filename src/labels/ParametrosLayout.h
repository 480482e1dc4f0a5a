#pragma once

// The label's values as named parameters of a layout's data query.

#include "TEtiqueta.h"
#include "TParametrosEtiqueta.h"

#include <QStringList>
#include <QVariant>

class TQuery;

// Type codes of a layout parameter.
enum TTipoParametroLayout { tpTexto = 1, tpInteiro = 3, tpReal = 6, tpDataHora = 11 };

enum class TTipoLayout { Registro, Modelo };

// One item for every label parameter named in `nomes` (the parameters of a
// data query, any case), with its type code and the label's value. Record
// layouts pass the expiry date without its time and fall back to the
// record's company when the line has none; template layouts know a few more
// names, and in internal-label mode four of them change. Values that need
// the database are read only for the names asked for.
TParametrosEtiquetaList ParametrosLayout(const TEtiqueta &etiqueta, const QStringList &nomes, TTipoLayout tipo,
                                         qint32 quantidadeEtiquetasInternas = 0);

// Binds the item's value to the parameter of its name with its type (a null
// or unset value binds null). Throws EKorva when the value does not take
// that type.
void BindParametro(TQuery &q, const TParametrosEtiqueta &parametro);

// A value as the label writes it: nothing for null, whole numbers without
// decimals, dates as "dd/MM/yyyy HH:mm:ss".
QString TextoValor(const QVariant &valor);
