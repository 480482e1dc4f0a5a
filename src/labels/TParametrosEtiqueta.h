#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A named value for a layout query's parameter. `tipoDados` is the type the
// parameter takes: 1 text, 3 integer, 6 float, 11 date-time.
struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    int tipoDados = 0;
};

// The parameters of one layout query, in the order they were added. Names
// are looked up without regard to case; the first item of a name wins.
class TParametrosEtiquetaList {
public:
    int Add(const TParametrosEtiqueta &valor);
    const TParametrosEtiqueta &Get(int index) const { return items.at(index); }
    const TParametrosEtiqueta &Items(int index) const { return Get(index); }
    int Count() const { return int(items.size()); }
    // The first item named `nomeParametro` (any case); nullptr when none.
    const TParametrosEtiqueta *GetParam(const QString &nomeParametro) const;
    const TParametrosEtiqueta *Params(const QString &nomeParametro) const { return GetParam(nomeParametro); }

    // Renders the template layout `idLayout` with the items as the values of
    // its data query (`sqlSubstituta` when not empty) and sends one label per
    // data row to `porta`. `resolucao` "1", "2" or "3" (203, 300, 600 dpi)
    // picks the template; empty = the workstation's setting. Runs on
    // Data_Base(). Returns true; throws EKorva with the operator's message
    // when the layout cannot be rendered or sent.
    bool ImprimirNovoLayout(const QString &porta, const QString &sqlSubstituta, const QString &resolucao,
                            double idLayout) const;

private:
    QList<TParametrosEtiqueta> items;
};
