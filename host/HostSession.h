#pragma once

#include <QLibrary>
#include <QSqlDatabase>
#include <QString>

// What the host application does around the plug-in: its own session on the
// host database, the connection parameters it leaves in the session table,
// and the plug-in's four exports.
class HostSession {
public:
    static constexpr const char *kConnectionName = "KORVA_HOST";

    struct Options {
        QString folder;
        QString user;
        int language = 1;
        double company = 1;
    };

    // Logs in; throws hostdb::HostDbError when the password is wrong.
    HostSession(const Options &options, const QString &password);
    ~HostSession();

    // Loads the plug-in and hands it the session (DBSync).
    void loadPlugin(const QString &path);
    void openLogin(bool modal);
    void openParameters(bool modal);
    // LibExit, then unload.
    void unloadPlugin();

    QSqlDatabase database() const;

private:
    void writeSessionParameters(const Options &options);

    QLibrary plugin;
    using OpenScreen = void (*)(void *, bool);
    OpenScreen exLogin = nullptr;
    OpenScreen exParameters = nullptr;
    void (*libExit)() = nullptr;
};
