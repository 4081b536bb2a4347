#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/FreqRssiTable.h"
#include "airmonitor/GraphFileContent.h"
#include "airmonitor/LevelForm.h"
#include "airmonitor/Measurement.h"
#include "airmonitor/ScanVariables.h"

#include <array>

namespace zmt::core {
class CHPlan;
}
namespace zmt::airmonitor {

// The frequency page's measurement: channel after channel over the chosen
// range, driven by the module's answers, with the level and peak series the
// chart shows. The series follow the table only at the moments the page
// redraws (the end of a sweep, a threshold or colour change, "Peak hold"),
// so they are kept here beside the table.
class FrequencyScan : public Measurement
{
    Q_OBJECT
public:
    static constexpr int kChannels = FreqRssiTable::kChannels;
    using LevelSeries = std::array<ChartPoint, kChannels>;
    using PeakSeries = std::array<qint32, kChannels>;

    FrequencyScan(engine::FeatureLink &link, const core::CHPlan &plan, ScanVariables &variables,
                  FreqRssiTable &table, QObject *parent = nullptr);

    // The start and end channel selectors.
    int startChannel() const { return m_startChannel; }
    int endChannel() const { return m_endChannel; }
    void selectStartChannel(int channel);
    void selectEndChannel(int channel);
    // The command panel's channel selectors changed: the scan stops and the
    // range is checked as for the start selector.
    void checkChannelRange();

    bool peakHold() const { return m_peakHold; }
    void setPeakHold(bool on);
    void clearPeaks();
    int threshold() const { return m_threshold; }
    void setThreshold(int level);
    // Level series over the scan range from the table, coloured by the
    // threshold: a threshold or colour change.
    void recolour();

    // A click on a bar stops the scan and takes the start selector's channel.
    void barClicked();
    // The chart reset for the model just selected.
    void resetForModel();
    // A frequency file read back, after the reset for its model: its levels
    // over its own channels (peaks shown whatever "Peak hold" says) and its
    // scan range in the selectors. Returns the channels the chart shows.
    FrequencyRestore restoreFile(const GraphFileContent &content);

    // A level answer while the frequency page owns them; stored only while
    // the scan runs.
    void takeLevel(qint32 level, LevelForm form);

    const LevelSeries &levelSeries() const { return m_levels; }
    const PeakSeries &peakSeries() const { return m_peaks; }

signals:
    void levelsChanged(int first, int last);
    void peaksChanged(int first, int last);
    void sweepCompleted();
    // The start and end selectors were refilled for the model.
    void channelListChanged();

private:
    void start() override;
    void completeSweep();
    void queueNextChannel(LevelForm form);
    void warnIfReversed(const QString &message);
    // Calls f(i) for the channels first..last that the table holds.
    template <typename F> static void forChannels(int first, int last, F f);

    const core::CHPlan &m_plan;
    ScanVariables &m_variables;
    FreqRssiTable &m_table;
    LevelSeries m_levels{};
    PeakSeries m_peaks{};
    bool m_peakHold = false;
    int m_threshold = -100;
    int m_startChannel = 0;
    int m_endChannel = 63;
};

} // namespace zmt::airmonitor
