#include "airmonitor/widgets/ChartLayerable.h"

namespace zmt::airmonitor {

ChartLayerable::ChartLayerable(QCustomPlot *plot, const QString &layer) : QCPLayerable(plot, layer)
{}

QRect ChartLayerable::clipRect() const
{
    return mParentPlot->axisRect()->rect();
}

// Lines and fills on whole pixels, as the overlays are specified.
void ChartLayerable::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

} // namespace zmt::airmonitor
