#include "survey/widgets/SurveyTraceLayer.h"

#include "survey/widgets/ChartTextBox.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zmt::survey {

SurveyTraceLayer::SurveyTraceLayer(QCustomPlot *plot)
    : airmonitor::ChartLayerable(plot, QStringLiteral("main"))
{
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
        drawTrace(painter, trace, kind == Occupancy ? mParentPlot->yAxis2 : mParentPlot->yAxis);
        key.append(trace.name);
    }
    if (key.isEmpty())
        return;
    // The key names each line in its colour, a short stroke before the name.
    const QRect area = mParentPlot->axisRect()->rect();
    QStringList padded;
    for (const QString &name : key)
        padded.append(QStringLiteral("        ") + name);
    drawChartTextBox(*painter, area, padded, Qt::AlignLeft);
    const QFontMetrics metrics([] {
        QFont font;
        font.setPixelSize(12);
        return font;
    }());
    int y = area.top() + 10 + metrics.height() / 2;
    painter->setAntialiasing(true);
    for (const Trace &trace : traces) {
        if (!trace.shown)
            continue;
        painter->setPen(trace.pen);
        painter->drawLine(QPointF(area.left() + 12, y), QPointF(area.left() + 36, y));
        y += metrics.height();
    }
}

// A line through the channels' centres, broken where the trace has no value;
// a value with none beside it is a dot. Drawn as single segments: the raster
// engine strokes a wide antialiased polyline as one path, fifty times
// slower. A dashed pen carries its pattern on from segment to segment.
void SurveyTraceLayer::drawTrace(QCPPainter *painter, const Trace &trace, QCPAxis *valueAxis) const
{
    const QCPRange range = mParentPlot->xAxis->range();
    const int first = std::max(0, int(std::floor(range.lower)));
    const int last = std::min(kChannels - 1, int(std::ceil(range.upper)));
    QList<QLineF> segments;
    QList<QPointF> dots;
    std::optional<QPointF> previous;
    bool joined = false;
    const auto endRun = [&] {
        if (previous && !joined)
            dots.append(*previous);
        previous.reset();
        joined = false;
    };
    for (int channel = first; channel <= last; ++channel) {
        const double value = trace.values[std::size_t(channel)];
        if (std::isnan(value)) {
            endRun();
            continue;
        }
        const QPointF at(mParentPlot->xAxis->coordToPixel(channel), valueAxis->coordToPixel(value));
        if (previous) {
            segments.append(QLineF(*previous, at));
            joined = true;
        }
        previous = at;
    }
    endRun();
    painter->setAntialiasing(true);
    painter->setBrush(Qt::NoBrush);
    QPen pen = trace.pen;
    painter->setPen(pen);
    painter->drawPoints(dots);
    if (pen.style() == Qt::SolidLine) {
        painter->drawLines(segments);
        return;
    }
    double offset = 0;
    for (const QLineF &segment : std::as_const(segments)) {
        pen.setDashOffset(offset);
        painter->setPen(pen);
        painter->drawLine(segment);
        offset += segment.length() / std::max(pen.widthF(), 1.0);
    }
}

} // namespace zmt::survey
