/*
 * Samples the level of one channel over time by asking the module with "@RA" at each tick and
 * storing the answers as they come in. Ticks and answers are separate paths: tick() sends a
 * request, and takeLevel() files the answer under m_sampleIndex. Each level goes into two arrays
 * at the same index, the samples shared with the owner and the chart points, which also carry the
 * threshold mark. Clearing the chart leaves the samples alone, so recolour() can rebuild the
 * points from them. Changing the points, the mode or the channel through its setter ends a running
 * measurement.
 */
#include "airmonitor/TimeSampling.h"

#include "core/CHPlan.h"
#include "core/ModeController.h"
#include "engine/FeatureLink.h"
#include "engine/HexText.h"

#include <algorithm>

namespace zmt::airmonitor {

TimeSampling::TimeSampling(engine::FeatureLink &link, const core::CHPlan &plan,
                           ScanVariables &variables, TimeSamples &samples,
                           std::unique_ptr<engine::Ticker> ticker, QObject *parent)
    : Measurement(link, parent), m_plan(plan), m_variables(variables), m_samples(samples),
      m_ticker(std::move(ticker))
{
    // The handler may capture this because the ticker is owned by this object.
    m_ticker->setHandler([this] { tick(); });
}

// The empty command goes out first, as a bare line end; "@RA" follows
// once the module has answered something.
void TimeSampling::start()
{
    emit switched();
    m_ticker->start(m_samplingTimeMs);
    // Both ends are included: with 100 points, indexes 0 to 100 are cleared. The arrays hold one
    // element more than kMaxPoints, so the highest index still fits.
    for (int i = 0; i <= m_points; ++i) {
        m_samples.levels[std::size_t(i)] = kNoLevel;
        m_area[std::size_t(i)].level = kNoLevel;
    }
    emit areaChanged();
    m_sampleIndex = 1;
    m_variables.ScanChannel = quint8(m_channel);
    m_link.setRssiChannel(m_variables.ScanChannel);
    emit progressRangeChanged(0, m_points);
    emit controlPageEnabled(false);
    m_variables.ChannelHex = engine::hex2(m_variables.ScanChannel);
    m_link.CommandOut({QByteArray(), QByteArrayLiteral("@RA")});
}

void TimeSampling::stop()
{
    // The base class does its part of the stop first, then the ticker is halted so that no further
    // "@RA" is sent.
    Measurement::stop();
    m_ticker->stop();
}

void TimeSampling::tick()
{
    m_link.CommandOut({QByteArrayLiteral("@RA")});
}

void TimeSampling::takeLevel(qint32 level)
{
    // An answer to the last request can still arrive after the measurement has stopped; it must
    // not overwrite a sample.
    if (!isRunning())
        return;
    const int n = m_sampleIndex;
    // A level equal to the threshold counts as over it: at -100, a sample of -100 is marked and
    // one of -101 is not.
    m_area[std::size_t(n)] = {level, level >= m_threshold};
    m_samples.levels[std::size_t(n)] = level;
    setProgress(n - 1);
    m_link.setStatusPanel(core::kSampleNumberPanel, QString::number(n));
    emit pointChanged(n);
    m_sampleIndex = n + 1;
    // With 100 points, sample 99 moves the index to 100 and returns here; sample 100 moves it to
    // 101 and ends the pass.
    if (m_sampleIndex < m_points + 1)
        return;
    // Repeat overwrites point 1 next; one-shot ends here.
    m_sampleIndex = 1;
    if (m_mode == SamplingMode::OneShot) {
        setRunning(false);
        emit finished();
    }
}

void TimeSampling::setSamplingTime(int milliseconds)
{
    m_samplingTimeMs = milliseconds;
    m_ticker->setInterval(milliseconds);
}

void TimeSampling::setPoints(int points)
{
    // The clamp keeps every index up to m_points inside the arrays, which the loops in start() and
    // recolour() rely on.
    m_points = std::clamp(points, 1, kMaxPoints);
    clearArea();
    setRunning(false);
    emit pointsChanged(m_points);
}

void TimeSampling::setMode(SamplingMode mode)
{
    m_mode = mode;
    setRunning(false);
    m_sampleIndex = 1;
    setProgress(0);
    clearArea();
}

void TimeSampling::selectMeasuringChannel(int channel)
{
    // The measurement ends before the channel changes, so one series does not mix the levels of
    // two channels.
    setRunning(false);
    m_channel = channel;
    emit measuringChannelChanged(channel);
    m_variables.ScanChannel = quint8(channel);
    m_link.setRssiChannel(m_variables.ScanChannel);
    m_variables.ChannelHex = engine::hex2(channel);
    m_link.setReadyToSend();
    m_link.CommandOut({"@CH" + m_variables.ChannelHex});
    emit channelDisplayRequested(channel);
}

void TimeSampling::showChannel(int channel)
{
    const core::TCurrentModel &model = m_plan.CurrentModel();
    // The channel already shown is left out as well, so listeners hear of real changes only.
    if (channel < model.MinCh || channel > model.MaxCh || channel == m_channel)
        return;
    m_channel = channel;
    emit measuringChannelChanged(channel);
}

void TimeSampling::pageEntered()
{
    m_variables.ScanChannel = quint8(m_channel);
    m_variables.ChannelHex = engine::hex2(m_channel);
    emit channelDisplayRequested(m_channel);
}

void TimeSampling::setThreshold(int level)
{
    m_threshold = level;
    recolour();
}

void TimeSampling::recolour()
{
    // Samples beyond m_points are not copied; their chart points stay as clearArea() left them.
    for (int i = 0; i <= m_points; ++i) {
        const qint32 level = m_samples.levels[std::size_t(i)];
        m_area[std::size_t(i)] = {level, level >= m_threshold};
    }
    emit areaChanged();
}

void TimeSampling::sampleClicked()
{
    setRunning(false);
}

void TimeSampling::resetForModel()
{
    clearArea();
    const core::TCurrentModel &model = m_plan.CurrentModel();
    // The channel is set before the signals go out, so a listener that reads measuringChannel()
    // while refilling its list gets the new model's lowest channel.
    m_channel = model.MinCh;
    emit channelListChanged();
    emit measuringChannelChanged(m_channel);
    m_link.setActiveChannel(model.MinCh);
    // This also ends a running measurement and tells the listeners the new number of points.
    setPoints(100);
    setProgress(0);
}

// The samples stay: only the chart starts empty.
void TimeSampling::clearArea()
{
    for (ChartPoint &point : m_area)
        point.level = kNoLevel;
    emit areaChanged();
}

void TimeSampling::restoreFile(const GraphFileContent &content)
{
    const TimeRestore restore = applyTimeFile(content, m_samples);
    // setPoints() empties the chart, so recolour() has to follow it; the other way round the
    // restored samples would not be seen. recolour() also needs the new m_points to know how far
    // to copy.
    setPoints(restore.points);
    recolour();
    selectMeasuringChannel(restore.channel);
    setProgress(0);
}

} // namespace zmt::airmonitor
