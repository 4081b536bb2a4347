#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace zmt::tools {

// How many of a run's transmissions came back and the packet error rate, for
// a far station that echoes what it receives (the virtual module's does, as
// "*DR=" frames). The frames are those the console counts from the start of
// a run until the next one starts, so echoes still on their way when the
// last line was sent are counted too.
//
// The console reports its running count of received data frames through
// setDataFrameCount(); the read-out counts the increases, so a count the
// console resets meanwhile (to 0 or anything lower) loses nothing.
class ErrorRateReadout : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    quint32 sent() const { return m_sent; }
    qint64 returned() const { return m_returned; }
    // Per cent of the transmissions with no frame back, nothing before the
    // first transmission. Stray frames beyond the transmissions count as
    // no loss, never as a negative one.
    std::optional<double> packetErrorRate() const;

    // "90 / 100": frames back of transmissions sent.
    QString returnedText() const;
    // "10.0 %", or "-" before the first transmission.
    QString rateText() const;

public slots:
    // The console's total of data frames received so far.
    void setDataFrameCount(qint64 total);
    // A run of the command issue rate begins: both counts start from 0.
    void startRun();
    // The run has sent `count` transmissions.
    void setSent(quint32 count);

signals:
    void changed();

private:
    // Frames before the first run answer nothing the read-out shows.
    bool m_counting = false;
    qint64 m_lastTotal = 0;
    qint64 m_returned = 0;
    quint32 m_sent = 0;
};

} // namespace zmt::tools
