/*
 * Adds up the increases of a running frame total during a run and sets them against the number of
 * transmissions sent.
 */
#include "tools/ErrorRateReadout.h"

#include <algorithm>

namespace zmt::tools {

std::optional<double> ErrorRateReadout::packetErrorRate() const
{
    if (m_sent == 0)
        return std::nullopt;
    // Signed 64-bit, since an unsigned difference would wrap: 10 sent and 12 returned gives -2,
    // taken as 0.
    const qint64 lost = std::max<qint64>(0, qint64(m_sent) - m_returned);
    return 100.0 * double(lost) / double(m_sent);
}

QString ErrorRateReadout::returnedText() const
{
    return QString::number(m_returned) + QStringLiteral(" / ") + QString::number(m_sent);
}

QString ErrorRateReadout::rateText() const
{
    const std::optional<double> rate = packetErrorRate();
    return rate ? QString::number(*rate, 'f', 1) + QStringLiteral(" %") : QStringLiteral("-");
}

void ErrorRateReadout::setDataFrameCount(qint64 total)
{
    const qint64 added = total >= m_lastTotal ? total - m_lastTotal : std::max<qint64>(total, 0);
    // Kept up to date even before the first run, so that earlier frames do not enter that run's
    // first increase.
    m_lastTotal = total;
    if (!m_counting || added == 0)
        return;
    m_returned += added;
    emit changed();
}

void ErrorRateReadout::startRun()
{
    m_counting = true;
    m_returned = 0;
    m_sent = 0;
    emit changed();
}

void ErrorRateReadout::setSent(quint32 count)
{
    if (count == m_sent)
        return;
    m_sent = count;
    emit changed();
}

} // namespace zmt::tools
