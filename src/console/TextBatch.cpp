/*
 * Gathers small pieces of text and passes them to a sink in batches. append() asks for a frame
 * when a batch begins, frame() checks that the pause is over, and flush() runs the sink and
 * derives the next pause from what it cost.
 */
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

TextBatch::TextBatch(Sink sink, Schedule schedule, Clock clock, Clock elapsed)
    : m_sink(std::move(sink)), m_schedule(std::move(schedule)),
      m_clock(clock ? std::move(clock) : steadyClock()),
      m_elapsed(elapsed ? std::move(elapsed) : m_clock)
{}

void TextBatch::append(const QString &text)
{
    if (text.isEmpty())
        return;
    const bool first = m_pending.isEmpty();
    m_pending.append(text);
    if (!first)
        return;
    m_firstPiece = m_clock();
    m_schedule(untilDue());
}

int TextBatch::untilDue() const
{
    return int(std::max<qint64>(m_lastHandOn + m_delayMs - m_clock(), 0));
}

void TextBatch::frame()
{
    if (m_pending.isEmpty())
        return;
    // A frame asked for before an early flush() can come too soon for the batch that follows, so
    // the wait is worked out afresh.
    if (const int wait = untilDue(); wait > 0) {
        m_schedule(wait);
        return;
    }
    flush();
}

// Emptied before the sink runs, so text written from inside the sink is kept
// for the next batch.
void TextBatch::flush()
{
    if (m_pending.isEmpty())
        return;
    const QString text = std::exchange(m_pending, QString());
    const bool streaming = m_firstPiece - m_lastEnd < kStreamDelayMs;
    m_lastHandOn = m_clock();
    const qint64 start = m_elapsed();
    m_sink(text);
    const qint64 cost = m_elapsed() - start;
    // Put on the scale of m_clock, as m_elapsed may count from another zero.
    m_lastEnd = m_lastHandOn + cost;
    const qint64 excess = cost - text.size() / kCharsPerMs;
    // 10,000 characters that took 50 ms have an excess of 40 ms: the pause is 160 ms, and the
    // delay at least 210 ms from the start of the hand-on.
    const qint64 pause = std::clamp<qint64>(excess * kDelayPerCost, 0, kMaxDelayMs);
    m_delayMs = int(std::max<qint64>(streaming ? kStreamDelayMs : 0, cost + pause));
}

void TextBatch::discardFirst(qsizetype count)
{
    m_pending.remove(0, count);
}

} // namespace zmt::console
