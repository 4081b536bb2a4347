/*
 * Sends one line repeatedly: setRunning(true) makes the first transmission itself, then each tick
 * reaches onTick(), which makes the others through transmit(). A run ends in setRunning(false),
 * which stops the ticker and clears the running count but leaves the shown count.
 */
#include "tools/CommandIssueRate.h"

#include <algorithm>

namespace zmt::tools {

CommandIssueRate::CommandIssueRate(engine::FeatureLink &link,
                                   std::unique_ptr<engine::Ticker> IssueTimer, QObject *parent)
    : QObject(parent), m_link(link), m_IssueTimer(std::move(IssueTimer))
{
    m_IssueTimer->setHandler([this] { onTick(); });
}

CommandIssueRate::~CommandIssueRate()
{
    m_IssueTimer->stop();
    // The handler captures this object, so it is removed before the members go.
    m_IssueTimer->setHandler({});
}

void CommandIssueRate::setInterval(int milliseconds)
{
    milliseconds = std::max(milliseconds, kMinIntervalMs);
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    emit intervalChanged();
    showCount(0);
}

void CommandIssueRate::setTimes(int times)
{
    times = std::max(times, kMinTimes);
    if (times == m_times)
        return;
    m_times = times;
    emit timesChanged();
    showCount(0);
}

void CommandIssueRate::setRunning(bool on)
{
    if (on == m_running)
        return;
    m_running = on;
    if (!on) {
        m_IssueTimer->stop();
        m_IssueCount = 0;
        emit runningChanged(false);
        return;
    }
    emit runningChanged(true);
    emit runStarted();
    // On false, transmit() has already ended the run, so the ticker must not start.
    if (!transmit(1))
        return;
    if (m_times < 2) {
        setRunning(false);
        return;
    }
    m_IssueTimer->start(m_interval);
}

void CommandIssueRate::onTick()
{
    if (!m_running || m_link.state().isDataMode())
        return;
    // With 3 times, the start sends number 1 and two ticks send 2 and 3; then 3 >= 3 ends the run.
    if (transmit(m_IssueCount + 1) && m_IssueCount >= quint32(m_times))
        setRunning(false);
}

bool CommandIssueRate::transmit(quint32 number)
{
    const std::optional<QByteArray> line = m_lineSource ? m_lineSource() : QByteArray();
    if (!line) {
        setRunning(false);
        return false;
    }
    // Stored before the signals, so listeners read the new count.
    m_IssueCount = number;
    showCount(m_IssueCount);
    m_link.setReadyToSend();
    m_link.CommandOut({*line});
    emit transmitted(m_IssueCount);
    return true;
}

void CommandIssueRate::showCount(quint32 count)
{
    m_shownCount = count;
    emit shownCountChanged();
}

} // namespace zmt::tools
