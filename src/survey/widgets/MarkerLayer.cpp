/*
 * Draws each shown marker as a triangle standing on its tip with its number above, then the
 * read-out box. The owner fills the public markers and readout before a replot; nothing here
 * changes them. tip() turns channel and level into pixels through the plot's axes, so it follows
 * zooming.
 */
#include "survey/widgets/MarkerLayer.h"

#include "survey/widgets/ChartTextBox.h"

#include <algorithm>

namespace zmt::survey {

MarkerLayer::MarkerLayer(QCustomPlot *plot)
    : airmonitor::ChartLayerable(plot, QStringLiteral("overlay"))
{}

QPointF MarkerLayer::tip(int index) const
{
    const Marker &marker = markers[std::size_t(index)];
    QCPAxis *levels = mParentPlot->yAxis;
    // A level under the visible range is lifted to its foot: -140 on an axis that starts at -120
    // is drawn at -120, not below the plot.
    const double level = std::max(marker.level, levels->range().lower);
    return {mParentPlot->xAxis->coordToPixel(marker.channel), levels->coordToPixel(level) - 2};
}

QRect MarkerLayer::clipRect() const
{
    // Wide enough for the half triangle of 6 pixels and the half number box of 7.
    constexpr int kOverhang = 10;
    return airmonitor::ChartLayerable::clipRect().adjusted(-kOverhang, 0, kOverhang, 0);
}

void MarkerLayer::draw(QCPPainter *painter)
{
    constexpr double kHalfWidth = 6;
    constexpr double kHeight = 10;
    QFont font = painter->font();
    font.setPixelSize(12);
    font.setBold(true);
    for (int index = 0; index < int(markers.size()); ++index) {
        const Marker &marker = markers[std::size_t(index)];
        if (!marker.shown)
            continue;
        const QPointF at = tip(index);
        painter->setAntialiasing(true);
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(marker.colour);
        painter->drawPolygon(
            QPolygonF{at, at + QPointF(-kHalfWidth, -kHeight), at + QPointF(kHalfWidth, -kHeight)});
        // The number on a white box, readable over bars and traces.
        painter->save();
        // Set between save() and restore(), as drawChartTextBox() builds on the painter's font and
        // would turn bold too.
        painter->setFont(font);
        const QRectF label(at.x() - 7, at.y() - kHeight - 17, 14, 15);
        painter->setPen(QPen(marker.colour, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(label);
        painter->drawText(label, Qt::AlignCenter, QString::number(index + 1));
        painter->restore();
    }
    drawChartTextBox(*painter, mParentPlot->axisRect()->rect(), readout, Qt::AlignRight);
}

} // namespace zmt::survey
