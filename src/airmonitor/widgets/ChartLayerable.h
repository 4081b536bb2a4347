#pragma once

#include <qcustomplot.h>

namespace zmt::airmonitor {

// A drawing of the chart's own that is part of every rendering of it, on
// screen and through toPainter() alike, clipped to the plot area.
class ChartLayerable : public QCPLayerable
{
public:
    ChartLayerable(QCustomPlot *plot, const QString &layer);

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
};

} // namespace zmt::airmonitor
