/*
 * Builds the text from the system locale's short date and its long time format, taken without the
 * zone.
 */
#include "airmonitor/StampTime.h"

#include <QLocale>

namespace zmt::airmonitor {

QString stampTime(const QDateTime &moment)
{
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // "HH:mm:ss t" becomes "HH:mm:ss " here; trimmed() below then drops the blank that is left.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), timeFormat.trimmed());
}

} // namespace zmt::airmonitor
