#pragma once

#include <QString>
#include <QStringList>

// The marker lines of a list statement: the filter puts its condition after
// the WHERE marker, a title click its sort after the ORDER BY marker.
inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A field name as a quoted identifier: "NAME", inner double quotes doubled.
QString NomeEntreAspas(const QString &campo);

// The index of the last line holding `marcador`; -1 when none does.
int UltimaLinhaCom(const QStringList &sql, const QString &marcador);

// When the WHERE marker is added by a sort.
enum class TMarcaWhere {
    SeAusenteNoTexto,  // list form: when the statement has none
    SeNaoHaviaOrderBy, // detail form: whenever no ORDER BY marker was found
};

// The sort of a title click: drops the last ORDER BY marker line and every
// line after it (unless it is the first line), adds the WHERE marker by the
// rule given, then the ORDER BY marker and "ORDER BY " + the quoted field.
void OrdenaPorCampo(QStringList &sql, const QString &campo, TMarcaWhere regra);

// The SQL-wait cursor while the object lives.
class TCursorEspera {
public:
    TCursorEspera();
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;
};
