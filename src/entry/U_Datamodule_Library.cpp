/*
 * Keeps the library's database session and its interface language. A TDatabase either adopts a
 * connection by its Qt name or opens its own, and database() resolves whichever is set, the
 * adopted one first. Open finishes by running AfterConnect, which the data module points at
 * Database1AfterConnect to take the role, set the NLS parameters and choose the company, in that
 * order. ConectaUsuario drives the same Close and Open on another TDatabase to test typed
 * credentials.
 */
#include "U_Datamodule_Library.h"

#include "Errors.h"
#include "Query.h"

#include <HostDatabase.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>
#include <QUuid>

TDataModule_Library *DataModule_Library = nullptr;

void TsiLangDispatcher::setActiveLanguage(int language)
{
    // Falling back to 1 also keeps language - 1 inside the three entries of catalogues: 7 becomes
    // 1 and loads "pt".
    if (language < 1 || language > 3)
        language = 1;
    // The previous catalogue goes first, so this dispatcher has at most one installed. If the new
    // one does not load, translator stays null and the source texts show.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // Portuguese is the source language; its catalogue holds only the words
    // of the standard message boxes.
    static const char *catalogues[] = {"pt", "es", "en"};
    auto *t = new QTranslator(this);
    if (t->load(QStringLiteral(":/i18n/korva_%1.qm").arg(QLatin1String(catalogues[language - 1])))) {
        QCoreApplication::installTranslator(t);
        translator = t;
    } else {
        delete t;
    }
    // Set before the signal, so a slot that reads ActiveLanguage() sees the new value; it changes
    // even when no catalogue was loaded.
    active = language;
    emit activeLanguageChanged(language);
}

QString TsiLangDispatcher::languageName(int language)
{
    switch (language) {
    case 2: return QStringLiteral("Spanish");
    case 3: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

TDatabase::TDatabase(QObject *parent) : QObject(parent) {}

TDatabase::~TDatabase() { Close(); }

QString TDatabase::Param(const QString &name) const
{
    // The "=" belongs to the prefix, so asking for "USER" does not match "USER NAME=ANA". The
    // first matching line wins, and a missing name gives the same empty text as an empty value.
    const QString prefix = name + u'=';
    for (const QString &line : Params)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

void TDatabase::setHandle(const QString &connection)
{
    // Emitted while the old handle is still in place, so datasets close against the connection
    // they were opened on.
    emit closingDatasets();
    hostConnection = connection;
}

void TDatabase::Open()
{
    if (Connected())
        return;
    // Qt registers connections by name for the whole process, so a fresh UUID keeps two TDatabase
    // objects from sharing one.
    const QString name = QStringLiteral("Data_Base-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        hostdb::connect(name, Param(QStringLiteral("SERVER NAME")), Param(QStringLiteral("USER NAME")),
                        Param(QStringLiteral("PASSWORD")));
    } catch (const hostdb::HostDbError &e) {
        QSqlDatabase::removeDatabase(name);
        throw EDatabaseError(e.message());
    }
    // Connected only once the session is set up: a connection whose set-up
    // failed is closed, and the next Open tries again.
    ownConnection = name;
    try {
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabase::Close()
{
    emit closingDatasets();
    hostConnection.clear();
    // The handle from database() is a temporary that dies with its statement, before
    // removeDatabase, which requires that no copy is in use. An adopted connection is only
    // forgotten.
    if (!ownConnection.isEmpty()) {
        QSqlDatabase::database(ownConnection, false).close();
        QSqlDatabase::removeDatabase(ownConnection);
        ownConnection.clear();
    }
}

bool TDatabase::Connected() const
{
    return !hostConnection.isEmpty() || !ownConnection.isEmpty();
}

QSqlDatabase TDatabase::database() const
{
    if (!hostConnection.isEmpty())
        return QSqlDatabase::database(hostConnection, false);
    if (!ownConnection.isEmpty())
        return QSqlDatabase::database(ownConnection, false);
    throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
}

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent), siLangDispatcher_Main(new TsiLangDispatcher(this)), Database1(new TDatabase(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->AfterConnect = [this](TDatabase &sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    // The grids' own texts come with the interface catalogues
    // (siLangDispatcher_Main); there is no separate grid translation file.
}

namespace {

// The role password written as the host's SET ROLE takes it: a name between
// double quotes, so that one starting with a digit is the password too. A
// double quote cannot be written inside such a name.
QString SenhaComoNome(const QString &senha)
{
    if (senha.contains(u'"'))
        throw EKorva(QStringLiteral("A senha do papel KORVA_USER (KORVA_ROLE_PASSWORD) não pode conter aspas duplas."));
    return u'"' + senha + u'"';
}

} // namespace

QString SenhaPapelKorva()
{
    return qEnvironmentVariable("KORVA_ROLE_PASSWORD");
}

void TDataModule_Library::Database1AfterConnect(TDatabase &sender)
{
    TQuery q(sender.database());
    q.setSql(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + SenhaComoNome(SenhaPapelKorva()));
    q.ExecSQL();
    q.setSql(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
    // A missing or non-numeric DEFAULT COMPANY means company 1; "7" gives 7.
    bool ok = false;
    double empresa = sender.Param(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
    if (!ok)
        empresa = 1;
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.bindFloat(QStringLiteral("empresa"), empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    TQuery q;
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.bindFloat(QStringLiteral("empresa"), codigoEmpresa);
    q.ExecSQL();
}

bool ConectaUsuario(TDatabase &database, const QString &usuario, const QString &senha)
{
    // Without a SERVER NAME parameter, the folder of the current session's database file serves
    // instead.
    QString servidor = DataModule_Library->Database1->Param(QStringLiteral("SERVER NAME"));
    if (servidor.isEmpty())
        servidor = QFileInfo(Data_Base().databaseName()).absolutePath();
    // Needed because Open returns at once when already connected, and the typed password would
    // then never be tried.
    database.Close();
    database.Params = {QStringLiteral("SERVER NAME=") + servidor, QStringLiteral("USER NAME=") + usuario,
                       QStringLiteral("PASSWORD=") + senha};
    bool conectou = true;
    try {
        database.Open();
    } catch (const EDatabaseError &) {
        conectou = false;
    }
    // PASSWORD was placed last in the list above, so this drops exactly that line, after a refusal
    // as well.
    database.Params.removeLast();
    return conectou;
}
