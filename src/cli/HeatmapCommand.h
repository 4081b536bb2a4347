#pragma once

#include <QStringList>
#include <QTextStream>
#include <memory>

class QCoreApplication;

namespace zmt::cli {

// `zmt-cli heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf`: the survey log drawn
// as a waterfall. Exit status 0, or 1 for wrong arguments, a log that is
// missing, empty or malformed, or an output that cannot be written; the
// reason goes to `err`.
int drawHeatmap(const QStringList &args, QTextStream &err);

// Drawing needs the Gui module's application; a file needs no screen, so
// the offscreen platform serves unless one is named.
std::unique_ptr<QCoreApplication> makeDrawingApplication(int &argc, char **argv);

} // namespace zmt::cli
