/*
 * Lays out the user and password fields in the body inherited through TFilter5 and prepares a
 * separate database component. It connects nothing: Database_Login just receives its name and, if
 * the data module exists, the connection parameters of Database1.
 */
#include "C_Login.h"

#include "entry/U_Datamodule_Library.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QValidator>

namespace {

// The password is always typed in lower case.
class MinusculasValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // QLineEdit takes over the text a validator rewrites, so a typed or pasted "AbC" becomes
        // "abc"; answering Acceptable keeps the validator from refusing input.
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

TCF_Login::TCF_Login(QWidget *parent)
    : TFilter5(parent), Image1(new QLabel(Corpo)), Label1(new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), Corpo)),
      Label2(new QLabel(QStringLiteral("Usuário"), Corpo)), Label3(new QLabel(QStringLiteral("Senha"), Corpo)),
      Edit1(new QLineEdit(Corpo)), Edit2(new QLineEdit(Corpo)), Database_Login(new TDatabase(this))
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(32, 32));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setValidator(new MinusculasValidator(Edit2));
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);

    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Database_Login->DatabaseName = QStringLiteral("Database_Login");
    // The data module pointer may be null when the dialog is built; Params then stay as TDatabase
    // made them.
    if (DataModule_Library)
        Database_Login->Params = DataModule_Library->Database1->Params;

    auto *layout = new QGridLayout(Corpo);
    layout->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(Label1, 0, 1, 1, 2);
    layout->addWidget(Label2, 1, 1);
    layout->addWidget(Edit1, 1, 2);
    layout->addWidget(Label3, 2, 1);
    layout->addWidget(Edit2, 2, 2);
}
