#pragma once

#include <QtGlobal>
#include <atomic>

// What crossed the line while a scan ran: the bytes to the module and back,
// the commands written, and the bytes from the module that cost no time
// because they crossed while the terminal paused before its next command.
// Counted on the port's thread as they cross, read on the window's.
class LineTally
{
public:
    struct Count
    {
        qint64 toModule = 0;
        qint64 toHost = 0;
        qint64 commands = 0;
        qint64 overlapped = 0;
    };

    void written(qint64 bytes)
    {
        m_toModule += bytes;
        ++m_commands;
    }
    void received(qint64 bytes) { m_toHost += bytes; }
    void overlapped(qint64 bytes) { m_overlapped += bytes; }

    Count read() const { return {m_toModule, m_toHost, m_commands, m_overlapped}; }
    void reset()
    {
        m_toModule = 0;
        m_toHost = 0;
        m_commands = 0;
        m_overlapped = 0;
    }

private:
    std::atomic<qint64> m_toModule{0};
    std::atomic<qint64> m_toHost{0};
    std::atomic<qint64> m_commands{0};
    std::atomic<qint64> m_overlapped{0};
};
