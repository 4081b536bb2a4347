#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace zmt::cli {

// Turns SIGINT and SIGTERM into a signal of the event loop, so a measurement
// that runs until it is interrupted can stop and finish its files. The
// handler only writes the signal's number into a pipe; the event loop reads
// it. The first interruption puts the previous handlers back, so a second
// one ends the program the usual way. One at a time; the previous handlers
// return when it goes.
class InterruptNotifier final : public QObject
{
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject *parent = nullptr);
    ~InterruptNotifier() override;

    // The signal that came, 0 while none did.
    int received() const { return m_received; }

signals:
    void interrupted(int signalNumber);

private:
    void readPipe();
    void restoreHandlers();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousInt
    {
    };
    struct sigaction m_previousTerm
    {
    };
    bool m_handlersSet = false;
    int m_received = 0;
};

} // namespace zmt::cli
