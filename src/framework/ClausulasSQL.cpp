/*
 * Edits a statement held as lines, finding its markers from the end and replacing its sort, and
 * shows a busy cursor for as long as an object lives.
 */
#include "ClausulasSQL.h"

#include <QCursor>
#include <QGuiApplication>

QString NomeEntreAspas(const QString &campo)
{
    QString nome = campo;
    nome.replace(u'"', QLatin1String("\"\""));
    return u'"' + nome + u'"';
}

int UltimaLinhaCom(const QStringList &sql, const QString &marcador)
{
    for (qsizetype i = sql.size() - 1; i >= 0; --i)
        if (sql[i].contains(marcador))
            return int(i);
    return -1;
}

void OrdenaPorCampo(QStringList &sql, const QString &campo, TMarcaWhere regra)
{
    const bool tinhaWhere = sql.join(u'\n').contains(kMarcadorWhere);
    const int orderBy = UltimaLinhaCom(sql, kMarcadorOrderBy);
    if (orderBy > 0)
        sql = sql.mid(0, orderBy);
    // With a WHERE marker but no ORDER BY marker, the list form adds nothing and the detail form
    // adds another WHERE marker.
    const bool adicionaWhere = regra == TMarcaWhere::SeAusenteNoTexto ? !tinhaWhere : orderBy < 0;
    if (adicionaWhere)
        sql << kMarcadorWhere;
    sql << kMarcadorOrderBy << QStringLiteral("ORDER BY ") + NomeEntreAspas(campo);
}

// Override cursors stack, so nested objects each undo their own.
TCursorEspera::TCursorEspera() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
TCursorEspera::~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
