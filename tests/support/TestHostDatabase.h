#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A host database with one user, and a host session on it (connection
// "HOST_TEST"), as the host application leaves it before DBSync. Each test
// builds the rows it needs.
//
// The database is embedded, in a temporary folder, unless the environment
// names a test server (KORVA_TEST_SERVER, the state folder of
// tests/support/server-cluster.sh): then it is a fresh database of that
// server, dropped at the end.
class TestHostDatabase {
public:
    static constexpr const char *kConnection = "HOST_TEST";
    static constexpr const char *kUser = "OPERADOR";

    TestHostDatabase();
    // Joins the host database another process of the same test made (its
    // location and the operator's password): a host session of its own on
    // it; the database is left as it is at the end.
    TestHostDatabase(const QString &location, const QString &password);
    ~TestHostDatabase();

    // A temporary folder for the test's files.
    QString folder() const { return dir.path(); }
    // Where the database is, for hostdb and the session's SERVER NAME: the
    // folder, or the server database's location.
    QString location() const { return where; }
    bool onServer() const;
    QSqlDatabase db() const;
    // The operator's password, made up per run.
    QString password() const { return senha; }

    // Runs statements of the host dialect on the host session.
    void exec(const QString &hostSql, const QVariantList &positional = {});
    QVariant value(const QString &hostSql, const QVariantList &positional = {});
    // A table of the schema is gone, so that what uses it fails (the
    // server takes the drop from its administrator only); false when the
    // drop failed.
    bool dropTable(const QString &table);

    // Writes "*BDE*" session rows (name=value lines) for DBSync.
    void writeSessionParameters(const QStringList &lines);
    // Loads the library and runs DBSync on this session.
    void syncLibrary() { syncLibrary(defaultSessionLines()); }
    void syncLibrary(const QStringList &sessionLines);
    QStringList defaultSessionLines() const;

private:
    QTemporaryDir dir;
    QString where;
    QString senha;
    bool dono = true; // made the database, and so drops a server one
};
