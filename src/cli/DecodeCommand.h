#pragma once

#include "cli/CommandSyntax.h"

#include <QIODevice>

namespace zmt::cli {

// Runs raw bytes received from a module through the terminal's ring, pump,
// parser and dispatch in command mode and prints one line per dispatched
// response ("15 CH 27"), or "recover" where the parser recovered from an
// error. Returns the process exit status.
int decodeStream(QIODevice &input, QTextStream &output);

// `zmt-cli decode [FILE]`: decodeStream() of the file, or of standard input.
int decode(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kDecodeCommand;

} // namespace zmt::cli
