#pragma once

#include <QStringList>
#include <QTextStream>
#include <span>
#include <string_view>

namespace zmt::cli {

// One option of a command. Its parser, its --help, the manual page (made
// from --help-all) and the shell completion (which reads --help-all too) all
// come from this declaration.
struct OptionSyntax
{
    // Without the dashes.
    std::string_view name;
    // Empty for a switch. The completion reads it: "device" offers serial
    // devices, a name that ends in "file" offers files, "a|b" offers a and b.
    std::string_view valueName;
    std::string_view description;
    // What an option that is not given stands for; shown in the help.
    std::string_view defaultValue = {};
};

struct CommandSyntax
{
    std::string_view name;
    // What follows the command's name in its usage line.
    std::string_view synopsis;
    // Paragraphs separated by blank lines; the help wraps them.
    std::string_view description;
    std::span<const OptionSyntax> options;
    // How many arguments that are not options the command takes at most;
    // -1 for any number.
    int maxArguments = 0;
};

// The command's entry point: the arguments that follow its name, standard
// output and standard error; returns the exit status.
using CommandRun = int (*)(const QStringList &args, QTextStream &out, QTextStream &err);

struct Command
{
    const CommandSyntax &syntax;
    CommandRun run;
};

} // namespace zmt::cli
