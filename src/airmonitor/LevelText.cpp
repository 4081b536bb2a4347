/*
 * Writes a level with four decimals and trims the end.
 */
#include "airmonitor/LevelText.h"

namespace zmt::airmonitor {

QString levelText(double level)
{
    QString text = QString::number(level, 'f', 4);
    // The decimal point stops this loop, so -100 keeps its own zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A value such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace zmt::airmonitor
