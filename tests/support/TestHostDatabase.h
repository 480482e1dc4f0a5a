#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A host database in a temporary folder with one user, and a host session
// on it (connection "HOST_TEST"), as the host application leaves it before
// DBSync. Each test builds the rows it needs.
class TestHostDatabase {
public:
    static constexpr const char *kConnection = "HOST_TEST";
    static constexpr const char *kUser = "OPERADOR";

    TestHostDatabase();
    ~TestHostDatabase();

    QString folder() const { return dir.path(); }
    QSqlDatabase db() const;
    // The operator's password, made up per run.
    QString password() const { return senha; }

    // Runs statements of the host dialect on the host session.
    void exec(const QString &hostSql, const QVariantList &positional = {});
    QVariant value(const QString &hostSql, const QVariantList &positional = {});

    // Writes "*BDE*" session rows (name=value lines) for DBSync.
    void writeSessionParameters(const QStringList &lines);
    // Loads the library and runs DBSync on this session.
    void syncLibrary() { syncLibrary(defaultSessionLines()); }
    void syncLibrary(const QStringList &sessionLines);
    QStringList defaultSessionLines() const;

private:
    QTemporaryDir dir;
    QString senha;
};
