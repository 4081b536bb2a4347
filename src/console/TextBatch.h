#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace zmt::console {

// Collects text written in many small pieces and hands it on in few large
// ones: a text widget that takes one insert per received chunk cannot keep up
// with a full-rate burst. Text is handed on a short delay after the first
// piece arrived, or on flush(), or at once when kFlushSize characters wait.
//
// An insert costs the widget time in proportion to the length of the line it
// lands in, and a data-mode stream may be one line hundreds of thousands of
// characters long. So after a costly hand-on the delay grows with its cost and
// the size no longer hands on early: the sink takes a bounded share of the
// time and the window stays responsive.
class TextBatch : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kFlushSize = 4096;
    static constexpr int kFlushDelayMs = 20;
    static constexpr int kMaxFlushDelayMs = 1000;
    // The delay is at least this many times the sink's last run.
    static constexpr int kDelayPerCost = 4;

    using Sink = std::function<void(const QString &)>;
    // A monotonic time in milliseconds.
    using Clock = std::function<qint64()>;

    explicit TextBatch(Sink sink, QObject *parent = nullptr, Clock clock = {});

    void append(const QString &text);
    void flush();
    int delayMs() const { return m_timer.interval(); }

private:
    Sink m_sink;
    Clock m_clock;
    QString m_pending;
    QTimer m_timer;
};

} // namespace zmt::console
