#include "airmonitor/widgets/ChartLayerable.h"

namespace zmt::airmonitor {

ChartLayerable::ChartLayerable(QCustomPlot *plot, const QString &layer) : QCPLayerable(plot, layer)
{}

// The plot shifts every layerable's clip one pixel up; this puts it back on
// the plot area, so a line on the area's bottom row is drawn too.
QRect ChartLayerable::clipRect() const
{
    return mParentPlot->axisRect()->rect().adjusted(0, 1, 0, 1);
}

// Lines and fills on whole pixels, as the overlays are specified.
void ChartLayerable::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

} // namespace zmt::airmonitor
