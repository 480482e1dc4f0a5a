/*
 * Reads three flags from a database package in one query and returns them as a TRestricoes; NVL
 * turns null into 0, and only the value 1 sets a restriction.
 */
#include "Restricoes.h"

#include "entry/Query.h"

TRestricoes LeRestricoes()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                            "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                            "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.Open();
    TRestricoes r;
    r.NO_Insert = q.AsInteger(QStringLiteral("NO_INSERT")) == 1;
    r.NO_Update = q.AsInteger(QStringLiteral("NO_UPDATE")) == 1;
    r.NO_Delete = q.AsInteger(QStringLiteral("NO_DELETE")) == 1;
    return r;
}
