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
class PumpDriver : public QObject
{
    Q_OBJECT
public:
    explicit PumpDriver(Engine &engine, QObject *parent = nullptr);
    ~PumpDriver() override;

    void wake();

private:
    void runSlice();

    Engine &m_engine;
    QTimer m_timer;
    std::atomic<bool> m_wakePosted{false};
};

} // namespace zmt::engine
