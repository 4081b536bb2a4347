#include "console/TextBatch.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

namespace zmt::console {

namespace {

TextBatch::Clock steadyClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}

} // namespace

TextBatch::TextBatch(Sink sink, QObject *parent, Clock clock)
    : QObject(parent), m_sink(std::move(sink)), m_clock(clock ? std::move(clock) : steadyClock())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kFlushDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TextBatch::flush);
}

void TextBatch::append(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending.append(text);
    if (m_pending.size() >= kFlushSize && m_timer.interval() == kFlushDelayMs)
        flush();
    else if (!m_timer.isActive())
        m_timer.start();
}

// Emptied before the sink runs, so text written from inside the sink is kept
// for the next batch.
void TextBatch::flush()
{
    m_timer.stop();
    if (m_pending.isEmpty())
        return;
    const QString text = std::exchange(m_pending, QString());
    const qint64 start = m_clock();
    m_sink(text);
    const qint64 cost = m_clock() - start;
    m_timer.setInterval(
        int(std::clamp<qint64>(cost * kDelayPerCost, kFlushDelayMs, kMaxFlushDelayMs)));
}

} // namespace zmt::console
