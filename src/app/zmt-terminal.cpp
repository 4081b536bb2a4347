#include "core/AppPaths.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalStartup.h"
#include "ui/QtUserDialogs.h"

#include <QCommandLineParser>
#include <cstdio>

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
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("Append everything the main monitor shows to <file>, each line with its "
                       "time."),
        QStringLiteral("file"));
    parser.addOption(settings);
    parser.addOption(port);
    parser.addOption(log);
    parser.process(app);

    const zmt::core::AppPaths paths =
        zmt::core::resolveAppPaths(QApplication::applicationFilePath(), parser.value(settings));
    zmt::ui::QtUserDialogs dialogs;
    app.setDialogs(&dialogs);
    zmt::shell::TerminalStartup startup(paths, dialogs, parser.value(port));
    // The monitor that tells it stays hidden until a model's port is open.
    if (const QString reason = startup.settings().readOnlyReason(); !reason.isEmpty())
        std::fprintf(stderr, "zmt-terminal: %s.\n", qPrintable(reason));
    if (parser.isSet(log)) {
        if (const QString failure = startup.startMonitorLog(parser.value(log)); !failure.isEmpty())
            std::fprintf(stderr, "zmt-terminal: %s\n", qPrintable(failure));
    }
    startup.show();
    return QApplication::exec();
}
