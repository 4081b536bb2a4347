#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace zmt::engine {

// Carries what the port's events do to the user interface (echo, indicators,
// messages) over to the user-interface thread, in the order of the events.
// The pump drains it before it parses, so a response is always echoed
// before anything its handler writes.
class PortInbox
{
public:
    using Task = std::function<void()>;

    // Any thread. Returns true when the inbox was empty before, i.e. when
    // the consumer needs waking.
    bool post(Task task);
    // User-interface thread.
    void drain();
    bool hasPending() const { return m_pending.load(std::memory_order_acquire); }

private:
    std::mutex m_mutex;
    std::deque<Task> m_tasks;
    std::atomic<bool> m_pending{false};
};

} // namespace zmt::engine
