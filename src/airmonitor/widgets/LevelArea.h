#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/widgets/ChartLayerable.h"

#include <QColor>
#include <array>

namespace zmt::airmonitor {

// The time chart's area series over samples 0 to 5000: the area under the
// levels filled from the foot of the level axis, each stretch from one
// sample to the next in the colour of the later one, with circle markers
// and, optionally, a vertical line at every sample.
class LevelArea final : public ChartLayerable
{
public:
    static constexpr int kPoints = 5001;
    static constexpr int kMarkerRadius = 3;

    struct Look
    {
        QColor main = Qt::cyan;
        QColor over = Qt::blue;
        QColor marker = Qt::blue;
        QColor areaLine = Qt::black;
        bool markers = true;
        bool areaLines = false;
        bool threeD = false;
    };

    explicit LevelArea(QCustomPlot *plot);

    std::array<ChartPoint, kPoints> points{};
    // The samples the axis is for; the points beyond are not drawn.
    int sampleCount = kPoints - 1;
    Look look;

    QPointF pixelOf(int index) const;

protected:
    void draw(QCPPainter *painter) override;

private:
    void drawFill(QCPPainter *painter, int first, int last, QPointF offset, bool shaded) const;
    void drawMarkers(QCPPainter *painter, int first, int last) const;
    double foot() const;
};

} // namespace zmt::airmonitor
