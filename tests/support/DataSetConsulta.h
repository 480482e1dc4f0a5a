#pragma once

#include "labels/TDataSetEstacao.h"

#include <QList>
#include <QVariantMap>

#include <functional>

// A station dataset over a real query of the host session: its rows are read
// when it opens.
class TDataSetConsulta : public TDataSetEstacao {
public:
    explicit TDataSetConsulta(const QString &sql) : sql(sql) {}

    int aberturas = 0;
    // Runs after each opening (on the user-interface thread).
    std::function<void()> aoAbrir;

    bool Active() const override { return ativo; }
    void Open() override;
    void Close() override;
    bool IsEmpty() const override { return linhas.isEmpty(); }
    void First() override { atual = 0; }
    void Next() override { ++atual; }
    bool Eof() const override { return atual >= linhas.size(); }
    QVariant FieldByName(const QString &campo) const override;
    bool Locate(const QString &campo, const QVariant &valor) override;

private:
    QString sql;
    QList<QVariantMap> linhas;
    qsizetype atual = 0;
    bool ativo = false;
};
