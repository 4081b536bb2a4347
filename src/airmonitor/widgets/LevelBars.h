#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/widgets/ChartLayerable.h"

#include <QColor>
#include <array>

namespace zmt::airmonitor {

// The frequency chart's two bar series over channels 0 to 127: the peak
// bars behind in one colour, the level bars in front, each in the main or
// the over colour. A bar rises from the foot of the level axis.
class LevelBars final : public ChartLayerable
{
public:
    static constexpr int kChannels = 128;

    struct Look
    {
        QColor main = Qt::cyan;
        QColor over = Qt::blue;
        QColor peak = Qt::gray;
        // Percent of a channel's width.
        int widthPercent = 20;
        bool threeD = false;
    };

    explicit LevelBars(QCustomPlot *plot);

    std::array<ChartPoint, kChannels> levels{};
    std::array<qint32, kChannels> peaks{};
    Look look;

    // The pixel rectangle of a bar of the value, at the present scale.
    QRectF barRect(int channel, double value) const;

protected:
    void draw(QCPPainter *painter) override;

private:
    void drawBar(QCPPainter *painter, const QRectF &bar, const QColor &colour) const;
    double depth(const QRectF &bar) const;
};

} // namespace zmt::airmonitor
