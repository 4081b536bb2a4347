#pragma once

#include "cli/CommandLine.h"

namespace zmt::cli {

// The options of the commands that talk to a module: which port, and how
// long an answer may take.
inline constexpr std::string_view kPortName = "port";
inline constexpr std::string_view kSimName = "sim";
inline constexpr std::string_view kTimeoutName = "timeout";
inline constexpr OptionSyntax kPortOption{
    kPortName, "device", "The serial device, or VIRTUAL for the built-in virtual module."};
inline constexpr OptionSyntax kSimOption{kSimName, {}, "The built-in virtual module."};
inline constexpr OptionSyntax kTimeoutOption{
    kTimeoutName, "ms", "How long the module may take to answer one command.", "3000"};

// The port that --port or --sim names, or empty with the problem in `error`.
QString portOf(const CommandLine &line, QString &error);

// --timeout in milliseconds, or 0 with the problem in `error`.
int timeoutOf(const CommandLine &line, QString &error);

} // namespace zmt::cli
