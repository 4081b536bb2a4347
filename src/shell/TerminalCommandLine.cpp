/*
 * Declares the program's options once and lets them be read twice: by answerWithoutDisplay before
 * an application object exists, and by process() once it does. The first reading ends the program
 * for help and version and otherwise returns empty, leaving mistakes to the second. The option
 * values count for the run after process().
 */
#include "shell/TerminalCommandLine.h"

#include <QCoreApplication>

namespace zmt::shell {

// The initialisers use m_parser, so it must stay the first member. addHelpOption() registers
// help-all itself; m_helpAll just carries the name for isSet().
TerminalCommandLine::TerminalCommandLine()
    : m_help(m_parser.addHelpOption()), m_helpAll(QStringLiteral("help-all")),
      m_version(m_parser.addVersionOption()),
      m_settings(QStringLiteral("settings"), QStringLiteral("Use the settings file <path>."),
                 QStringLiteral("path")),
      m_port(QStringLiteral("port"),
             QStringLiteral("Use port <name> for this run (VIRTUAL: the built-in virtual module)."),
             QStringLiteral("name")),
      m_log(QStringLiteral("log"),
            QStringLiteral("Append everything the main monitor shows to <file>, each line with "
                           "its time."),
            QStringLiteral("file"))
{
    // Qt prints the description as it stands: the line breaks keep it within
    // 80 columns.
    m_parser.setApplicationDescription(
        QStringLiteral("Evaluation and test terminal for ZMT radio modem modules: pick the model "
                       "of the\nmodule, open its serial port (or the built-in virtual module, "
                       "port VIRTUAL),\nsend the module's ASCII commands, watch the traffic, run "
                       "port and error-rate\ntests and survey the radio environment with the Air "
                       "Monitor."));
    m_parser.addOptions({m_settings, m_port, m_log});
}

std::optional<int> TerminalCommandLine::answerWithoutDisplay(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    // parse() reports a mistake by its result, where process() would end the program.
    if (!m_parser.parse(arguments))
        return std::nullopt;
    const bool help = m_parser.isSet(m_help) || m_parser.isSet(m_helpAll);
    if (!help && !m_parser.isSet(m_version))
        return std::nullopt;
    // Help and version need an application object, not a window system.
    QCoreApplication core(argc, argv);
    // showHelp() and showVersion() end the process, so no return follows them. Help wins when both
    // are asked for.
    if (help)
        m_parser.showHelp(0);
    m_parser.showVersion();
}

std::optional<QString> TerminalCommandLine::logPath() const
{
    // Keeps an absent option apart from one given with an empty value, which value() alone cannot
    // do.
    if (!m_parser.isSet(m_log))
        return std::nullopt;
    return m_parser.value(m_log);
}

} // namespace zmt::shell
