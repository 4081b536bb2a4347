#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <map>
#include <utility>

namespace zmt::sim {

// Delivers the module's output in order at its due time, optionally paced at
// the line's 19200 bit/s. Its clock is either the wall clock (a QTimer wakes
// it) or a manual one that only advance() moves. Output due now is delivered
// before schedule() returns, so with no delay and no pacing the answers come
// out synchronously.
class OutputScheduler : public QObject
{
    Q_OBJECT

public:
    OutputScheduler(bool manualClock, bool linePacing, QObject *parent = nullptr);

    void schedule(qint64 delayUs, const QByteArray &bytes);
    // Moves the manual clock on; the wall clock ignores it.
    void advance(qint64 us);
    // Drops everything not yet delivered.
    void clear();

    qint64 nowUs() const;
    bool isIdle() const;

signals:
    void output(const QByteArray &bytes);

private:
    void pump();
    void arm();
    qint64 lineByteDoneUs(qint64 byteIndex) const;

    bool m_manualClock;
    bool m_linePacing;
    qint64 m_manualUs = 0;
    QElapsedTimer m_wall;
    // A child, so it follows the module to the thread the module is moved to.
    QTimer m_timer{this};
    std::map<std::pair<qint64, quint64>, QByteArray> m_pending;
    quint64 m_sequence = 0;
    // Bytes on the paced line: those not yet sent, and when the line started
    // sending the current run of bytes.
    QByteArray m_line;
    qint64 m_lineStartUs = 0;
    qint64 m_lineSent = 0;
    qint64 m_lineFreeUs = 0;
    bool m_pumping = false;
};

} // namespace zmt::sim
