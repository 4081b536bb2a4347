#pragma once

#include "survey/SurveyLogFormat.h"

#include <QList>
#include <limits>
#include <optional>

namespace zmt::survey {

// A survey log as read back: its channels and its sweeps in file order.
struct SurveyLog
{
    // The level of a channel the sweep did not measure.
    static constexpr qint16 kMissing = std::numeric_limits<qint16>::min();

    struct Row
    {
        QDateTime time;
        // One per column, in dBm, or kMissing.
        QList<qint16> levels;
    };

    QList<SurveyColumn> columns;
    QList<Row> rows;
    // The number of the last line when it had no line end (the log was
    // copied while a scan still wrote it): left out, not among the rows. 0
    // when the log ends on a whole line.
    qint64 cutLine = 0;
};

// Reads and checks a whole survey log: a header of "timestamp" and at least
// one channel column, channels 0 to 127 ascending, and at least one row;
// every row with a field per column, an ISO 8601 time and whole levels of
// -256 to 0 dBm or empty fields, and no NUL byte anywhere. Blank lines are
// passed over; a field may stand in double quotes, as spreadsheets write
// it; a last row without its line end is left out (SurveyLog::cutLine).
// Returns nothing, with the file and what is wrong where in *error, for a
// log that fails any of it.
std::optional<SurveyLog> readSurveyLog(const QString &path, QString *error = nullptr);

} // namespace zmt::survey
