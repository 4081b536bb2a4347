#pragma once

#include "cli/CommandSyntax.h"

namespace zmt::cli {

// `zmt-cli airtime --mode lora|fsk [--sf N] --size S`: prints the send time
// and the total with the module's allowance of one transmission of S bytes
// ("send_ms=1069 total_ms=2269") and returns 0. A missing, malformed or
// out-of-range value (spreading factor 7 to 12, default 7; size 0 to
// 1000000) is told on `err` and returns 1. `args` follow the command's name.
int airtime(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kAirtimeCommand;

} // namespace zmt::cli
