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
// while the engine is at rest is taken in on the display's frames (the
// engine's FrameBeat), in the same wake that shows it: after a slice that
// parsed some, the next characters wait for the next frame that runs, and
// for kArrivalBatchMs at most, rather than waking the pump each. That is the
// pace at which a value that keeps changing shows anyway, so a stream is
// taken in just as often as it is painted. The first characters after a
// quiet spell, and every answer to a command, wake it at once, so no
// exchange waits; a ring half full wakes it too.
class PumpDriver : public QObject
{
    Q_OBJECT
public:
    explicit PumpDriver(Engine &engine, QObject *parent = nullptr);
    ~PumpDriver() override;

    static constexpr int kArrivalBatchMs = FrameBeat::kStreamMs;

    void wake();

private:
    void resume();
    void runSlice();
    void batchArrivals(bool parsed);
    void takeArrivals();

    Engine &m_engine;
    QTimer m_timer;
    Deferral m_arrivalBatch;
    std::atomic<bool> m_wakePosted{false};
};

} // namespace zmt::engine
