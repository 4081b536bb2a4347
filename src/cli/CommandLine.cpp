/*
 * Parses the options of one command and lays out the help texts, all from the same CommandSyntax
 * tables. A CommandLine declares the table's options to Qt's parser, and parse() then either
 * returns an exit status or lets the command go on and read its values. The help is put together
 * as plain strings: wrapped() breaks the lines and indents them, and the option lists, usage lines
 * and descriptions are built on it.
 */
#include "cli/CommandLine.h"

#include <QRegularExpression>

namespace zmt::cli {
namespace {

constexpr qsizetype kWidth = 79;
// Where an option's description starts, from the option's own indent.
constexpr qsizetype kDescriptionColumn = 24;

QString text(std::string_view view)
{
    // A string view need not end in a null character, so the length is given.
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// The words of `paragraph` as lines of at most kWidth characters, each
// indented by `indent` blanks.
QString wrapped(const QString &paragraph, qsizetype indent)
{
    QString lines;
    QString line;
    for (const QString &word : paragraph.simplified().split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. With an indent of 26 and 47 characters in the line,
        // a word of 5 still fits (26 + 47 + 1 + 5 = 79) and one of 6 starts a new line. A word
        // wider than the whole line is not cut: the test for an empty line lets it stand alone.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            lines += QString(indent, u' ') + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines += QString(indent, u' ') + line + u'\n';
    return lines;
}

// Blank-line separated paragraphs, each wrapped.
QString paragraphs(std::string_view description, qsizetype indent)
{
    QStringList parts;
    for (const QString &part : text(description).split(QStringLiteral("\n\n")))
        parts += wrapped(part, indent);
    // Each wrapped part already ends in a line break, so the one added between two parts makes the
    // blank line.
    return parts.join(u'\n');
}

QString optionLabel(const OptionSyntax &option)
{
    QString label = QStringLiteral("--") + text(option.name);
    if (!option.valueName.empty())
        label += QStringLiteral(" <") + text(option.valueName) + u'>';
    return label;
}

// "  --port <device>   Serial device", the description wrapped beside the
// label, or below it when the label is too wide.
QString optionLine(const QString &label, const QString &description, qsizetype indent)
{
    const QString start = QString(indent, u' ') + label;
    const QString body = wrapped(description, indent + kDescriptionColumn);
    // At least two blanks must remain between label and description. With an indent of 2 the
    // description starts after 26 characters, so a label of 22 fits beside it (24 + 2 = 26) and
    // one of 23 has the description put below.
    if (start.size() + 2 > indent + kDescriptionColumn)
        return start + u'\n' + body;
    // The body comes with its first line already indented to the description's column; those
    // blanks are cut off and the padded label takes their place.
    return start.leftJustified(indent + kDescriptionColumn) + body.mid(indent + kDescriptionColumn);
}

// The command's options; its own help adds -h, --help.
QString optionList(const CommandSyntax &syntax, qsizetype indent, bool withHelp)
{
    QString list;
    for (const OptionSyntax &option : syntax.options) {
        QString description = text(option.description);
        if (!option.defaultValue.empty())
            description += QStringLiteral(" Default: ") + text(option.defaultValue) + u'.';
        list += optionLine(optionLabel(option), description, indent);
    }
    if (withHelp)
        list +=
            optionLine(QStringLiteral("-h, --help"), QStringLiteral("Displays this help."), indent);
    return list;
}

// "zmt-cli NAME SYNOPSIS", the synopsis wrapped below its start; an option
// stays on one line with its value.
QString usageLine(const CommandSyntax &syntax, const QString &lead)
{
    // Stands in for the blank between an option and its value while the text is wrapped. It does
    // not count as white space, so wrapped() sees one word, and it is one character wide, so the
    // widths still hold when it is turned back.
    constexpr QChar kJoin = u'\x1f';
    // The character after the blank must not be "-", "[" or "(", so a switch followed by another
    // option is not joined to it. In "--mode lora|fsk [--sf N] --size S" the three options are
    // each tied to their value.
    static const QRegularExpression optionAndValue(QStringLiteral("(--[a-z-]+) ([^-\\[(])"));
    const QString start = lead + QStringLiteral("zmt-cli ") + text(syntax.name) + u' ';
    QString synopsis = text(syntax.synopsis);
    synopsis.replace(optionAndValue, QStringLiteral("\\1") + kJoin + QStringLiteral("\\2"));
    // Wrapped with the start's width as the indent, so later lines align below the synopsis; the
    // first line's blanks are then dropped for the start itself. "Usage: zmt-cli airtime " gives
    // an indent of 23.
    const QString body = wrapped(synopsis, start.size()).replace(kJoin, u' ');
    return start + body.mid(start.size());
}

} // namespace

CommandLine::CommandLine(const CommandSyntax &syntax) : m_syntax(syntax)
{
    for (const OptionSyntax &option : syntax.options) {
        // An empty value name declares a switch; any other makes the option expect a value.
        QCommandLineOption declared(text(option.name), text(option.description),
                                    text(option.valueName), text(option.defaultValue));
        m_parser.addOption(declared);
    }
    // Help is not in the syntax tables, which is why optionList() has to add its line separately.
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Displays this help.")));
}

std::optional<int> CommandLine::parse(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // Qt's parser takes the first entry for the program's name and skips it, so the command's name
    // is put in front. parse() is used because process() would print its own message and end the
    // program on an error.
    if (!m_parser.parse(QStringList{text(m_syntax.name)} + args)) {
        const QStringList unknown = m_parser.unknownOptionNames();
        return fail(err, unknown.isEmpty()
                             ? m_parser.errorText()
                             : QStringLiteral("unknown option '%1'").arg(unknown.first()));
    }
    // Looked at after the errors, so a wrong option is reported even beside --help, but before the
    // argument count, so surplus arguments do not keep the help from showing.
    if (m_parser.isSet(QStringLiteral("help"))) {
        out << commandHelp(m_syntax);
        out.flush();
        return 0;
    }
    const QStringList given = arguments();
    // A negative maximum means no limit. With a maximum of 1 and three arguments, given[1], the
    // second, is the first one too many and is the one named.
    if (m_syntax.maxArguments >= 0 && given.size() > m_syntax.maxArguments)
        return fail(err,
                    QStringLiteral("unexpected argument '%1'").arg(given[m_syntax.maxArguments]));
    return std::nullopt;
}

bool CommandLine::isSet(std::string_view option) const
{
    return m_parser.isSet(text(option));
}

QString CommandLine::value(std::string_view option) const
{
    return m_parser.value(text(option));
}

// Returns the status as well as writing the message, so that a caller can report and leave in one
// statement.
int CommandLine::fail(QTextStream &err, const QString &problem) const
{
    err << "zmt-cli " << text(m_syntax.name) << ": " << problem << Qt::endl;
    return kUsageError;
}

QString commandHelp(const CommandSyntax &syntax)
{
    return usageLine(syntax, QStringLiteral("Usage: ")) + paragraphs(syntax.description, 0) +
           QStringLiteral("\nOptions:\n") + optionList(syntax, 2, true);
}

QString toolHelp(std::span<const Command> commands, bool everyOption)
{
    QString help = QStringLiteral("Usage: zmt-cli COMMAND [OPTION]... [ARGUMENT]...\n") +
                   paragraphs("Command-line window into the ZMT terminal's engine: talk to a "
                              "module, measure with the Air Monitor's code, decode captures, "
                              "convert and draw measurement files.",
                              0) +
                   QStringLiteral("\nOptions:\n");
    help += optionLine(QStringLiteral("-h, --help"),
                       QStringLiteral("Displays this help; after a command, that command's."), 2);
    help += optionLine(QStringLiteral("--help-all"),
                       QStringLiteral("Displays this help with every command's options."), 2);
    help += optionLine(QStringLiteral("-v, --version"),
                       QStringLiteral("Displays version information."), 2);
    help += QStringLiteral("\nCommands:\n");
    for (const Command &command : commands) {
        help += usageLine(command.syntax, QStringLiteral("  ")) +
                paragraphs(command.syntax.description, 6);
        // The list leaves out -h, --help, since the general options above already describe it for
        // all commands.
        if (everyOption && !command.syntax.options.empty())
            help += u'\n' + optionList(command.syntax, 6, false);
        help += u'\n';
    }
    return help + QStringLiteral("\"zmt-cli COMMAND --help\" shows the options of one command.\n");
}

} // namespace zmt::cli
