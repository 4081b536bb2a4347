/*
 * Keeps each direction of the line as a queue of bytes stamped with the time they are across, and
 * one kernel timer set for the earliest stamp. write() stamps and queues a command; when the timer
 * fires, run() hands due commands to the module, whose output onModuleOutput() stamps into the
 * other queue, and then moves due answer bytes to the read buffer. The stamps set the pace, not
 * the wake-ups, so a late timer does not slow the line.
 */
#include "PacedLine.h"

#include "transport/PortParameters.h"

#include <algorithm>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr qint64 kNsPerSecond = 1'000'000'000;

zmt::sim::VirtualModuleConfig answeringAtOnce(zmt::sim::VirtualModuleConfig config)
{
    // The line below does the pacing.
    config.answerLatencyMs = 0;
    config.linePacing = false;
    return config;
}

} // namespace

PacedLine::PacedLine(zmt::sim::VirtualModuleConfig config, std::shared_ptr<LineTally> tally)
    : m_module(new zmt::sim::VirtualModule(answeringAtOnce(config), this)),
      m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      m_due(new QSocketNotifier(m_timer, QSocketNotifier::Read, this)), m_tally(std::move(tally))
{
    // A timerfd stays readable until its expirations are read or it is set again, so the count is
    // read although nothing uses it.
    connect(m_due, &QSocketNotifier::activated, this, [this] {
        quint64 expirations = 0;
        (void)::read(m_timer, &expirations, sizeof expirations);
        run();
    });
    connect(m_module, &zmt::sim::VirtualModule::transmit, this, &PacedLine::onModuleOutput);
}

PacedLine::~PacedLine()
{
    // Deleted by hand because a child would go only after this body, when the descriptor it
    // watches is already closed.
    delete m_due;
    ::close(m_timer);
}

qint64 PacedLine::now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return qint64(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

qint64 PacedLine::lineNs(qsizetype bytes)
{
    return qint64(double(bytes) * kBitsPerByte / kBitsPerSecond * 1e9);
}

zmt::transport::PortOpenResult PacedLine::open(const zmt::transport::PortParameters &)
{
    m_toModule.clear();
    m_toHost.clear();
    m_received.clear();
    m_arrivedNs.clear();
    m_open = true;
    m_module->setDtr(zmt::transport::kDtrOnOpen);
    return {};
}

void PacedLine::close()
{
    // DTR falls before the queues are emptied, so output the module gives on that is dropped too;
    // arm() then finds nothing and stops the timer. Bytes already received stay readable until the
    // next open().
    m_open = false;
    m_module->setDtr(false);
    m_toModule.clear();
    m_toHost.clear();
    arm();
}

bool PacedLine::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    const qint64 at = now();
    // Only bytes younger than the pause count: for a command at 100 ms, one that arrived at 96 ms
    // does and one at 94 ms does not.
    const qint64 pauseBegan = at - qint64(kPauseMs) * 1'000'000;
    m_tally->overlapped(
        std::count_if(m_arrivedNs.begin(), m_arrivedNs.end(),
                      [pauseBegan](qint64 arrived) { return arrived > pauseBegan; }));
    m_arrivedNs.clear();
    // A command queues behind the one still crossing: six bytes take 3.125 ms, so written at 10 ms
    // on a line busy until 12 ms they are due at 15.125 ms.
    m_inboundFreeNs = std::max(at, m_inboundFreeNs) + lineNs(bytes.size());
    m_toModule.push_back({bytes.toByteArray(), m_inboundFreeNs});
    m_tally->written(bytes.size());
    arm();
    return true;
}

qint64 PacedLine::bytesToWrite() const
{
    // A command counts in full until its last byte is out.
    qint64 waiting = 0;
    for (const OnLine &command : m_toModule)
        waiting += command.bytes.size();
    return waiting;
}

QByteArray PacedLine::read(qint64 maxSize)
{
    const QByteArray chunk = m_received.left(maxSize);
    m_received.remove(0, chunk.size());
    return chunk;
}

void PacedLine::clear(zmt::transport::PortBuffers buffers)
{
    if (int(buffers) & int(zmt::transport::PortBuffers::Output))
        m_toModule.clear();
    if (int(buffers) & int(zmt::transport::PortBuffers::Input))
        m_received.clear();
}

// An answer to a command starts on the line when the command's last byte
// arrived, however late the timer noticed it.
void PacedLine::onModuleOutput(const QByteArray &bytes)
{
    const qint64 from = m_moduleTimeNs >= 0 ? m_moduleTimeNs : now();
    for (char byte : bytes) {
        m_outboundFreeNs = std::max(from, m_outboundFreeNs) + lineNs(1);
        m_toHost.push_back({QByteArray(1, byte), m_outboundFreeNs});
    }
    arm();
}

void PacedLine::run()
{
    const qint64 at = now();
    while (!m_toModule.empty() && m_toModule.front().dueNs <= at) {
        const OnLine command = std::move(m_toModule.front());
        m_toModule.pop_front();
        // Set only around receive(), so that output emitted inside the call is timed from the
        // command's arrival and any other output from now().
        m_moduleTimeNs = command.dueNs;
        m_module->receive(command.bytes);
        m_moduleTimeNs = -1;
        emit bytesWritten(command.bytes.size());
    }
    bool arrived = false;
    // Runs second to catch answers already due: for a command due at 10 ms but noticed at 11 ms,
    // the first answer byte (10.52 ms) goes now, the second (11.04 ms) waits.
    while (!m_toHost.empty() && m_toHost.front().dueNs <= at) {
        m_received += m_toHost.front().bytes;
        m_tally->received(m_toHost.front().bytes.size());
        m_arrivedNs.push_back(m_toHost.front().dueNs);
        m_toHost.pop_front();
        arrived = true;
    }
    if (arrived && m_open)
        emit readyRead();
    arm();
}

// For the earliest byte due; a time already past expires at once, all
// zeros stop the timer.
void PacedLine::arm()
{
    qint64 next = 0;
    if (!m_toModule.empty())
        next = m_toModule.front().dueNs;
    // Zero means nothing is queued toward the module, so it must not win the minimum.
    if (!m_toHost.empty())
        next = next == 0 ? m_toHost.front().dueNs : std::min(next, m_toHost.front().dueNs);
    itimerspec setting{};
    setting.it_value.tv_sec = time_t(next / kNsPerSecond);
    setting.it_value.tv_nsec = long(next % kNsPerSecond);
    timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}
