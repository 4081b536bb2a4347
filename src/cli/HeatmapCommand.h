#pragma once

#include "cli/CommandSyntax.h"

namespace zmt::cli {

// `zmt-cli heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf`: the survey log drawn
// as a waterfall. Exit status 0, or 1 for wrong arguments, a log that is
// missing, empty or malformed, or an output that cannot be written; the
// reason goes to `err`. Needs a QGuiApplication.
int heatmap(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kHeatmapCommand;

} // namespace zmt::cli
