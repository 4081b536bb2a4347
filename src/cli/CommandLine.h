#pragma once

#include "cli/CommandSyntax.h"

#include <QCommandLineParser>
#include <optional>

namespace zmt::cli {

// The exit status of a command given wrong arguments.
inline constexpr int kUsageError = 1;

// A command's arguments read against the options its CommandSyntax declares,
// -h and --help added.
class CommandLine
{
public:
    explicit CommandLine(const CommandSyntax &syntax);

    // Reads what follows the command's name. Empty: run the command. Else
    // the command is done with that exit status: 0 once its help is on `out`,
    // kUsageError once the mistake is told on `err`, naming the command.
    std::optional<int> parse(const QStringList &args, QTextStream &out, QTextStream &err);

    bool isSet(std::string_view option) const;
    // What was given, or the declared default.
    QString value(std::string_view option) const;
    QStringList arguments() const { return m_parser.positionalArguments(); }

    // Tells `problem` on `err` as "zmt-cli NAME: problem"; returns kUsageError.
    int fail(QTextStream &err, const QString &problem) const;

private:
    const CommandSyntax &m_syntax;
    QCommandLineParser m_parser;
};

// `zmt-cli NAME --help`: the usage line, the description and the options.
QString commandHelp(const CommandSyntax &syntax);

// `zmt-cli --help`: the usage, the tool's own options and each command's
// synopsis and description; with `everyOption` (--help-all) each command's
// options as well.
QString toolHelp(std::span<const Command> commands, bool everyOption);

} // namespace zmt::cli
