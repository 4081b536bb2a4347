#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace zmt::engine {

// A task armed on a clock, until it has run: dropping it (destroying,
// cancelling or assigning over it) drops the task, also from inside another
// task of the same clock. It may outlive its clock.
class Deferral
{
public:
    using Task = std::function<void()>;

    Deferral() = default;
    Deferral(Deferral &&other) noexcept = default;
    Deferral &operator=(Deferral &&other) noexcept;
    Deferral(const Deferral &) = delete;
    Deferral &operator=(const Deferral &) = delete;
    ~Deferral() { cancel(); }

    void cancel();
    // Armed, and neither run nor cancelled.
    bool isPending() const { return m_task && *m_task; }

private:
    friend class PendingTasks;
    friend class FrameBeat;
    explicit Deferral(std::shared_ptr<Task> task) : m_task(std::move(task)) {}

    std::shared_ptr<Task> m_task;
};

// Where the terminal's waits take their time from: a wait is a task armed
// here, run from the event loop once its time has passed, so nothing waits
// inside a slot and no slot runs inside a wait. The window and the command
// line run on `EventLoopClock`; tests advance a clock of their own.
class Clock
{
public:
    using Task = Deferral::Task;

    virtual ~Clock() = default;
    // Runs `task` once, no sooner than `milliseconds` from now, unless the
    // deferral goes first. Tasks due at the same time run in the order they
    // were armed.
    [[nodiscard]] virtual Deferral after(int milliseconds, Task task) = 0;
    // Milliseconds on the clock's own time line, the one after() counts on.
    virtual qint64 now() const = 0;
};

// For an engine that runs without an event loop (the fuzzers, the
// benchmarks): no time passes, every wait is over as it starts.
class NullClock final : public Clock
{
public:
    Deferral after(int, Task task) override
    {
        task();
        return {};
    }
    qint64 now() const override { return 0; }
};

} // namespace zmt::engine
