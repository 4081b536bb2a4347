#pragma once

#include "airmonitor/widgets/ChartLayerable.h"

#include <QColor>
#include <QStringList>
#include <array>

namespace zmt::survey {

// The frequency chart's two markers, drawn inside its rendering over
// everything else: a numbered triangle pointing at the level of the marked
// channel, and the markers' read-out at the top right of the plot area.
class MarkerLayer final : public airmonitor::ChartLayerable
{
public:
    struct Marker
    {
        bool shown = false;
        int channel = 0;
        // The channel's level in the last sweep; the foot of the axis when
        // it has none.
        double level = -140;
        QColor colour;
    };

    explicit MarkerLayer(QCustomPlot *plot);

    std::array<Marker, 2> markers;
    QStringList readout;

    // Where marker `index` points, at the present scale.
    QPointF tip(int index) const;

protected:
    // A marker on the first or last channel shows whole, over the axis.
    QRect clipRect() const override;
    void draw(QCPPainter *painter) override;
};

} // namespace zmt::survey
