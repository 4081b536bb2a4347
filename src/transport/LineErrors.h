#pragma once

#include <QStringList>

namespace zmt::transport {

// Line error flags a port device reports, combined in one int. The order of
// the values is the order their messages are shown in.
enum LineError : int {
    FramingError = 1 << 0,
    ParityError = 1 << 1,
    OverrunError = 1 << 2,
    BreakCondition = 1 << 3,
    IoError = 1 << 4,
    UnsupportedMode = 1 << 5,
    InputOverflow = 1 << 6,
    OutputFull = 1 << 7,
};

// The driver's running counts of the line's error conditions.
struct InterruptCounts
{
    int frame = 0;
    int parity = 0;
    int overrun = 0;
    int brk = 0;
    int bufferOverrun = 0;

    bool operator==(const InterruptCounts &) const = default;
};

// The flags of the conditions counted since `before`.
int lineErrorsBetween(const InterruptCounts &before, const InterruptCounts &after);

// The monitor lines for the flags present, in the order above, each ending
// in CR LF.
QStringList lineErrorTexts(int flags);

} // namespace zmt::transport
