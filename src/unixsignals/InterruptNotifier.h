#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace zmt::unixsignals {

// Turns SIGINT and SIGTERM into a signal of the event loop, so a program that
// runs until it is told to stop can finish its output and its files first.
// The handler only writes the signal's number into a pipe, errno kept; the
// event loop reads it. The first signal is reported; later ones change
// nothing, because the handlers stay until the notifier goes: a second
// signal while the program finishes (GNU timeout sends two, to the program
// and to its process group) must not end it with its output half written.
// The previous handlers return when the notifier goes. One at a time.
class InterruptNotifier final : public QObject
{
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject *parent = nullptr);
    ~InterruptNotifier() override;

    // False when the pipe or the handlers could not be set up (errno says
    // why): the signals then end the program as they would without it.
    bool isActive() const { return m_handlersSet; }
    // The first signal that came, 0 while none did.
    int received() const { return m_received; }

    // "SIGINT" or "SIGTERM", for messages.
    static const char *nameOf(int signalNumber);

signals:
    void interrupted(int signalNumber);

private:
    void readPipe();
    void restoreHandlers();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    std::array<struct sigaction, 2> m_previous{};
    bool m_handlersSet = false;
    int m_received = 0;
};

} // namespace zmt::unixsignals
