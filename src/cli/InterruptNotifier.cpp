/*
 * Carries a signal from its handler to the event loop through a pipe: onSignal() writes the
 * number, readPipe() reads it, restores the old handlers and emits interrupted(). The handler
 * finds the pipe through a file-wide descriptor, so one instance can serve at a time.
 */
#include "cli/InterruptNotifier.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zmt::cli {
namespace {

std::atomic<int> writeEnd{-1};

// Only what is safe in a signal handler: one write, errno kept.
void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = saved;
}

} // namespace

InterruptNotifier::InterruptNotifier(QObject *parent) : QObject(parent)
{
    // Non-blocking on both ends: a full pipe cannot hang the handler, and readPipe() can drain
    // until nothing is left.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, so the first signal already finds the pipe.
    writeEnd.store(m_pipe[1]);
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptNotifier::readPipe);

    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, &m_previousInt) != 0)
        return;
    if (::sigaction(SIGTERM, &action, &m_previousTerm) != 0) {
        ::sigaction(SIGINT, &m_previousInt, nullptr);
        return;
    }
    m_handlersSet = true;
}

InterruptNotifier::~InterruptNotifier()
{
    // Handlers go first, then the descriptor, so no new signal is sent to a closed pipe.
    restoreHandlers();
    writeEnd.store(-1);
    for (const int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

void InterruptNotifier::restoreHandlers()
{
    // The exchange makes a second call, from the destructor after readPipe(), do nothing.
    if (!std::exchange(m_handlersSet, false))
        return;
    ::sigaction(SIGINT, &m_previousInt, nullptr);
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
}

void InterruptNotifier::readPipe()
{
    unsigned char byte = 0;
    int last = 0;
    while (::read(m_pipe[0], &byte, 1) == 1)
        last = byte;
    if (last == 0 || m_received != 0)
        return;
    m_received = last;
    restoreHandlers();
    emit interrupted(last);
}

} // namespace zmt::cli
