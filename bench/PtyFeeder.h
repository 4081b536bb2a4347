#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <thread>

// The feeder plays the module: its thread is not the terminal's.
inline const QString kFeederThread = QStringLiteral("module feeder");

// The module's end of a pseudo-terminal: writes module answers at a rate,
// takes whatever the terminal writes, and tells how far behind the
// terminal's reading is.
class PtyFeeder
{
public:
    // The feeder writes what is due every tick, as a port driver hands on
    // what arrived.
    static constexpr std::chrono::milliseconds kTick{10};

    struct Result
    {
        qint64 due = 0;
        qint64 written = 0;
        // Written but not yet read by the terminal.
        qint64 unread = 0;
        // The most that waited at any tick, unwritten or unread.
        qint64 mostWaiting = 0;
        // The ticks at which something was written: the chunks the
        // terminal's port saw arrive, at most.
        qint64 chunks = 0;

        double lagSeconds(double rate) const { return double(due - written + unread) / rate; }
        qint64 delivered() const { return written - unread; }
    };

    PtyFeeder();
    ~PtyFeeder();
    PtyFeeder(const PtyFeeder &) = delete;
    PtyFeeder &operator=(const PtyFeeder &) = delete;

    // The terminal's end.
    QString path() const { return m_path; }

    // Feeds for `seconds` at `rate` bytes a second on a thread of its own;
    // the caller runs the event loop meanwhile and then calls finish().
    void start(double rate, double seconds);
    Result finish();

    qint64 unread() const;

private:
    using Clock = std::chrono::steady_clock;

    Result run(double rate, double seconds);
    bool waitForRoom(Clock::time_point until) const;
    void drainInput();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    const QByteArray m_cycle;
    qint64 m_offset = 0;
    std::thread m_thread;
    Result m_result;
};
