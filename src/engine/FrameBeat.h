#pragma once

#include "engine/Clock.h"

#include <memory>
#include <vector>

namespace zmt::engine {

// The display's frames, one beat for everything that shows the module's
// traffic: the pump taking in what arrived unasked, the window's paced
// displays and the monitor's text. Frames fall on the multiples of kFrameMs
// of the engine's clock, so that whatever several of them want shown at one
// moment is done in one wake of the user-interface thread, which then paints
// at once. In a frame, what takes the traffic in (Phase::Intake) runs before
// what shows it (Phase::Show), so a frame shows what it took in. The beat
// arms its clock only while a task waits for a frame: a terminal with nothing
// to show wakes no one.
//
// A task waits for the first frame at or after the time it names, but a frame
// that comes within half a frame early still counts: a frame that ran a
// moment late must not push every later one back by a whole frame.
class FrameBeat
{
public:
    using Task = Clock::Task;

    // 25 frames a second.
    static constexpr int kFrameMs = 40;
    // Four frames: how far apart a value that keeps changing shows. Nobody
    // reads a number that changes 25 times a second, and each showing costs
    // the window a repaint.
    static constexpr int kStreamMs = 160;

    enum class Phase { Intake, Show };

    explicit FrameBeat(Clock &clock);
    FrameBeat(const FrameBeat &) = delete;
    FrameBeat &operator=(const FrameBeat &) = delete;

    // A task waiting for a frame moves to the new clock's frames.
    void setClock(Clock &clock);

    // Runs `task` in the first frame no sooner than `time` (milliseconds on
    // the clock, see frameTime()), in its phase: a Show task armed while a
    // frame takes its traffic in runs in that frame, any other task armed
    // in a frame runs in a later one.
    [[nodiscard]] Deferral at(Phase phase, qint64 time, Task task);
    // As at(), but any earlier frame that runs for another task takes this
    // one along: the pump's intake, which a frame that paints anyway may as
    // well do, and which must wait no longer than `time`.
    [[nodiscard]] Deferral byLatest(Phase phase, qint64 time, Task task);
    // The time of the frame running, or the clock's time between frames: the
    // time a paced display shows at.
    qint64 frameTime() const;
    // The clock's time.
    qint64 now() const { return m_clock->now(); }
    // The frame running (or the time between frames) counts as no sooner
    // than `time`, with the half frame's leeway of at().
    bool hasReached(qint64 time) const { return frameTime() >= time - kFrameMs / 2; }

private:
    struct Waiting
    {
        qint64 frame;
        Phase phase;
        bool rides;
        // Armed in the frame running, or before it.
        quint64 armed;
        std::shared_ptr<Task> task;
    };

    Deferral add(Phase phase, qint64 time, bool rides, Task task);
    qint64 frameFor(Phase phase, qint64 time) const;
    void runFrame();
    bool runNext(Phase phase, qint64 frame, quint64 armedBefore);
    void arm();

    Clock *m_clock;
    std::vector<Waiting> m_waiting;
    Deferral m_next;
    qint64 m_armedFrame = -1;
    // The frame running and its phase; -1 between frames.
    qint64 m_running = -1;
    Phase m_phase = Phase::Intake;
    quint64 m_armings = 0;
};

} // namespace zmt::engine
