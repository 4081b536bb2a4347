#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The survey log: a CSV file of one row per completed sweep. The header is
// "timestamp", then one column per channel named "ch<channel>_<MHz>MHz"
// ("ch12_433.2250MHz"; "ch12" when the plan gives no frequency). A row is
// the ISO 8601 time the sweep ended, with milliseconds and the offset from
// UTC, then the level of each column's channel in whole dBm, or an empty
// field for a channel that sweep did not measure. Lines end in LF.

namespace zmt::survey {

struct SurveyColumn
{
    int channel = 0;
    // As the plan stores it ("433.2250"); may be empty.
    QString frequency;

    bool operator==(const SurveyColumn &) const = default;
};

QString surveyColumnName(const SurveyColumn &column);
QString surveyTimestamp(const QDateTime &time);

} // namespace zmt::survey
