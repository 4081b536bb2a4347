#pragma once

#include "engine/Engine.h"

#include <QObject>
#include <QTimer>
#include <atomic>

namespace zmt::engine {

// Runs the engine's idle pump from the event loop: pass after pass while
// there is work, yielding to the event loop between slices so the window stays
// responsive, and not at all once the pump reports it is done, so an idle
// terminal costs no processor time. Anything that gives the pump work wakes
// it, from any thread.
//
// Traffic nobody asked for (the module's reports, received data) arriving
// while the engine is at rest is taken a frame's worth at a time: after a
// slice that parsed some, the next characters wait for kArrivalBatchMs on
// the engine's clock rather than waking the pump each, since what they
// change shows at the display's next frame anyway. The first characters
// after a quiet spell, and every answer to a command, wake it at once, so
// no exchange waits.
class PumpDriver : public QObject
{
    Q_OBJECT
public:
    explicit PumpDriver(Engine &engine, QObject *parent = nullptr);
    ~PumpDriver() override;

    // One display frame.
    static constexpr int kArrivalBatchMs = 40;

    void wake();

private:
    void runSlice();
    void batchArrivals(bool parsed);
    void endArrivalBatch();

    Engine &m_engine;
    QTimer m_timer;
    Deferral m_arrivalBatch;
    std::atomic<bool> m_wakePosted{false};
};

} // namespace zmt::engine
