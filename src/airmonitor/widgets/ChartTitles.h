#pragma once

#include <QString>
#include <QStringList>

namespace zmt::airmonitor {

// The three title lines of the charts, as the window starts with them.
QStringList initialTitle();
// As a chart reset for a model leaves them.
QStringList resetTitle();
// Line 1 and 2 as "Log" stamps them.
QString stampedTitleLine1(const QString &model, const QString &fileName, const QString &dateTime);
QString stampedTitleLine2(const QString &memo);
// Line 1 after a graph file was read ("Filename:" where "Log" writes
// "File name:").
QString loadedTitleLine1(const QString &model, const QString &fileName, const QString &dateTime);
// Line 3 after a time file was read: its channel, no level.
QString loadedTimeReadout(const QString &channel, const QString &frequency);
// Line 3 after a click on a bar of the frequency chart.
QString frequencyReadout(int channel, const QString &frequency, const QString &level);
// Line 3 after a click on a sample, and after a change of the measuring
// channel (which writes two blanks before the level).
QString timeReadout(const QString &channel, const QString &frequency, const QString &level);
QString channelChangeReadout(const QString &channel, const QString &frequency,
                             const QString &level);

} // namespace zmt::airmonitor
