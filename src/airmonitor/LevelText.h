#pragma once

#include <QString>

namespace zmt::airmonitor {

// A level as the read-outs write it: decimal, up to four fraction digits,
// no trailing zeros (-95 gives "-95", -95.5 gives "-95.5").
QString levelText(double level);

} // namespace zmt::airmonitor
