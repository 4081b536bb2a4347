/*
 * Turns a change in the driver's counters into LineError flags, and flags into message lines for
 * display.
 */
#include "transport/LineErrors.h"

#include <array>
#include <utility>

namespace zmt::transport {

// A condition is flagged once however far its counter moved, and any difference counts, so a
// counter that wrapped round is noticed too. I/O, unsupported mode and output full have no counter
// and never come from here.
int lineErrorsBetween(const InterruptCounts &before, const InterruptCounts &after)
{
    int flags = 0;
    if (after.frame != before.frame)
        flags |= FramingError;
    if (after.parity != before.parity)
        flags |= ParityError;
    if (after.overrun != before.overrun)
        flags |= OverrunError;
    if (after.brk != before.brk)
        flags |= BreakCondition;
    if (after.bufferOverrun != before.bufferOverrun)
        flags |= InputOverflow;
    return flags;
}

QStringList lineErrorTexts(int flags)
{
    // The order of this table, not the bit values, decides the order of the messages.
    static const std::array<std::pair<LineError, const char *>, 8> kTexts{{
        {FramingError, "Framing error occured."},
        {ParityError, "Paity error occured."},
        {OverrunError, "Overrun error occured."},
        {BreakCondition, "The hardware detected a break condition."},
        {IoError, "I/O error occured."},
        {UnsupportedMode, "The requested mode is not supported."},
        {InputOverflow, "An input buffer overflow has occured."},
        {OutputFull, "The output buffer is full."},
    }};
    QStringList texts;
    // Flags 5 give the framing line and then the overrun line; 0 gives an empty list, and bits not
    // in the table are passed over.
    for (const auto &[flag, text] : kTexts) {
        if (flags & flag)
            texts.append(QLatin1String(text) + QStringLiteral("\r\n"));
    }
    return texts;
}

} // namespace zmt::transport
