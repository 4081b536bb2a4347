#pragma once

#include <QIODevice>
#include <QTextStream>

namespace zmt::cli {

// Runs raw bytes received from a module through the terminal's ring, pump,
// parser and dispatch in command mode and prints one line per dispatched
// response ("15 CH 27"), or "recover" where the parser recovered from an
// error. Returns the process exit status.
int decodeStream(QIODevice &input, QTextStream &output);

} // namespace zmt::cli
