#pragma once

#include "console/CommandIssue.h"
#include "console/DataFrameCounter.h"
#include "console/InputLines.h"
#include "console/MonitorLog.h"
#include "console/PortTest.h"

namespace zmt::console {

// The console's models for one terminal: the input lines, the command
// panel's commands, the port I/O test, the data-frame count, and the monitor
// log, which the engine writes to in place of the monitor it passes
// everything on to. Text meets bytes in the terminal's encoding.
class Console
{
public:
    Console(engine::FeatureLink &link, engine::MonitorSink &monitor,
            const core::EncodingRule &encoding)
        : m_lines(link, encoding), m_commands(link, m_lines), m_portTest(link), m_frames(link),
          m_log(monitor, encoding)
    {}
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    InputLines &lines() { return m_lines; }
    CommandIssue &commands() { return m_commands; }
    PortTest &portTest() { return m_portTest; }
    DataFrameCounter &frames() { return m_frames; }
    MonitorLog &log() { return m_log; }

private:
    InputLines m_lines;
    CommandIssue m_commands;
    PortTest m_portTest;
    DataFrameCounter m_frames;
    MonitorLog m_log;
};

} // namespace zmt::console
