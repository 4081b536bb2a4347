#include "transport/ModemLineWaiter.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/ioctl.h>

namespace zmt::transport {
namespace {

using namespace std::chrono_literals;

// A signal nothing else in the terminal uses. Its handler does nothing: the
// signal is there to end the blocking wait with EINTR, which is why the
// handler is installed without SA_RESTART.
int wakeSignal()
{
    static const int signal = [] {
        const int number = SIGRTMIN + 5;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
        return number;
    }();
    return signal;
}

} // namespace

ModemLineWaiter::ModemLineWaiter(Wait wait, Notify notify)
    : m_wait(std::move(wait)), m_notify(std::move(notify))
{
    wakeSignal();
    m_thread = std::thread([this] { run(); });
}

// A signal that comes just before the thread enters the wait is lost, so it
// is sent again until the thread has ended.
ModemLineWaiter::~ModemLineWaiter()
{
    m_stopping = true;
    while (!m_ended) {
        ::pthread_kill(m_thread.native_handle(), wakeSignal());
        std::this_thread::sleep_for(1ms);
    }
    m_thread.join();
}

ModemLineWaiter::Wait ModemLineWaiter::waitForLineChange(int descriptor)
{
    return [descriptor] {
        return ::ioctl(descriptor, TIOCMIWAIT, TIOCM_DSR | TIOCM_CTS) == 0 ? 0 : errno;
    };
}

void ModemLineWaiter::run()
{
    while (!m_stopping) {
        const int code = m_wait();
        if (m_stopping)
            break;
        if (code == 0) {
            m_notify(Outcome::Changed);
        } else if (code != EINTR) {
            m_notify(Outcome::Ended);
            break;
        }
    }
    m_ended = true;
}

} // namespace zmt::transport
