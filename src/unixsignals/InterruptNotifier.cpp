/*
 * Carries a signal's number from the handler to the event loop through a pipe. The constructor
 * opens the pipe, publishes its write end and then installs the handlers; a socket notifier wakes
 * readPipe(), which emits the first number. Destruction undoes this in reverse, handlers first.
 */
#include "unixsignals/InterruptNotifier.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zmt::unixsignals {
namespace {

constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};

// The handler can reach no object: the notifier's pipe end is the one thing
// it needs to know.
std::atomic<int> writeEnd{-1};

// Only what is safe in a signal handler: one write, errno kept for the code
// the signal interrupted.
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
    Q_ASSERT(writeEnd.load() < 0);
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and readPipe() stops once
    // the pipe is empty.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Published before any handler is installed, so that a signal arriving at once finds the pipe.
    writeEnd.store(m_pipe[1]);
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptNotifier::readPipe);

    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // If the second handler fails, the first is put back, so the two are set together or not
        // at all. errno is kept across that for isActive()'s callers.
        if (::sigaction(kSignals[i], &action, &m_previous[i]) != 0) {
            const int saved = errno;
            for (std::size_t j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &m_previous[j], nullptr);
            errno = saved;
            return;
        }
    }
    m_handlersSet = true;
}

InterruptNotifier::~InterruptNotifier()
{
    // With the old handlers back first, no later signal writes to a descriptor about to be closed.
    restoreHandlers();
    writeEnd.store(-1);
    for (const int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

const char *InterruptNotifier::nameOf(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

void InterruptNotifier::restoreHandlers()
{
    if (!std::exchange(m_handlersSet, false))
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
}

void InterruptNotifier::readPipe()
{
    unsigned char byte = 0;
    int first = 0;
    // Empties the pipe so the notifier does not fire again for old bytes; of several numbers the
    // first counts.
    while (::read(m_pipe[0], &byte, 1) == 1) {
        if (first == 0)
            first = byte;
    }
    if (first == 0 || m_received != 0)
        return;
    m_received = first;
    emit interrupted(first);
}

} // namespace zmt::unixsignals
