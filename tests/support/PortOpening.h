#pragma once

#include "core/Terminal.h"

#include <QTest>
#include <optional>

namespace zmt::testing {

// Opens the terminal's port and runs the event loop until the opening is
// over; nothing when it did not end in time.
inline std::optional<core::Terminal::OpenResult> openPortAndWait(core::Terminal &terminal,
                                                                 const QString &portName)
{
    std::optional<core::Terminal::OpenResult> result;
    QObject receiver;
    QObject::connect(&terminal, &core::Terminal::openingEnded, &receiver,
                     [&result](core::Terminal::OpenResult ended) { result = ended; });
    transport::PortParameters parameters;
    parameters.portName = portName;
    terminal.openPort(parameters);
    if (!QTest::qWaitFor([&result] { return result.has_value(); }))
        return std::nullopt;
    return result;
}

} // namespace zmt::testing
