#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace zmt::transport {

// Waits for a serial port's modem lines to change, on a thread of its own,
// so that an open port costs nothing while its lines stay as they are. The
// wait is the driver's (TIOCMIWAIT, see waitForLineChange()); it blocks in
// the kernel, so the destructor interrupts it with a signal aimed at that
// thread alone and returns once the thread has ended.
class ModemLineWaiter
{
public:
    enum class Outcome {
        // A line changed: read them again.
        Changed,
        // The wait failed, and the waiter has ended: the driver cannot wait
        // for its lines, or the device has hung up.
        Ended,
    };

    // Blocks until a line changes; returns 0, or the error (EINTR when
    // interrupted).
    using Wait = std::function<int()>;
    // Called on the waiter's thread.
    using Notify = std::function<void(Outcome)>;

    ModemLineWaiter(Wait wait, Notify notify);
    ~ModemLineWaiter();
    ModemLineWaiter(const ModemLineWaiter &) = delete;
    ModemLineWaiter &operator=(const ModemLineWaiter &) = delete;

    // The wait on the port's DSR and CTS lines.
    static Wait waitForLineChange(int descriptor);

private:
    void run();

    Wait m_wait;
    Notify m_notify;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

} // namespace zmt::transport
