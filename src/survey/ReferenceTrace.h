#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zmt::core {
class CHPlan;
}

namespace zmt::survey {

// A saved frequency-domain measurement laid over the live chart: the levels
// ("Value") of a graph data file over its scanned channels.
struct ReferenceTrace
{
    QString path;
    int first = 0;
    QList<qint32> levels;
    // What the loader left unread, for the console.
    QStringList notices;

    int last() const { return first + int(levels.size()) - 1; }
};

// Reads the .AMF file with the graph data loader and takes it as a reference
// for the live scan when it was saved from the selected model over the same
// start and end channels as the scan's selectors. Returns nothing, with a
// message for the user in *error, for a file the loader refuses, a
// time-domain file, another model or another range.
std::optional<ReferenceTrace> loadReferenceTrace(const QString &path, const core::CHPlan &plan,
                                                 int startChannel, int endChannel,
                                                 QString *error = nullptr);

} // namespace zmt::survey
