#pragma once

#include "cli/CommandSyntax.h"

namespace zmt::cli {

struct SendOptions
{
    // A serial device, or "VIRTUAL" for the built-in virtual module, as in
    // the window's port list.
    QString port;
    QStringList commands;
    // How long the module may take to answer one command.
    int timeoutMs = 3000;
};

// Exit statuses of `zmt-cli send`.
inline constexpr int kSent = 0;
inline constexpr int kPortFailed = 1;
inline constexpr int kNoAnswer = 2;
// The module answered a command with an error ("*ER=..."); the commands
// after it were still sent.
inline constexpr int kModuleError = 3;
// A command holds a character the text encoding cannot hold; nothing is sent.
inline constexpr int kUnsendable = 4;

// Opens the port the way the terminal's "COM Port" button does, runs the
// start-up exchange ("@CH", then "@MO"), sends each command as a command
// input line would, and prints every line received on `out`; the terminal's
// own messages go to `err`, and so does the list of the commands the module
// answered with an error. Text goes out and comes in as the terminal's text
// encoding (Shift_JIS: the tool reads no settings) has it. Needs a running
// QCoreApplication.
int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err);

// `zmt-cli send (--port DEVICE | --sim) [--timeout MS] CMD...`: the options
// read into SendOptions, then sendCommands().
int send(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kSendCommand;

} // namespace zmt::cli
