#pragma once

#include <QCommandLineParser>
#include <optional>

namespace zmt::shell {

// zmt-terminal's options, declared once for both looks at the command line:
// the one before the window system starts, which answers help and version
// without a display, and the run's.
class TerminalCommandLine
{
public:
    TerminalCommandLine();

    // Before any application object: arguments that ask for help or the
    // version are answered on standard output and give the exit status 0.
    // Empty for anything else, also for arguments that cannot be read
    // without the window system (its own options, such as -platform, are
    // known only once it has started): process() tells about those.
    std::optional<int> answerWithoutDisplay(int argc, char *argv[]);

    // The run's reading, once the application exists; help, version and
    // mistakes end the program here, as QCommandLineParser::process does.
    void process(const QCoreApplication &app) { m_parser.process(app); }

    QString settingsPath() const { return m_parser.value(m_settings); }
    QString port() const { return m_parser.value(m_port); }
    std::optional<QString> logPath() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_helpAll;
    QCommandLineOption m_version;
    QCommandLineOption m_settings;
    QCommandLineOption m_port;
    QCommandLineOption m_log;
};

} // namespace zmt::shell
