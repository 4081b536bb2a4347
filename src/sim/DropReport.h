#pragma once

#include <QObject>
#include <QTimer>

namespace zmt::sim {

// Counts the bytes a server drops for a client that does not read them and
// reports them: at once when dropping starts, then at most once a second
// while it goes on, so a flood costs a line a second, not a line a write.
class DropReport : public QObject
{
    Q_OBJECT

public:
    explicit DropReport(QObject *parent = nullptr);

    void note(qint64 bytes);
    // Reports what is still unreported, as a server that closes must.
    void flush();
    // Bytes dropped, in all.
    qint64 total() const { return m_total; }

signals:
    // Bytes dropped since the last report.
    void reported(qint64 bytes);

private:
    void report();

    QTimer m_pause;
    qint64 m_total = 0;
    qint64 m_unreported = 0;
};

} // namespace zmt::sim
