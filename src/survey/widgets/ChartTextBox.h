#pragma once

#include "airmonitor/widgets/ChartLayerable.h"

#include <QRect>
#include <QStringList>
#include <functional>

class QPainter;

namespace zmt::survey {

// Lines of text on a pale box in a corner of a chart's plot area (top left
// or top right), readable over bars and traces alike.
void drawChartTextBox(QPainter &painter, const QRect &area, const QStringList &lines,
                      Qt::Alignment corner);

// Lines of text a chart shows at a corner of its plot area, asked for each
// time it is drawn.
class ChartTextLayer final : public airmonitor::ChartLayerable
{
public:
    using Source = std::function<QStringList()>;

    ChartTextLayer(QCustomPlot *plot, Qt::Alignment corner, Source source);

protected:
    void draw(QCPPainter *painter) override;

private:
    Qt::Alignment m_corner;
    Source m_source;
};

} // namespace zmt::survey
