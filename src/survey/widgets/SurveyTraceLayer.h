#pragma once

#include "airmonitor/widgets/ChartLayerable.h"

#include <QPen>
#include <QStringList>
#include <array>

namespace zmt::survey {

// The survey's lines over the frequency chart's channels, drawn inside the
// chart's rendering above the bars: minimum hold, running average and the
// reference of a saved measurement against the level axis, occupancy in
// percent against the right axis; with a small key of the lines shown at
// the top left of the plot area.
class SurveyTraceLayer final : public airmonitor::ChartLayerable
{
public:
    static constexpr int kChannels = 128;
    enum Kind { Minimum, Average, Occupancy, Reference, kKinds };

    struct Trace
    {
        bool shown = false;
        // Per channel; NaN where the trace has no value.
        std::array<double, kChannels> values{};
        QPen pen;
        QString name;
    };

    explicit SurveyTraceLayer(QCustomPlot *plot);

    std::array<Trace, kKinds> traces;

protected:
    void draw(QCPPainter *painter) override;

private:
    void drawTrace(QCPPainter *painter, const Trace &trace, QCPAxis *valueAxis) const;
};

} // namespace zmt::survey
