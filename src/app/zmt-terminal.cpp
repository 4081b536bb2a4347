#include "core/AppPaths.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalStartup.h"
#include "ui/QtUserDialogs.h"

#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    zmt::shell::TerminalApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zmt-terminal"));
    QApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Evaluation and test terminal for ZMT radio modem modules."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Use the settings file <path>."),
                                      QStringLiteral("path"));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Use port <name> for this run (VIRTUAL: the built-in virtual module)."),
        QStringLiteral("name"));
    parser.addOption(settings);
    parser.addOption(port);
    parser.process(app);

    const zmt::core::AppPaths paths =
        zmt::core::resolveAppPaths(QApplication::applicationFilePath(), parser.value(settings));
    zmt::ui::QtUserDialogs dialogs;
    app.setDialogs(&dialogs);
    zmt::shell::TerminalStartup startup(paths, dialogs, parser.value(port));
    startup.show();
    return QApplication::exec();
}
