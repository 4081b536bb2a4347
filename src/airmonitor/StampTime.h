#pragma once

#include <QDateTime>
#include <QString>

namespace zmt::airmonitor {

// The Date/Time field's text for a moment: the system's short date, a blank
// and its long time (without the zone Qt appends to it).
QString stampTime(const QDateTime &moment);

} // namespace zmt::airmonitor
