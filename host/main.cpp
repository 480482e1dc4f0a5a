// korva-host: the stand-in for the ERP that hosts the production plug-in.
#include "HostSession.h"
#include "OperatorScript.h"
#include "ProductionLots.h"

#include <DemoPlant.h>
#include <HostDatabase.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// Serves as the default of --db, under the user's data directory, so a run without options finds
// the same database whatever the current directory is.
QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("korva/hostdb"));
}

// Where the host database is: a server location as given, a folder made
// absolute.
QString location(const QCommandLineParser &args)
{
    // The result also goes into the session table for the plug-in, so a relative folder is
    // resolved once here, against the directory the host was started in.
    const QString db = args.value(QStringLiteral("db"));
    return hostdb::isServerLocation(db) ? db : QFileInfo(db).absoluteFilePath();
}

QString stdinLine()
{
    // The stream is static because it reads ahead: a new one for a second call could miss lines
    // the first had already buffered. administer may read two passwords this way, one a line.
    static QTextStream in(stdin);
    return in.readLine();
}

// Needs a running QApplication for the dialog. An empty answer that is confirmed is returned as it
// is; cancelling is told apart by ok and throws, which main turns into exit status 1.
QString askPassword(const QString &user)
{
    bool ok = false;
    const QString password = QInputDialog::getText(nullptr, QStringLiteral("Korva"),
                                                   QStringLiteral("Senha de %1:").arg(user), QLineEdit::Password,
                                                   QString(), &ok);
    if (!ok)
        throw hostdb::HostDbError(QStringLiteral("login cancelled"));
    return password;
}

// The order of the tests is the precedence: --password-file wins over --password-stdin, and with
// neither the dialog asks.
QString readPassword(const QCommandLineParser &args, const QString &user)
{
    // A server's libpq password file (PGPASSFILE or ~/.pgpass) answers for
    // an empty password.
    if (args.isSet(QStringLiteral("password-file")))
        return {};
    return args.isSet(QStringLiteral("password-stdin")) ? stdinLine() : askPassword(user);
}

// Shows a small window with a button for each screen and runs the event loop until the last window
// closes. The buttons and the layout are children of the window, so they go with it when the
// function returns.
int runWindow(HostSession &session)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korva ERP — Produção"));
    auto *layout = new QHBoxLayout(&window);
    auto *login = new QPushButton(QStringLiteral("Impressão de Etiquetas"), &window);
    auto *parametros = new QPushButton(QStringLiteral("Parâmetros de Produção"), &window);
    layout->addWidget(login);
    layout->addWidget(parametros);
    // The session is captured by reference, which holds because the caller's session outlives this
    // window and its connections.
    QObject::connect(login, &QPushButton::clicked, &window, [&] { session.openLogin(true); });
    QObject::connect(parametros, &QPushButton::clicked, &window, [&] { session.openParameters(true); });
    window.show();
    return QApplication::exec();
}

// Opens the screen named by --open, or the button window without it, and returns the exit status.
// An unknown name throws before any screen opens.
int runScreens(const QCommandLineParser &args, HostSession &session)
{
    const QString screen = args.value(QStringLiteral("open"));
    const bool modal = !args.isSet(QStringLiteral("modeless"));
    // The buttons open their screens modally, so --modeless has no effect on this path.
    if (screen.isEmpty())
        return runWindow(session);
    if (screen == QLatin1String("login"))
        session.openLogin(modal);
    else if (screen == QLatin1String("parametros"))
        session.openParameters(modal);
    else
        throw hostdb::HostDbError(QStringLiteral("unknown screen: %1").arg(screen));
    // A modal call is taken to return once its screen has closed, so nothing is left to run; a
    // modeless screen needs the event loop started here to stay alive.
    return modal ? 0 : QApplication::exec();
}

// A script that cannot go on ends the run at once with its reason: an
// unattended run has nobody to close the screens it left open.
std::unique_ptr<OperatorScript> startScript(const QCommandLineParser &args, const ProductionLots &lots)
{
    // Null means that no script was asked for, and main tests for it before asking whether the
    // script finished.
    if (!args.isSet(QStringLiteral("script")))
        return nullptr;
    // A line that is not a step throws here, before a screen is opened. The lambda keeps a
    // reference to lots, so the caller must keep that object alive as long as the script.
    auto script = std::make_unique<OperatorScript>(OperatorScript::read(args.value(QStringLiteral("script"))),
                                                   [&lots] { return lots.count(); });
    // The handler leaves through _Exit, which skips destructors, so neither the plug-in's LibExit
    // nor the summary runs after a failed step.
    QObject::connect(script.get(), &OperatorScript::failed, [](int line, const QString &reason) {
        std::cerr << "korva-host: script line " << line << ": " << qPrintable(reason) << std::endl;
        std::_Exit(3);
    });
    // The starting count of lots is taken now, while the first tick waits for an event loop to
    // run.
    script->start();
    return script;
}

void printSummary(const QStringList &boxes)
{
    std::cout << "Boxes recorded: " << boxes.size() << std::endl;
    for (const QString &box : boxes)
        std::cout << "  " << qPrintable(box) << std::endl;
}

// The commands that prepare a database for a plant's workstations.
int administer(const QCommandLineParser &args)
{
    // Both commands may be given in one run; the schema is handled first, then the user.
    const QString where = location(args);
    // On a server these run as the location's administrator: the first
    // password read is the administrator's.
    const QString admin = hostdb::isServerLocation(where) ? QUrl(where).userName() : QString();
    const QString adminPassword = admin.isEmpty() ? QString() : readPassword(args, admin);
    if (args.isSet(QStringLiteral("create-schema"))) {
        hostdb::create(where, adminPassword);
        std::cout << "Schema ready in " << qPrintable(where) << std::endl;
    }
    if (args.isSet(QStringLiteral("add-user"))) {
        // The name is stored in capitals, so ana becomes ANA, the form in which HostSession also
        // records the user in the session table.
        const QString user = args.value(QStringLiteral("add-user")).toUpper();
        // The --password-file option answers for the administrator but not here: the new user's
        // password comes from stdin or the dialog. With --password-stdin and an administrator,
        // line one is the administrator's and line two the user's.
        const QString password = args.isSet(QStringLiteral("password-stdin")) ? stdinLine() : askPassword(user);
        // This also catches a stdin that has ended, since reading past its end gives an empty
        // string.
        if (password.isEmpty())
            throw hostdb::HostDbError(QStringLiteral("a user needs a password"));
        hostdb::createUser(where, user, password, adminPassword);
        std::cout << "User " << qPrintable(user) << " ready in " << qPrintable(where) << std::endl;
    }
    return 0;
}

// The host's options; --help and -h are among them.
void describeOptions(QCommandLineParser &args)
{
    args.setApplicationDescription(QStringLiteral("Host application of the production plug-in."));
    args.addHelpOption();
    // The default plug-in path comes from applicationDirPath, which needs an application object,
    // so this must be called after one has been built.
    args.addOptions({
        {QStringLiteral("db"),
         QStringLiteral("Host database: a folder (embedded), or a server postgresql://[admin@]host[:port]/database."),
         QStringLiteral("where"), defaultFolder()},
        {QStringLiteral("create-schema"),
         QStringLiteral("Create or upgrade the plant's schema in the database, as the server location's administrator, "
                        "then leave.")},
        {QStringLiteral("add-user"), QStringLiteral("Add (or give a new password to) a host user, then leave."),
         QStringLiteral("name")},
        {QStringLiteral("demo"), QStringLiteral("Create (or refresh) the demo plant in the database first.")},
        {QStringLiteral("user"), QStringLiteral("Host user to log in as."), QStringLiteral("name"),
         QStringLiteral("DEMO")},
        {QStringLiteral("password-stdin"), QStringLiteral("Read the password from the first line of stdin.")},
        {QStringLiteral("password-file"),
         QStringLiteral("On a server, take the password from libpq's password file (PGPASSFILE or ~/.pgpass).")},
        {QStringLiteral("demo-password"),
         QStringLiteral("Password the demo operator gets with --demo (the README names it)."),
         QStringLiteral("password"), QStringLiteral("demo")},
        {QStringLiteral("language"), QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."),
         QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("open"), QStringLiteral("Open a screen at once: login or parametros."),
         QStringLiteral("screen")},
        {QStringLiteral("modeless"), QStringLiteral("Open the screen modelessly.")},
        {QStringLiteral("plugin"), QStringLiteral("Path of the plug-in library."), QStringLiteral("path"),
         QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkorvapcp.so"))},
        {QStringLiteral("script"),
         QStringLiteral("Play an operator's steps from a file against the screens (unattended runs)."),
         QStringLiteral("file")},
        {QStringLiteral("summary"), QStringLiteral("On leaving, list the boxes recorded during the run.")},
    });
}

} // namespace

int main(int argc, char **argv)
{
    // The options are read, --help answered and a wrong option refused
    // before the window system is reached: both work without a display.
    QCommandLineParser args;
    {
        // Qt allows one application object at a time, so this one lives in a block that ends
        // before the QApplication is made. The parsed options outlive it in args.
        QCoreApplication options(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("korva-host"));
        describeOptions(args);
        args.process(options);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-host"));

    try {
        // These commands return before a session is opened, so they need neither a host login nor
        // the plug-in library.
        if (args.isSet(QStringLiteral("create-schema")) || args.isSet(QStringLiteral("add-user")))
            return administer(args);
        HostSession::Options options;
        options.folder = location(args);
        options.user = args.value(QStringLiteral("user"));
        options.language = args.value(QStringLiteral("language")).toInt();
        QString password;
        // With --demo the same password is set for the operator and used to log in, so the other
        // password options are not consulted.
        if (args.isSet(QStringLiteral("demo"))) {
            password = args.value(QStringLiteral("demo-password"));
            hostdb::createDemoPlant(options.folder, options.user, password);
            std::cout << "Demo plant ready in " << qPrintable(options.folder) << "; operator "
                      << qPrintable(options.user.toUpper()) << std::endl;
        } else {
            password = readPassword(args, options.user);
        }
        // The order of these declarations matters, because they are destroyed in reverse: the
        // script goes before the lots it counts, and the lots, which hold a copy of the
        // connection, before the session that removes it.
        HostSession session(options, password);
        session.loadPlugin(args.value(QStringLiteral("plugin")));
        const ProductionLots lots(session.database());
        // Only a run that lists its boxes reads the lots already there.
        const bool summary = args.isSet(QStringLiteral("summary"));
        // If lots 1 and 2 are there now and 3 is added during the run, the summary lists 3 alone.
        const QSet<double> lotsBefore = summary ? lots.ids() : QSet<double>();
        // Started before the screens, since a modal screen would not give control back until it
        // had closed.
        const std::unique_ptr<OperatorScript> script = startScript(args, lots);

        const int status = runScreens(args, session);
        // Every label run ends before the summary is read.
        session.unloadPlugin();
        // Printed before the script is checked, so a run whose screens closed early still lists
        // its boxes.
        if (summary)
            printSummary(lots.except(lotsBefore));
        // Closing the screens with steps left gives status 3, the same as a step that failed, so a
        // calling program can tell script trouble from the status 1 of other errors.
        if (script && !script->finished()) {
            std::cerr << "korva-host: the screens closed before the script's last step" << std::endl;
            return 3;
        }
        return status;
    } catch (const std::exception &e) {
        // Errors thrown above, such as a cancelled login or an unreadable script, end here as one
        // line on stderr; by then the session's destructor has already unloaded the plug-in.
        std::cerr << "korva-host: " << e.what() << std::endl;
        return 1;
    }
}
