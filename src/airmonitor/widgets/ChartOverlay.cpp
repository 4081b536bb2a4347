/*
 * Draws the threshold line, the centre line or its marks, and then the cross-hair, so the
 * cross-hair lies on top. It keeps no values of its own: each draw calls the stored function once
 * and works from that one snapshot, so a changed value shows only at the next replot. Levels and
 * keys become pixels through the plot's axes, while the centre is taken from the axis rectangle
 * and does not move with the zoom.
 */
#include "airmonitor/widgets/ChartOverlay.h"

#include <cmath>

namespace zmt::airmonitor {

ChartOverlay::ChartOverlay(QCustomPlot *plot, StateSource state)
    : ChartLayerable(plot, QStringLiteral("overlay")), m_state(std::move(state))
{}

void ChartOverlay::draw(QCPPainter *chartPainter)
{
    // Whole-pixel lines, as QPainter draws them from integer points.
    QPainter *painter = chartPainter;
    const OverlayState state = m_state();
    const QRect area = mParentPlot->axisRect()->rect();
    QCPAxis *keys = mParentPlot->xAxis;
    QCPAxis *levels = mParentPlot->yAxis;
    const int left = area.left();
    const int right = area.right();
    const int top = area.top();
    const int bottom = area.bottom();

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(state.thresholdColour, 1, Qt::SolidLine));
    const int thresholdY = int(std::lround(levels->coordToPixel(state.threshold)));
    painter->drawLine(left, thresholdY, right, thresholdY);

    painter->setPen(QPen(state.centreColour, 1, Qt::SolidLine));
    const int xc = area.center().x();
    if (state.centreLine) {
        painter->drawLine(xc, top, xc, bottom);
    } else {
        // The two strokes meet on the centre column, kMarkHeight pixels in, and form a V at the
        // top edge; the lower pair mirrors it.
        painter->drawLine(xc + kMarkHalfWidth, top, xc, top + kMarkHeight);
        painter->drawLine(xc - kMarkHalfWidth, top, xc, top + kMarkHeight);
        painter->drawLine(xc + kMarkHalfWidth, bottom, xc, bottom - kMarkHeight);
        painter->drawLine(xc - kMarkHalfWidth, bottom, xc, bottom - kMarkHeight);
    }

    if (!state.crossHair)
        return;
    painter->setPen(QPen(state.crossHairColour, 1, Qt::SolidLine));
    const int x = int(std::lround(keys->coordToPixel(state.crossHair->x())));
    const int y = int(std::lround(levels->coordToPixel(state.crossHair->y())));
    painter->drawLine(x, top, x, bottom);
    painter->drawLine(left, y, right, y);
}

} // namespace zmt::airmonitor
