/*
 * Keeps a level and a peak for each of the channels 0 to 127 and turns a click into the bar it
 * hit. The values live in the LevelBars layer that draws them; the setters write there and
 * schedule a replot. A click is only reported through barClicked, and the cross-hair appears once
 * the receiver calls setClickedBar. What is stored then is the bar's kind and channel, not its
 * level, so the cross-hair follows the bar as new values arrive.
 */
#include "airmonitor/widgets/FrequencyChart.h"

#include "airmonitor/widgets/LevelBars.h"

#include <algorithm>

namespace zmt::airmonitor {

FrequencyChart::FrequencyChart(QWidget *parent)
    : RssiChart(QStringLiteral("Channel"), parent), m_bars(new LevelBars(this))
{
    auto channelTicks = QSharedPointer<QCPAxisTickerFixed>::create();
    channelTicks->setTickStep(1);
    // The step may grow to a multiple of one channel when the axis is zoomed out, so labels stay
    // on whole channels.
    channelTicks->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    xAxis->setTicker(channelTicks);
    setChannelRange(0, kChannels - 1);
}

void FrequencyChart::setLevels(int first, std::span<const ChartPoint> points)
{
    // Points that fall outside the channels are skipped one by one: with first = -2 and five
    // points, points 2 to 4 go to channels 0 to 2.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int channel = first + int(i);
        if (channel >= 0 && channel < kChannels)
            m_bars->levels[std::size_t(channel)] = points[i];
    }
    scheduleReplot();
}

void FrequencyChart::setPeaks(int first, std::span<const qint32> levels)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int channel = first + int(i);
        if (channel >= 0 && channel < kChannels)
            m_bars->peaks[std::size_t(channel)] = levels[i];
    }
    scheduleReplot();
}

ChartPoint FrequencyChart::level(int channel) const
{
    // The setters skip a channel out of range, but this lookup does not, so callers must pass 0 to
    // 127.
    return m_bars->levels.at(std::size_t(channel));
}

qint32 FrequencyChart::peak(int channel) const
{
    return m_bars->peaks.at(std::size_t(channel));
}

void FrequencyChart::setColours(const FrequencyChartColours &colours)
{
    m_colours = colours;
    m_bars->look.main = colours.main;
    m_bars->look.over = colours.over;
    m_bars->look.peak = colours.peak;
    setOverlayColours(colours.threshold, colours.centre);
    setBackgroundColours(colours.gradientStart, colours.gradientEnd);
}

void FrequencyChart::setThreeD(bool on)
{
    m_bars->look.threeD = on;
    RssiChart::setThreeD(on);
}

void FrequencyChart::setBarWidthPercent(int percent)
{
    m_bars->look.widthPercent = percent;
    scheduleReplot();
}

int FrequencyChart::barWidthPercent() const
{
    return m_bars->look.widthPercent;
}

// Half a channel of margin, so the outer bars show whole.
void FrequencyChart::setChannelRange(int minimum, int maximum)
{
    setHomeRange(minimum - 0.5, maximum + 0.5);
}

void FrequencyChart::setClickedBar(BarKind kind, int channel)
{
    m_clickedKind = kind;
    m_clickedChannel = channel;
    scheduleReplot();
}

void FrequencyChart::clearClickedBar()
{
    // Clearing the kind is enough, because crossHairPoint tests it before it reads the channel.
    m_clickedKind.reset();
    scheduleReplot();
}

std::optional<QPointF> FrequencyChart::crossHairPoint() const
{
    if (!m_clickedKind)
        return std::nullopt;
    const double value =
        *m_clickedKind == BarKind::Peak ? peak(m_clickedChannel) : level(m_clickedChannel).level;
    return QPointF(m_clickedChannel, value);
}

QColor FrequencyChart::crossHairColour() const
{
    return m_clickedKind == BarKind::Peak ? m_colours.analysePeak : m_colours.analyseLevel;
}

QPoint FrequencyChart::barTop(BarKind kind, int channel) const
{
    const double value = kind == BarKind::Peak ? peak(channel) : level(channel).level;
    const QRectF bar = m_bars->barRect(channel, value);
    // One pixel below the top edge lies inside the bar or, for a bar of no height, within the
    // slack that hits allows.
    return QPoint(int(bar.center().x()), int(bar.top()) + 1);
}

// A bar of no height (a channel never measured) is still hit at its foot.
bool FrequencyChart::hits(const QRectF &bar, const QPoint &position) const
{
    return bar.adjusted(0, -kHitSlack, 0, kHitSlack).contains(position);
}

void FrequencyChart::clickedAt(const QPoint &position)
{
    // Rounding picks the channel with the nearest centre: 5.4 gives 5 and 5.6 gives 6. Narrow bars
    // leave gaps between them, so the rectangle is still tested below.
    const int channel = int(std::lround(xAxis->pixelToCoord(position.x())));
    if (channel < 0 || channel >= kChannels)
        return;
    const int levelValue = level(channel).level;
    const int peakValue = peak(channel);
    // The level bar is drawn in front of the peak bar, so it is tested first; the peak is hit only
    // where it stands out above the level.
    if (hits(m_bars->barRect(channel, levelValue), position))
        emit barClicked(BarKind::Level, channel, levelValue);
    else if (hits(m_bars->barRect(channel, peakValue), position))
        emit barClicked(BarKind::Peak, channel, peakValue);
}

} // namespace zmt::airmonitor
