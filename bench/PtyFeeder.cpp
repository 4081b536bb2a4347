#include "PtyFeeder.h"

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// What a module says during a scan with the console open: channel and level
// answers, and now and then its mode.
QByteArray answerCycle()
{
    QByteArray cycle;
    for (int ch = 0; ch < 117; ++ch) {
        cycle += "*CH=" + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0') + "\r\n";
        cycle += "*RA=-" + QByteArray::number(60 + (ch * 7) % 60) + "dBm\r\n";
        if (ch % 16 == 0)
            cycle += "*MO=03\r\n";
    }
    return cycle;
}

} // namespace

PtyFeeder::PtyFeeder() : m_cycle(answerCycle())
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        qFatal("no pseudo-terminal");
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    // Held open so the queue the terminal has not read can be measured.
    m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

PtyFeeder::~PtyFeeder()
{
    ::close(m_slave);
    ::close(m_master);
}

void PtyFeeder::start(double rate, double seconds)
{
    m_thread = std::thread([this, rate, seconds] {
        ::pthread_setname_np(::pthread_self(), qPrintable(kFeederThread));
        m_result = run(rate, seconds);
    });
}

PtyFeeder::Result PtyFeeder::finish()
{
    m_thread.join();
    return m_result;
}

qint64 PtyFeeder::unread() const
{
    int waiting = 0;
    return ::ioctl(m_slave, FIONREAD, &waiting) == 0 ? waiting : 0;
}

PtyFeeder::Result PtyFeeder::run(double rate, double seconds)
{
    Result result;
    const Clock::time_point start = Clock::now();
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (Clock::time_point next = start + kTick; next <= start + length; next += kTick) {
        std::this_thread::sleep_until(next);
        drainInput();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        result.due = qint64(rate * std::min(elapsed.count(), seconds));
        if (result.written < result.due)
            ++result.chunks;
        while (result.written < result.due) {
            const qint64 offset = m_offset % m_cycle.size();
            const qint64 chunk = std::min(result.due - result.written, m_cycle.size() - offset);
            const ssize_t n = ::write(m_master, m_cycle.constData() + offset, size_t(chunk));
            if (n > 0) {
                result.written += n;
                m_offset += n;
            } else if (!waitForRoom(next + kTick)) {
                break;
            }
        }
        result.mostWaiting = std::max(result.mostWaiting, result.due - result.written + unread());
    }
    result.unread = unread();
    return result;
}

// The pseudo-terminal holds some ten kilobytes: writing only what fits at
// each tick would measure that, not the terminal. So the rest goes as the
// terminal makes room, until the next tick.
bool PtyFeeder::waitForRoom(Clock::time_point until) const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0)
        return false;
    pollfd room{m_master, POLLOUT, 0};
    return ::poll(&room, 1, int(left.count())) > 0;
}

void PtyFeeder::drainInput()
{
    char buffer[4096];
    while (::read(m_master, buffer, sizeof buffer) > 0) {
    }
}
