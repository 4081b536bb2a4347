#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/GraphFileContent.h"
#include "airmonitor/Measurement.h"
#include "airmonitor/ScanVariables.h"
#include "airmonitor/TimeSamples.h"
#include "engine/Ticker.h"

#include <array>
#include <memory>

namespace zmt::core {
class CHPlan;
}
namespace zmt::airmonitor {

enum class SamplingMode { Repeat = 0, OneShot = 1 };

// The time page's measurement: the level of one channel at every tick of
// the sampling timer, sample n shown as point n of the area series. The
// timer only re-arms one "@RA", so requests never pile up behind a slow
// module; samples come at the pace of the answers.
class TimeSampling : public Measurement
{
    Q_OBJECT
public:
    static constexpr int kMaxPoints = TimeSamples::kSize - 1;
    static constexpr int kMinSamplingTimeMs = 30;
    using AreaSeries = std::array<ChartPoint, TimeSamples::kSize>;

    TimeSampling(engine::FeatureLink &link, const core::CHPlan &plan, ScanVariables &variables,
                 TimeSamples &samples, std::unique_ptr<engine::Ticker> ticker,
                 QObject *parent = nullptr);

    int samplingTime() const { return m_samplingTimeMs; }
    // Also while running: the next tick comes at the new pace.
    void setSamplingTime(int milliseconds);
    int points() const { return m_points; }
    // 1 to kMaxPoints; the samples taken stay, the chart starts empty.
    void setPoints(int points);
    SamplingMode mode() const { return m_mode; }
    void setMode(SamplingMode mode);

    int measuringChannel() const { return m_channel; }
    // The user chose the channel: the module is set to it at once.
    void selectMeasuringChannel(int channel);
    // Shows a channel without setting the module (the tab changes show the
    // module's channel); ignored outside the model's channels.
    void showChannel(int channel);
    // The time page became the inner page: the measurement's channel is the
    // page's, which the mode controller has just set the module to.
    void pageEntered();

    int threshold() const { return m_threshold; }
    void setThreshold(int level);
    // Area points from the samples, coloured by the threshold.
    void recolour();

    // A click on a sample stops the measurement.
    void sampleClicked();
    // The chart reset for the model just selected.
    void resetForModel();
    // A time file read back, after the reset for its model: its samples and
    // points, and its channel, which the module is set to as when the user
    // chooses it, so that a measurement started next measures the channel
    // the page shows.
    void restoreFile(const GraphFileContent &content);

    // A level answer while the time page owns them; stored only while
    // the measurement runs.
    void takeLevel(qint32 level);

    int sampleIndex() const { return m_sampleIndex; }
    const AreaSeries &areaSeries() const { return m_area; }

signals:
    void pointChanged(int index);
    // Every point may have changed.
    void areaChanged();
    // A one-shot pass took its last point.
    void finished();
    void pointsChanged(int points);
    void measuringChannelChanged(int channel);
    // The channel list was refilled for the model.
    void channelListChanged();
    // The command panel's two channel displays show this channel.
    void channelDisplayRequested(int channel);

private:
    void start() override;
    void stop() override;
    void tick();
    void clearArea();

    const core::CHPlan &m_plan;
    ScanVariables &m_variables;
    TimeSamples &m_samples;
    std::unique_ptr<engine::Ticker> m_ticker;
    AreaSeries m_area{};
    int m_samplingTimeMs = kMinSamplingTimeMs;
    int m_points = kMaxPoints;
    SamplingMode m_mode = SamplingMode::Repeat;
    // Before a model is chosen the page offers the 429 MHz plan's channels.
    int m_channel = 7;
    int m_threshold = -100;
    int m_sampleIndex = 1;
};

} // namespace zmt::airmonitor
