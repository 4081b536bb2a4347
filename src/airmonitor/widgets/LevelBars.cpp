/*
 * Draws a peak bar and a level bar for each visible channel, all peaks first, so a level bar
 * covers the lower part of its peak. barRect supplies the geometry both for drawing and for the
 * click test in FrequencyChart, so a change to it moves what is seen and what can be hit together.
 */
#include "airmonitor/widgets/LevelBars.h"

#include <algorithm>
#include <cmath>

namespace zmt::airmonitor {

LevelBars::LevelBars(QCustomPlot *plot) : ChartLayerable(plot, QStringLiteral("main"))
{
    peaks.fill(kNoLevel);
}

QRectF LevelBars::barRect(int channel, double value) const
{
    QCPAxis *keyAxis = mParentPlot->xAxis;
    QCPAxis *levelAxis = mParentPlot->yAxis;
    // The width is a percentage of one channel's spacing, split over both sides: 80 gives 0.4, so
    // channel 5 spans 4.6 to 5.4.
    const double half = look.widthPercent / 200.0;
    const double left = keyAxis->coordToPixel(channel - half);
    const double right = keyAxis->coordToPixel(channel + half);
    const double foot = levelAxis->coordToPixel(levelAxis->range().lower);
    // A value below the axis is raised to its lower end, which gives a bar of no height instead of
    // one hanging below the foot.
    const double top = levelAxis->coordToPixel(std::max(value, levelAxis->range().lower));
    return QRectF(QPointF(left, top), QPointF(right, foot)).normalized();
}

void LevelBars::draw(QCPPainter *painter)
{
    const QCPRange range = mParentPlot->xAxis->range();
    const int first = std::max(0, int(std::floor(range.lower)));
    const int last = std::min(kChannels - 1, int(std::ceil(range.upper)));
    painter->setPen(Qt::NoPen);
    for (int ch = first; ch <= last; ++ch)
        drawBar(painter, barRect(ch, peaks[size_t(ch)]), look.peak);
    for (int ch = first; ch <= last; ++ch) {
        const ChartPoint point = levels[size_t(ch)];
        drawBar(painter, barRect(ch, point.level), point.over ? look.over : look.main);
    }
}

// The depth of a 3-D bar, drawn up and to the right of its face.
double LevelBars::depth(const QRectF &bar) const
{
    // A bar 5 pixels wide gets a depth of 3; one 20 wide would get 12 and is held to 8.
    return look.threeD ? std::clamp(bar.width() * 0.6, 2.0, 8.0) : 0.0;
}

void LevelBars::drawBar(QCPPainter *painter, const QRectF &bar, const QColor &colour) const
{
    // Without this test, a bar of no height would still show its top face in 3-D.
    if (bar.height() < 0.5)
        return;
    const double d = depth(bar);
    if (d > 0) {
        const QPointF up(d, -d);
        painter->setBrush(colour.lighter(130));
        painter->drawPolygon(
            QPolygonF{bar.topLeft(), bar.topRight(), bar.topRight() + up, bar.topLeft() + up});
        painter->setBrush(colour.darker(140));
        painter->drawPolygon(QPolygonF{bar.topRight(), bar.bottomRight(), bar.bottomRight() + up,
                                       bar.topRight() + up});
    }
    painter->fillRect(bar, colour);
}

} // namespace zmt::airmonitor
