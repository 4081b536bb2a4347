#include "core/AppPaths.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalCommandLine.h"
#include "shell/TerminalStartup.h"
#include "ui/QtUserDialogs.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // The program's name on its command line (help, version); once the
    // settings are read, their title names the application. The desktop
    // pairs the program's windows with its desktop entry.
    QCoreApplication::setApplicationName(QStringLiteral("zmt-terminal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZMT_APP_ID));
    zmt::shell::TerminalCommandLine commandLine;
    if (const std::optional<int> status = commandLine.answerWithoutDisplay(argc, argv))
        return *status;

    zmt::shell::TerminalApplication app(argc, argv);
    commandLine.process(app);

    const zmt::core::AppPaths paths =
        zmt::core::resolveAppPaths(QApplication::applicationFilePath(), commandLine.settingsPath());
    zmt::ui::QtUserDialogs dialogs;
    app.setDialogs(&dialogs);
    zmt::shell::TerminalStartup startup(paths, dialogs, commandLine.port());
    // The monitor that tells it stays hidden until a model's port is open.
    if (const QString reason = startup.settings().readOnlyReason(); !reason.isEmpty())
        std::fprintf(stderr, "zmt-terminal: %s.\n", qPrintable(reason));
    if (const std::optional<QString> log = commandLine.logPath()) {
        if (const QString failure = startup.startMonitorLog(*log); !failure.isEmpty())
            std::fprintf(stderr, "zmt-terminal: %s\n", qPrintable(failure));
    }
    startup.show();
    return QApplication::exec();
}
