#pragma once

#include "airmonitor/widgets/ChartLayerable.h"

#include <QColor>

namespace zmt::airmonitor {

// The chart's background: a vertical gradient from the start colour at the
// top to the end colour at the bottom, over the whole chart.
class GradientBackground final : public ChartLayerable
{
public:
    explicit GradientBackground(QCustomPlot *plot);

    void setColours(const QColor &start, const QColor &end);

protected:
    QRect clipRect() const override;
    void draw(QCPPainter *painter) override;

private:
    QColor m_start = Qt::white;
    QColor m_end = Qt::white;
};

} // namespace zmt::airmonitor
