#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>
#include <QVariant>

#include <functional>

class QRadioButton;
class TCachedQuery;

// Data-aware controls beside TDBEdit: each shows one field of the current
// row of a query and writes the user's choice to it at once (the row is put
// into edit first).

// A check box over a flag field: checked is 1, unchecked 0; a null field
// shows unchecked and stays null until the user clicks.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TDBCheckBox(TCachedQuery *dataSource, const QString &dataField, const QString &caption, QWidget *parent = nullptr);
    QString DataField;

private:
    QPointer<TCachedQuery> dados;
    void mostraCampo();
};

// Radio buttons over a field, one stored value each ("value=caption"
// items); a value no button has checks none.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TDBRadioGroup(TCachedQuery *dataSource, const QString &dataField, const QString &caption,
                  const QStringList &items, QWidget *parent = nullptr);
    QString DataField;
    QList<QRadioButton *> Buttons;
    QStringList Values;

private:
    QPointer<TCachedQuery> dados;
    void mostraCampo();
};

// A drop-down of fixed texts over a text field.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    TDBComboBox(TCachedQuery *dataSource, const QString &dataField, const QStringList &items,
                QWidget *parent = nullptr);
    QString DataField;

private:
    QPointer<TCachedQuery> dados;
    void mostraCampo();
};

// A spin edit of whole numbers over a number field; below the minimum it
// shows blank and the field is null.
class TDBSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TDBSpinEdit(TCachedQuery *dataSource, const QString &dataField, int minimum, int maximum,
                QWidget *parent = nullptr);
    QString DataField;

private:
    QPointer<TCachedQuery> dados;
    void mostraCampo();
};

// Follows the current row of `dados`: `mostra` runs at once, then whenever
// it opens, moves, resets or changes.
void AcompanhaRegistro(QObject *controle, TCachedQuery *dados, const std::function<void()> &mostra);
// Puts the value in the field of the current row, entering edit first.
void GravaNoCampo(TCachedQuery *dados, const QString &campo, const QVariant &valor);
