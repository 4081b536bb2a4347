#include "engine/FrameBeat.h"

#include <algorithm>
#include <utility>

namespace zmt::engine {
namespace {

qint64 framesDown(qint64 time)
{
    return time >= 0 ? time / FrameBeat::kFrameMs
                     : -((-time + FrameBeat::kFrameMs - 1) / FrameBeat::kFrameMs);
}

} // namespace

FrameBeat::FrameBeat(Clock &clock) : m_clock(&clock) {}

void FrameBeat::setClock(Clock &clock)
{
    if (m_clock == &clock)
        return;
    m_clock = &clock;
    m_next.cancel();
    m_armedFrame = -1;
    arm();
}

Deferral FrameBeat::at(Phase phase, qint64 time, Task task)
{
    return add(phase, time, false, std::move(task));
}

Deferral FrameBeat::byLatest(Phase phase, qint64 time, Task task)
{
    return add(phase, time, true, std::move(task));
}

qint64 FrameBeat::frameTime() const
{
    return m_running >= 0 ? m_running * kFrameMs : now();
}

Deferral FrameBeat::add(Phase phase, qint64 time, bool rides, Task task)
{
    auto shared = std::make_shared<Task>(std::move(task));
    m_waiting.push_back({frameFor(phase, time), phase, rides, m_armings++, shared});
    arm();
    return Deferral(std::move(shared));
}

// Half a frame early still counts (see the class comment). A frame that has
// begun takes only Show tasks armed while it takes its traffic in.
qint64 FrameBeat::frameFor(Phase phase, qint64 time) const
{
    const qint64 asked = framesDown(time - kFrameMs / 2 + kFrameMs - 1);
    qint64 earliest = framesDown(now()) + 1;
    if (m_running >= 0)
        earliest = phase == Phase::Show && m_phase == Phase::Intake ? m_running : m_running + 1;
    return std::max(asked, earliest);
}

// Tasks that ride along run only if they were armed before the frame began:
// the intake that arms the next batch must not take it in the same frame.
void FrameBeat::runFrame()
{
    m_armedFrame = -1;
    const qint64 frame = std::max(framesDown(now()), qint64(0));
    const quint64 armedBefore = m_armings;
    m_running = frame;
    for (const Phase phase : {Phase::Intake, Phase::Show}) {
        m_phase = phase;
        while (runNext(phase, frame, armedBefore)) {
        }
    }
    m_running = -1;
    arm();
}

bool FrameBeat::runNext(Phase phase, qint64 frame, quint64 armedBefore)
{
    std::erase_if(m_waiting, [](const Waiting &w) { return !*w.task; });
    const auto due = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting &w) {
        return w.phase == phase && (w.frame <= frame || (w.rides && w.armed < armedBefore));
    });
    if (due == m_waiting.end())
        return false;
    const std::shared_ptr<Task> shared = due->task;
    m_waiting.erase(due);
    // Emptied before it runs, so its deferral no longer counts as pending.
    const Task task = std::exchange(*shared, nullptr);
    task();
    return true;
}

void FrameBeat::arm()
{
    if (m_running >= 0)
        return;
    std::erase_if(m_waiting, [](const Waiting &w) { return !*w.task; });
    if (m_waiting.empty()) {
        m_next.cancel();
        m_armedFrame = -1;
        return;
    }
    const qint64 frame =
        std::min_element(m_waiting.begin(), m_waiting.end(),
                         [](const Waiting &a, const Waiting &b) { return a.frame < b.frame; })
            ->frame;
    if (frame == m_armedFrame && m_next.isPending())
        return;
    m_armedFrame = frame;
    m_next =
        m_clock->after(int(std::max<qint64>(frame * kFrameMs - now(), 0)), [this] { runFrame(); });
}

} // namespace zmt::engine
