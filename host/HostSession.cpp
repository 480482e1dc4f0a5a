/*
 * Holds a named connection to the host database and drives a plug-in library loaded at run time.
 * The constructor connects and records the session's parameters in a table, so they are in place
 * when loadPlugin passes the connection's name to DBSync. The screens open through pointers that
 * loadPlugin resolves, so it has to succeed first.
 */
#include "HostSession.h"

#include <Dialect.h>
#include <HostDatabase.h>

#include <QSqlError>
#include <QSqlQuery>

HostSession::HostSession(const Options &options, const QString &password)
{
    hostdb::connect(QLatin1String(kConnectionName), options.folder, options.user, password);
    writeSessionParameters(options);
}

HostSession::~HostSession()
{
    // The plug-in goes first, so that LibExit runs while the connection whose name it was given is
    // still open.
    unloadPlugin();
    {
        // The block ends this handle's life before removeDatabase, because Qt reports a connection
        // as still in use while a copy of it exists.
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnectionName));
}

QSqlDatabase HostSession::database() const
{
    return QSqlDatabase::database(QLatin1String(kConnectionName), false);
}

// The connection parameters the plug-in takes over in DBSync. The password
// is never written: the plug-in's own password checks ask the operator.
void HostSession::writeSessionParameters(const Options &options)
{
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("SERVER NAME"), options.folder},
        {QStringLiteral("USER NAME"), options.user.toUpper()},
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company)},
    };
    const hostdb::Statement insert = hostdb::translate(database(),
        QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALOR, :ORDEM)"))
                                         .first();
    int order = 0;
    for (const auto &[name, value] : rows) {
        QSqlQuery q(database());
        // The counter is raised before it is bound: the first row is *BDE*SERVER NAME with 1, the
        // last *BDE*DEFAULT COMPANY with 4.
        if (!hostdb::prepare(q, insert, {QStringLiteral("*BDE*") + name, value, ++order}) || !q.exec())
            throw hostdb::HostDbError(q.lastError().databaseText());
    }
}

void HostSession::loadPlugin(const QString &path)
{
    plugin.setFileName(path);
    if (!plugin.load())
        throw hostdb::HostDbError(plugin.errorString());
    auto dbSync = reinterpret_cast<void (*)(void *, const char *, void *)>(plugin.resolve("DBSync"));
    exParameters = reinterpret_cast<OpenScreen>(plugin.resolve("Ex_F_ParametroPCP"));
    exLogin = reinterpret_cast<OpenScreen>(plugin.resolve("Ex_F_ImpressaoEtiquetasLogin"));
    libExit = reinterpret_cast<void (*)()>(plugin.resolve("LibExit"));
    if (!dbSync || !exParameters || !exLogin || !libExit)
        throw hostdb::HostDbError(QStringLiteral("%1 does not export the plug-in entry points").arg(path));
    dbSync(nullptr, kConnectionName, nullptr);
}

void HostSession::openLogin(bool modal) { exLogin(nullptr, modal); }
void HostSession::openParameters(bool modal) { exParameters(nullptr, modal); }

void HostSession::unloadPlugin()
{
    // A repeated call does nothing, which the destructor relies on after an explicit unload.
    if (!plugin.isLoaded())
        return;
    libExit();
    plugin.unload();
}
