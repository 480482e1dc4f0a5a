/*
 * Ties a check box, radio group, combo box and spin box to one field of a query, in both
 * directions. AcompanhaRegistro calls a control's mostraCampo at once and again when the query
 * opens, moves or changes; a user's change goes through GravaNoCampo. mostraCampo blocks the
 * widget's signals, so that showing a value is not taken for an edit.
 */
#include "DBControles.h"

#include "entry/CachedQuery.h"

#include "entry/U_Erro.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

void AcompanhaRegistro(QObject *controle, TCachedQuery *dados, const std::function<void()> &mostra)
{
    // controle is the context object, so the connections end with it and mostra is not called for
    // a destroyed control.
    QObject::connect(dados, &TCachedQuery::AfterOpen, controle, mostra);
    QObject::connect(dados, &TCachedQuery::currentRowChanged, controle, mostra);
    QObject::connect(dados, &TCachedQuery::modelReset, controle, mostra);
    QObject::connect(dados, &TCachedQuery::dataChanged, controle, mostra);
    mostra();
}

void GravaNoCampo(TCachedQuery *dados, const QString &campo, const QVariant &valor)
{
    ProtegeEvento([&] {
        // Without an open query and a current row the change is dropped.
        if (!dados || !dados->Active() || dados->RecNo() < 0)
            return;
        // An edit or insert already under way is continued, not started again.
        if (dados->State() == TCachedQuery::dsBrowse)
            dados->Edit();
        dados->setFieldValue(campo, valor);
    });
}

namespace {

QVariant valorAtual(TCachedQuery *dados, const QString &campo)
{
    if (!dados || !dados->Active() || dados->RecNo() < 0 || dados->FieldIndex(campo) < 0)
        return {};
    return dados->FieldByName(campo);
}

} // namespace

TDBCheckBox::TDBCheckBox(TCachedQuery *dataSource, const QString &dataField, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), DataField(dataField), dados(dataSource)
{
    AcompanhaRegistro(this, dados, [this] { mostraCampo(); });
    connect(this, &QCheckBox::clicked, this, [this](bool marcado) { GravaNoCampo(dados, DataField, marcado ? 1 : 0); });
}

void TDBCheckBox::mostraCampo()
{
    const QVariant valor = valorAtual(dados, DataField);
    const QSignalBlocker bloqueio(this);
    // Null and values other than 1 show as unchecked.
    setChecked(!valor.isNull() && valor.toDouble() == 1);
}

TDBRadioGroup::TDBRadioGroup(TCachedQuery *dataSource, const QString &dataField, const QString &caption,
                             const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), DataField(dataField), dados(dataSource)
{
    auto *layout = new QVBoxLayout(this);
    for (const QString &item : items) {
        // An item "1=Sim" stores "1" and shows "Sim"; the caption keeps any further "=".
        const QString valor = item.section(u'=', 0, 0);
        auto *botao = new QRadioButton(item.section(u'=', 1), this);
        botao->setObjectName(dataField + u'_' + valor);
        layout->addWidget(botao);
        Buttons << botao;
        Values << valor;
        connect(botao, &QRadioButton::clicked, this, [this, valor] { GravaNoCampo(dados, DataField, valor); });
    }
    AcompanhaRegistro(this, dados, [this] { mostraCampo(); });
}

void TDBRadioGroup::mostraCampo()
{
    const QVariant valor = valorAtual(dados, DataField);
    // A number field's value 1 is the item "1".
    const QString texto = valor.typeId() == QMetaType::Double ? QString::number(valor.toDouble()) : valor.toString();
    for (int i = 0; i < Buttons.size(); ++i) {
        const QSignalBlocker bloqueio(Buttons[i]);
        // An exclusive group does not let its checked button be unchecked, so a null or unlisted
        // value would leave the previous record's choice showing.
        Buttons[i]->setAutoExclusive(false);
        Buttons[i]->setChecked(!valor.isNull() && Values[i] == texto);
        Buttons[i]->setAutoExclusive(true);
    }
}

TDBComboBox::TDBComboBox(TCachedQuery *dataSource, const QString &dataField, const QStringList &items, QWidget *parent)
    : QComboBox(parent), DataField(dataField), dados(dataSource)
{
    addItems(items);
    AcompanhaRegistro(this, dados, [this] { mostraCampo(); });
    connect(this, &QComboBox::activated, this, [this](int i) { GravaNoCampo(dados, DataField, itemText(i)); });
}

void TDBComboBox::mostraCampo()
{
    const QSignalBlocker bloqueio(this);
    // A value that is not in the list gives -1, which clears the selection.
    setCurrentIndex(findText(valorAtual(dados, DataField).toString()));
}

TDBSpinEdit::TDBSpinEdit(TCachedQuery *dataSource, const QString &dataField, int minimum, int maximum, QWidget *parent)
    : QSpinBox(parent), DataField(dataField), dados(dataSource)
{
    // The range gets one extra value below the minimum to stand for null: with minimum 1, 0 shows
    // as blank and is written as null.
    setRange(minimum - 1, maximum);
    setSpecialValueText(QStringLiteral(" "));
    AcompanhaRegistro(this, dados, [this] { mostraCampo(); });
    connect(this, &QSpinBox::valueChanged, this, [this](int valor) {
        // this->minimum() is the widened bound, not the constructor's parameter, which is one
        // higher.
        GravaNoCampo(dados, DataField, valor == this->minimum() ? QVariant() : QVariant(double(valor)));
    });
}

void TDBSpinEdit::mostraCampo()
{
    const QVariant valor = valorAtual(dados, DataField);
    // valueChanged also fires on setValue; unblocked, moving to another record would write to it.
    const QSignalBlocker bloqueio(this);
    setValue(valor.isNull() ? minimum() : int(valor.toDouble()));
}
