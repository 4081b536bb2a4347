#pragma once

#include <QStringList>
#include <QTextStream>

namespace zmt::cli {

// `zmt-cli heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf`: the survey log drawn
// as a waterfall. Exit status 0, or 1 for wrong arguments, a log that is
// missing, empty or malformed, or an output that cannot be written; the
// reason goes to `err`.
int drawHeatmap(const QStringList &args, QTextStream &err);

} // namespace zmt::cli
