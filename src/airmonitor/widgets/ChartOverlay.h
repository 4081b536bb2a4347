#pragma once

#include "airmonitor/widgets/ChartLayerable.h"

#include <QColor>
#include <QPointF>
#include <functional>
#include <optional>

namespace zmt::airmonitor {

// What the overlays of a chart show at the moment it is drawn.
struct OverlayState
{
    int threshold = -100;
    QColor thresholdColour;
    bool centreLine = true;
    QColor centreColour;
    // The clicked point's key and its current value, when the analyse line
    // is on and a point was clicked.
    std::optional<QPointF> crossHair;
    QColor crossHairColour;
};

// The lines drawn over the plot area after the series: the threshold, the
// centre line (or its two marks) and the analyse cross-hair.
class ChartOverlay final : public ChartLayerable
{
public:
    using StateSource = std::function<OverlayState()>;

    ChartOverlay(QCustomPlot *plot, StateSource state);

    // The lengths of the centre marks.
    static constexpr int kMarkHeight = 8;
    static constexpr int kMarkHalfWidth = 3;

protected:
    void draw(QCPPainter *painter) override;

private:
    StateSource m_state;
};

} // namespace zmt::airmonitor
