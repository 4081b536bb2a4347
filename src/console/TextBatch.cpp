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

TextBatch::TextBatch(Sink sink, Schedule schedule, Clock clock)
    : m_sink(std::move(sink)), m_schedule(std::move(schedule)),
      m_clock(clock ? std::move(clock) : steadyClock())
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
    m_schedule();
}

void TextBatch::frame()
{
    if (m_pending.isEmpty())
        return;
    if (m_clock() - m_lastHandOn < m_delayMs) {
        m_schedule();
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
    const bool streaming = m_firstPiece - m_lastHandOn < kStreamDelayMs;
    const qint64 start = m_clock();
    m_sink(text);
    m_lastHandOn = m_clock();
    const qint64 excess = m_lastHandOn - start - text.size() / kCharsPerMs;
    m_delayMs = int(
        std::clamp<qint64>(excess * kDelayPerCost, streaming ? kStreamDelayMs : 0, kMaxDelayMs));
}

void TextBatch::discardFirst(qsizetype count)
{
    m_pending.remove(0, count);
}

} // namespace zmt::console
