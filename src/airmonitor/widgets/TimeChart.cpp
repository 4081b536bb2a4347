/*
 * Feeds sampled levels to a LevelArea and picks samples by click. Points, look and sample count
 * are stored in the area, which the setters change before a repaint is scheduled. Samples on show
 * are numbered from 1 to the point count, and the number is both the key on the axis and the index
 * in the array.
 */
#include "airmonitor/widgets/TimeChart.h"

#include "airmonitor/widgets/LevelArea.h"

#include <algorithm>

namespace zmt::airmonitor {

TimeChart::TimeChart(QWidget *parent)
    : RssiChart(QStringLiteral("Sampling point"), parent), m_area(new LevelArea(this))
{
    setPointCount(m_points);
}

void TimeChart::setPoint(int index, const ChartPoint &point)
{
    if (index < 0 || index >= kPoints)
        return;
    m_area->points[std::size_t(index)] = point;
    scheduleReplot();
}

void TimeChart::setPoints(std::span<const ChartPoint> points)
{
    // A longer span is cut at the array's size; a shorter one leaves the remaining points as they
    // were.
    std::copy_n(points.begin(), std::min<std::size_t>(points.size(), kPoints),
                m_area->points.begin());
    scheduleReplot();
}

ChartPoint TimeChart::point(int index) const
{
    // An index outside the array throws; a negative one turns into a huge unsigned value and
    // throws too.
    return m_area->points.at(std::size_t(index));
}

// Half a sample of margin, so the first and last markers show whole.
void TimeChart::setPointCount(int points)
{
    // The last sample's number is also its index, so the count must stay one below the array's
    // size.
    m_points = std::clamp(points, 1, kPoints - 1);
    m_area->sampleCount = m_points;
    setHomeRange(0.5, m_points + 0.5);
}

void TimeChart::setColours(const TimeChartColours &colours)
{
    m_colours = colours;
    m_area->look.main = colours.main;
    m_area->look.over = colours.over;
    m_area->look.marker = colours.marker;
    m_area->look.areaLine = colours.areaLine;
    setOverlayColours(colours.threshold, colours.centre);
    setBackgroundColours(colours.gradientStart, colours.gradientEnd);
}

void TimeChart::setThreeD(bool on)
{
    m_area->look.threeD = on;
    RssiChart::setThreeD(on);
}

void TimeChart::setMarkersShown(bool on)
{
    m_area->look.markers = on;
    scheduleReplot();
}

bool TimeChart::areMarkersShown() const
{
    return m_area->look.markers;
}

void TimeChart::setAreaLinesShown(bool on)
{
    m_area->look.areaLines = on;
    scheduleReplot();
}

bool TimeChart::areAreaLinesShown() const
{
    return m_area->look.areaLines;
}

void TimeChart::setClickedSample(int index)
{
    // The index is not checked here and must lie within the array, because crossHairPoint() looks
    // it up with point().
    m_clicked = index;
    scheduleReplot();
}

void TimeChart::clearClickedSample()
{
    m_clicked.reset();
    scheduleReplot();
}

QPoint TimeChart::samplePixel(int index) const
{
    return m_area->pixelOf(index).toPoint();
}

std::optional<QPointF> TimeChart::crossHairPoint() const
{
    if (!m_clicked)
        return std::nullopt;
    // The level is read anew each time, so the cross hair follows a sample whose value changes.
    return QPointF(*m_clicked, point(*m_clicked).level);
}

// A click in the area under a sample, or on its marker, picks the sample.
void TimeChart::clickedAt(const QPoint &position)
{
    // The nearest sample wins: 12.4 picks 12 and 12.6 picks 13.
    const int index = int(std::lround(xAxis->pixelToCoord(position.x())));
    if (index < 1 || index > m_points)
        return;
    // Pixel rows count downwards, so this rejects clicks further above the sample than the slack.
    if (position.y() < samplePixel(index).y() - kHitSlack)
        return;
    emit sampleClicked(index, point(index).level);
}

} // namespace zmt::airmonitor
