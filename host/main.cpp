// korva-host: the stand-in for the ERP that hosts the production plug-in.
#include "HostSession.h"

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
#include <QWidget>

#include <iostream>

namespace {

QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("korva/hostdb"));
}

QString readPassword(const QCommandLineParser &args, const QString &user)
{
    if (args.isSet(QStringLiteral("password-stdin"))) {
        QTextStream in(stdin);
        return in.readLine();
    }
    bool ok = false;
    const QString password = QInputDialog::getText(nullptr, QStringLiteral("Korva"),
                                                   QStringLiteral("Senha de %1:").arg(user), QLineEdit::Password,
                                                   QString(), &ok);
    if (!ok)
        throw hostdb::HostDbError(QStringLiteral("login cancelled"));
    return password;
}

int runWindow(HostSession &session)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korva ERP — Produção"));
    auto *layout = new QHBoxLayout(&window);
    auto *login = new QPushButton(QStringLiteral("Impressão de Etiquetas"), &window);
    auto *parametros = new QPushButton(QStringLiteral("Parâmetros de Produção"), &window);
    layout->addWidget(login);
    layout->addWidget(parametros);
    QObject::connect(login, &QPushButton::clicked, &window, [&] { session.openLogin(true); });
    QObject::connect(parametros, &QPushButton::clicked, &window, [&] { session.openParameters(true); });
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-host"));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Host application of the production plug-in."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("db"), QStringLiteral("Host database folder."), QStringLiteral("path"), defaultFolder()},
        {QStringLiteral("demo"), QStringLiteral("Create (or refresh) the demo plant in the database first.")},
        {QStringLiteral("user"), QStringLiteral("Host user to log in as."), QStringLiteral("name"),
         QStringLiteral("DEMO")},
        {QStringLiteral("password-stdin"), QStringLiteral("Read the password from the first line of stdin.")},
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
    });
    args.process(app);

    try {
        HostSession::Options options;
        options.folder = QFileInfo(args.value(QStringLiteral("db"))).absoluteFilePath();
        options.user = args.value(QStringLiteral("user"));
        options.language = args.value(QStringLiteral("language")).toInt();
        QString password;
        if (args.isSet(QStringLiteral("demo"))) {
            password = args.value(QStringLiteral("demo-password"));
            hostdb::createDemoPlant(options.folder, options.user, password);
            std::cout << "Demo plant ready in " << qPrintable(options.folder) << "; operator "
                      << qPrintable(options.user.toUpper()) << std::endl;
        } else {
            password = readPassword(args, options.user);
        }
        HostSession session(options, password);
        session.loadPlugin(args.value(QStringLiteral("plugin")));

        const QString screen = args.value(QStringLiteral("open"));
        const bool modal = !args.isSet(QStringLiteral("modeless"));
        if (screen.isEmpty())
            return runWindow(session);
        if (screen == QLatin1String("login"))
            session.openLogin(modal);
        else if (screen == QLatin1String("parametros"))
            session.openParameters(modal);
        else
            throw hostdb::HostDbError(QStringLiteral("unknown screen: %1").arg(screen));
        return modal ? 0 : QApplication::exec();
    } catch (const hostdb::HostDbError &e) {
        std::cerr << "korva-host: " << qPrintable(e.message()) << std::endl;
        return 1;
    }
}
