/*
 * Draws the visible part of a series of levels as a filled area, with a line at each sample and
 * markers if the look asks for them. Painting goes from back to front: the shifted 3-D copy, the
 * fill, the lines, the markers. The owner writes points, sampleCount and look directly, and
 * nothing here schedules a replot after a change. sampleCount must stay between 1 and kPoints - 1,
 * as it is both the upper limit of the clamps and an index into points.
 */
#include "airmonitor/widgets/LevelArea.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zmt::airmonitor {
namespace {

constexpr double kDepth = 6;

} // namespace

LevelArea::LevelArea(QCustomPlot *plot) : ChartLayerable(plot, QStringLiteral("main")) {}

QPointF LevelArea::pixelOf(int index) const
{
    return {mParentPlot->xAxis->coordToPixel(index),
            mParentPlot->yAxis->coordToPixel(points[std::size_t(index)].level)};
}

double LevelArea::foot() const
{
    QCPAxis *levels = mParentPlot->yAxis;
    return levels->coordToPixel(levels->range().lower);
}

void LevelArea::draw(QCPPainter *painter)
{
    // The range is rounded outward so the area reaches both edges: 10.4 to 20.2 draws samples 10
    // to 21.
    const QCPRange range = mParentPlot->xAxis->range();
    // Samples are numbered from 1; index 0 is never a sample.
    const int first = std::clamp(int(std::floor(range.lower)), 1, sampleCount);
    const int last = std::clamp(int(std::ceil(range.upper)), 1, sampleCount);
    // A fill needs two samples, so a single one draws nothing, not even its marker.
    if (last <= first)
        return;
    if (look.threeD)
        drawFill(painter, first, last, QPointF(kDepth, -kDepth), true);
    drawFill(painter, first, last, QPointF(), false);
    if (look.areaLines) {
        QList<QLineF> lines;
        lines.reserve(last - first + 1);
        const double base = foot();
        for (int i = first; i <= last; ++i) {
            const QPointF top = pixelOf(i);
            lines.append(QLineF(top.x(), base, top.x(), top.y()));
        }
        painter->setPen(QPen(look.areaLine, 1));
        painter->drawLines(lines);
    }
    if (look.markers)
        drawMarkers(painter, first, last);
}

// Runs of one colour are filled as one polygon: a window of samples costs
// a few fills, not one per sample.
void LevelArea::drawFill(QCPPainter *painter, int first, int last, QPointF offset,
                         bool shaded) const
{
    painter->setPen(Qt::NoPen);
    const double base = foot() + offset.y();
    int runStart = first;
    while (runStart < last) {
        const bool over = points[std::size_t(runStart + 1)].over;
        int runEnd = runStart + 1;
        while (runEnd < last && points[std::size_t(runEnd + 1)].over == over)
            ++runEnd;
        QPolygonF outline;
        // The outline holds the run's samples, runEnd - runStart + 1 of them, and two corners at
        // the foot.
        outline.reserve(runEnd - runStart + 3);
        outline.append(QPointF(pixelOf(runStart).x() + offset.x(), base));
        for (int i = runStart; i <= runEnd; ++i)
            outline.append(pixelOf(i) + offset);
        outline.append(QPointF(pixelOf(runEnd).x() + offset.x(), base));
        const QColor colour = over ? look.over : look.main;
        painter->setBrush(shaded ? colour.darker(150) : colour);
        painter->drawPolygon(outline);
        // The next run starts on the sample where this one ended, so the two polygons share an
        // edge without a gap. With samples 1 to 5 and over set on 4 and 5 only, the runs are 1 to
        // 3 and 3 to 5.
        runStart = runEnd;
    }
}

// Markers that would land on the pixel of the one before are not drawn
// again: thousands of samples share a few hundred pixel columns.
void LevelArea::drawMarkers(QCPPainter *painter, int first, int last) const
{
    painter->setPen(QPen(look.marker.darker(160), 1));
    painter->setBrush(look.marker);
    // A start value far off any real pixel, so the first marker is drawn.
    QPoint previous(INT_MIN, INT_MIN);
    for (int i = first; i <= last; ++i) {
        const QPoint at = pixelOf(i).toPoint();
        if (at == previous)
            continue;
        previous = at;
        painter->drawEllipse(at, kMarkerRadius, kMarkerRadius);
    }
}

} // namespace zmt::airmonitor
