#pragma once

#include <QDateTime>
#include <QList>
#include <QtGlobal>

namespace zmt::survey {

// One completed sweep of the frequency scan: when it ended and the level of
// every channel of its range, first to first + levels.size() - 1.
struct Sweep
{
    QDateTime time;
    int first = 0;
    QList<qint32> levels;

    int last() const { return first + int(levels.size()) - 1; }
    bool covers(int channel) const { return channel >= first && channel <= last(); }
    // For a channel the sweep covers.
    qint32 level(int channel) const { return levels[channel - first]; }
};

} // namespace zmt::survey
