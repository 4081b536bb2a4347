/*
 * Draws the shown traces over the channels and then a key naming them. draw() picks the value axis
 * for each trace and collects the names; drawTrace() splits the values into unbroken runs. NaN
 * marks a channel without a value throughout.
 */
#include "airmonitor/widgets/SurveyTraceLayer.h"

#include "airmonitor/widgets/ChartTextBox.h"

#include <cmath>
#include <limits>

namespace zmt::airmonitor {

SurveyTraceLayer::SurveyTraceLayer(QCustomPlot *plot) : ChartLayerable(plot, QStringLiteral("main"))
{
    // A trace left at zero would be drawn as a real value, so all start without one.
    for (Trace &trace : traces)
        trace.values.fill(std::numeric_limits<double>::quiet_NaN());
}

void SurveyTraceLayer::draw(QCPPainter *painter)
{
    QStringList key;
    for (int kind = 0; kind < kKinds; ++kind) {
        const Trace &trace = traces[std::size_t(kind)];
        if (!trace.shown)
            continue;
        // Occupancy is measured on the second value axis, the other kinds on the level axis.
        drawTrace(painter, trace, kind == Occupancy ? mParentPlot->yAxis2 : mParentPlot->yAxis);
        key.append(trace.name);
    }
    if (key.isEmpty())
        return;
    // The key names each line in its colour, a short stroke before the name.
    const QRect area = mParentPlot->axisRect()->rect();
    QStringList padded;
    // The spaces leave room for the stroke, which is drawn from 12 to 36 pixels inside the area.
    for (const QString &name : key)
        padded.append(QStringLiteral("        ") + name);
    drawChartTextBox(*painter, area, padded, Qt::AlignLeft);
    const QFontMetrics metrics([] {
        QFont font;
        font.setPixelSize(12);
        return font;
    }());
    // This is the middle of the first row. The metrics must match the font and margin of
    // drawChartTextBox(), or strokes and names drift apart.
    int y = area.top() + 10 + metrics.height() / 2;
    painter->setAntialiasing(true);
    // The same order and the same test as above keep each stroke beside its own name.
    for (const Trace &trace : traces) {
        if (!trace.shown)
            continue;
        painter->setPen(trace.pen);
        painter->drawLine(QPointF(area.left() + 12, y), QPointF(area.left() + 36, y));
        y += metrics.height();
    }
}

// A line through the channels' centres, broken where the trace has no value.
void SurveyTraceLayer::drawTrace(QCPPainter *painter, const Trace &trace, QCPAxis *valueAxis) const
{
    const QCPRange range = mParentPlot->xAxis->range();
    // Rounding outwards takes in the channel beyond each edge, so the line runs on to the border:
    // 9.5 to 20.5 gives 9 to 21. The bounds then keep the index inside the array.
    const int first = std::max(0, int(std::floor(range.lower)));
    const int last = std::min(kChannels - 1, int(std::ceil(range.upper)));
    painter->setAntialiasing(true);
    painter->setPen(trace.pen);
    painter->setBrush(Qt::NoBrush);
    QPolygonF line;
    const auto flush = [&] {
        // A lone value between two gaps makes no line and is drawn as a point. With values at 3, 5
        // and 6 but none at 4, channel 3 is a point and 5 to 6 a line.
        if (line.size() == 1)
            painter->drawPoint(line.first());
        else if (line.size() > 1)
            painter->drawPolyline(line);
        line.clear();
    };
    for (int channel = first; channel <= last; ++channel) {
        const double value = trace.values[std::size_t(channel)];
        if (std::isnan(value)) {
            flush();
            continue;
        }
        line.append(
            QPointF(mParentPlot->xAxis->coordToPixel(channel), valueAxis->coordToPixel(value)));
    }
    // The last run has no gap after it to end it.
    flush();
}

} // namespace zmt::airmonitor
