#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

class QTranslator;

// The interface-language dispatcher: 1 Portuguese, 2 Spanish, 3 English.
// Forms that carry translations follow `activeLanguageChanged`.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int ActiveLanguage() const { return active; }
    void setActiveLanguage(int language);
    static QString languageName(int language);

signals:
    void activeLanguageChanged(int language);

private:
    int active = 1;
    QTranslator *translator = nullptr;
};

// The database component `Data_Base`: it adopts the host's open connection
// (the connection's name in this process) or connects by itself with its
// parameters, and never closes a connection it did not open.
class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject *parent = nullptr);
    ~TDatabase() override;

    QString DatabaseName = QStringLiteral("Data_Base");
    QStringList Params; // name=value lines

    QString Param(const QString &name) const;

    // Adopts the host's connection (nullptr/empty detaches).
    void setHandle(const QString &hostConnection);
    QString handle() const { return hostConnection; }

    // Connects with SERVER NAME (the host database folder), USER NAME and
    // PASSWORD of Params; runs AfterConnect.
    void Open();
    void Close();
    bool Connected() const;
    QSqlDatabase database() const;

    std::function<void(TDatabase &)> AfterConnect;

signals:
    // Datasets on this database close when it closes or changes connection.
    void closingDatasets();

private:
    QString hostConnection;
    QString ownConnection;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);

    TsiLangDispatcher *siLangDispatcher_Main;
    TDatabase *Database1;

    void DataModuleCreate();
    void Database1AfterConnect(TDatabase &sender);
    void SetEmpresa(double codigoEmpresa);
};

extern TDataModule_Library *DataModule_Library;

// The password check of the station's login dialogs: tries a fresh
// connection of `database` to the library's database with the typed user
// and password. True exactly when it opens; the password is not kept.
bool ConectaUsuario(TDatabase &database, const QString &usuario, const QString &senha);

// Where the role password comes from: the environment variable
// KORVA_ROLE_PASSWORD (never in the source, never logged).
QString SenhaPapelKorva();
