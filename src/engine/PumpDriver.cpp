#include "engine/PumpDriver.h"

namespace zmt::engine {
namespace {

// Enough passes to take a full ring in one slice at line rate, few enough to
// keep every slice far below a frame.
constexpr int kPassesPerSlice = 2048;

} // namespace

PumpDriver::PumpDriver(Engine &engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PumpDriver::runSlice);
    m_engine.setWakeHook([this] { wake(); });
    m_engine.setResumeHook([this] { resume(); });
    wake();
}

PumpDriver::~PumpDriver()
{
    m_engine.setWakeHook({});
    m_engine.setResumeHook({});
    m_engine.endArrivalBatch();
}

void PumpDriver::wake()
{
    if (m_wakePosted.exchange(true))
        return;
    // The first slice runs as the wake arrives; a busy pump goes on from
    // the timer, between the other events.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wakePosted = false;
            if (!m_timer.isActive())
                runSlice();
        },
        Qt::QueuedConnection);
}

// The clock's task runs from the event loop, so the write the wait paced
// goes out from here rather than after one more turn of the loop: a scan
// pays that turn on every command. A clock with no time to pass ends the
// wait inside the pass that began it, which must finish first.
void PumpDriver::resume()
{
    if (m_engine.pump().isRunning())
        wake();
    else if (!m_timer.isActive())
        runSlice();
}

void PumpDriver::runSlice()
{
    if (m_engine.pump().isRunning()) {
        // A message box inside a pass brought us here: show what the port
        // reported, but leave the parsing to the pass that runs, and do not
        // spin.
        m_engine.inbox().drain();
        m_timer.stop();
        return;
    }
    const bool parsing = !m_engine.ring().isEmpty();
    for (int i = 0; i < kPassesPerSlice; ++i) {
        m_engine.pumpPass();
        // The end of the pump's wait wakes it again.
        if (m_engine.isIdle() || m_engine.isPaused()) {
            m_timer.stop();
            batchArrivals(parsing);
            return;
        }
    }
    m_timer.start();
}

// A slice that leaves the engine expecting an answer ends the batch at once:
// the answer must not wait for a frame.
void PumpDriver::batchArrivals(bool parsed)
{
    if (!m_engine.isAtRest()) {
        m_arrivalBatch.cancel();
        m_engine.endArrivalBatch();
        return;
    }
    if (!parsed || m_arrivalBatch.isPending())
        return;
    m_engine.startArrivalBatch();
    FrameBeat &frames = m_engine.frames();
    m_arrivalBatch = frames.byLatest(FrameBeat::Phase::Intake, frames.frameTime() + kArrivalBatchMs,
                                     [this] { takeArrivals(); });
}

// In the frame, ahead of what shows it: the slice runs here rather than
// from a wake, so the frame shows what it took in.
void PumpDriver::takeArrivals()
{
    if (m_engine.endArrivalBatch() && !m_timer.isActive())
        runSlice();
}

} // namespace zmt::engine
