/*
 * Runs a scan as a chain of commands and answers: start() asks for the first channel, and each
 * level given to takeLevel() is stored and queues the question for the following channel. The
 * table takes a level at once, while the chart series are copied from it at the end of a sweep or
 * when a setting redraws them. The selectors' range is kept apart from the scan range in the
 * shared ScanVariables, and a start copies the one into the other.
 */
#include "airmonitor/FrequencyScan.h"

#include "core/CHPlan.h"
#include "engine/FeatureLink.h"
#include "engine/HexText.h"

#include <algorithm>

namespace zmt::airmonitor {

FrequencyScan::FrequencyScan(engine::FeatureLink &link, const core::CHPlan &plan,
                             ScanVariables &variables, FreqRssiTable &table, QObject *parent)
    : Measurement(link, parent), m_plan(plan), m_variables(variables), m_table(table)
{
    m_peaks.fill(kNoLevel);
}

// Both ends are clamped to the table, so -3 to 200 visits 0 to 127 and a reversed range visits
// nothing. The unchecked indexing in the callers' lambdas rests on this.
template <typename F> void FrequencyScan::forChannels(int first, int last, F f)
{
    for (int i = std::max(first, 0); i <= std::min(last, kChannels - 1); ++i)
        f(std::size_t(i));
}

void FrequencyScan::start()
{
    emit switched();
    // The old range is cleared before the selectors' range replaces it. After a scan of 0 to 63, a
    // start on 10 to 20 would otherwise leave the old bars standing on both sides. Peaks are left
    // alone.
    forChannels(m_variables.ScanStart, m_variables.ScanEnd, [this](std::size_t i) {
        m_table.current[i] = kNoLevel;
        m_levels[i].level = kNoLevel;
    });
    emit levelsChanged(m_variables.ScanStart, m_variables.ScanEnd);
    m_variables.ScanStart = m_startChannel;
    m_variables.ScanEnd = m_endChannel;
    m_variables.ScanChannel = quint8(m_variables.ScanStart);
    emit controlPageEnabled(false);
    emit progressRangeChanged(m_variables.ScanStart, m_variables.ScanEnd);
    m_link.setReadyToSend();
    m_link.CommandOut({"@CH" + engine::hex2(m_variables.ScanChannel), QByteArrayLiteral("@RA")});
}

void FrequencyScan::takeLevel(qint32 level, LevelForm form)
{
    // Answers to commands sent before a stop can still arrive. Returning here drops their level
    // and also ends the chain, since nothing further is queued.
    if (!isRunning())
        return;
    // The level comes without a channel number, so it is credited to ScanChannel, which must not
    // move between a question and its answer.
    const int channel = m_variables.ScanChannel;
    forChannels(channel, channel, [this, level](std::size_t i) {
        m_table.current[i] = level;
        // An equal level rewrites the peak too.
        if (level >= m_table.peak[i])
            m_table.peak[i] = level;
    });
    setProgress(channel);
    m_link.setRssiChannel(quint8(channel));
    m_variables.ScanChannel = quint8(channel + 1);
    // The test is "at or past the end", so a reversed range finishes after one answer: with start
    // 20 and end 10, 21 >= 11 holds and the scan returns to 20.
    if (m_variables.ScanChannel >= m_variables.ScanEnd + 1)
        completeSweep();
    // After a completed sweep ScanChannel is the start channel again, so this same call begins the
    // next sweep; the scan repeats until it is stopped.
    queueNextChannel(form);
}

// The bars are redrawn once a sweep, at its end.
void FrequencyScan::completeSweep()
{
    forChannels(m_variables.ScanStart, m_variables.ScanEnd, [this](std::size_t i) {
        m_levels[i] = {m_table.current[i], m_table.current[i] >= m_threshold};
        if (m_peakHold)
            m_peaks[i] = m_table.peak[i];
    });
    emit levelsChanged(m_variables.ScanStart, m_variables.ScanEnd);
    if (m_peakHold)
        emit peaksChanged(m_variables.ScanStart, m_variables.ScanEnd);
    m_variables.ScanChannel = quint8(m_variables.ScanStart);
    emit sweepCompleted();
}

// Expects ScanChannel to be advanced already, as it names the channel to ask for, not the one just
// answered.
void FrequencyScan::queueNextChannel(LevelForm form)
{
    const QByteArray channel = engine::hex2(m_variables.ScanChannel);
    if (form == LevelForm::Decimal) {
        m_link.CommandOut({"@CH" + channel, QByteArrayLiteral("@RA")});
        return;
    }
    m_variables.ChannelHex = channel;
    m_link.setReadyToSend();
    m_link.CommandOut({"@AM" + channel + "08"});
}

void FrequencyScan::selectStartChannel(int channel)
{
    // Only the selector value changes here. ScanStart follows at the next start, so until then
    // recolour() still covers the range last scanned.
    m_startChannel = channel;
    setRunning(false);
    warnIfReversed(QStringLiteral("Please enter start channel smaller than end channel."));
}

void FrequencyScan::selectEndChannel(int channel)
{
    m_endChannel = channel;
    setRunning(false);
    warnIfReversed(QStringLiteral("Please enter end channel larger than start channel."));
}

void FrequencyScan::checkChannelRange()
{
    setRunning(false);
    warnIfReversed(QStringLiteral("Please enter start channel smaller than end channel."));
}

// The values stay as chosen: a reversed range measures the start channel.
void FrequencyScan::warnIfReversed(const QString &message)
{
    if (m_endChannel < m_startChannel)
        m_link.warn(message);
}

void FrequencyScan::setPeakHold(bool on)
{
    // The table collects peaks whether or not they are shown, so switching on reveals those
    // reached while it was off, and switching off blanks only the series.
    m_peakHold = on;
    const core::TCurrentModel &model = m_plan.CurrentModel();
    forChannels(model.MinCh, model.MaxCh,
                [this, on](std::size_t i) { m_peaks[i] = on ? m_table.peak[i] : kNoLevel; });
    emit peaksChanged(model.MinCh, model.MaxCh);
}

void FrequencyScan::clearPeaks()
{
    // Table and series are cleared together; otherwise the next sweep or "Peak hold" would copy
    // the old peaks back. Channels outside the model's range keep their table peaks.
    const core::TCurrentModel &model = m_plan.CurrentModel();
    forChannels(model.MinCh, model.MaxCh, [this](std::size_t i) {
        m_table.peak[i] = kNoLevel;
        m_peaks[i] = kNoLevel;
    });
    emit peaksChanged(model.MinCh, model.MaxCh);
}

void FrequencyScan::setThreshold(int level)
{
    m_threshold = level;
    recolour();
}

void FrequencyScan::recolour()
{
    forChannels(m_variables.ScanStart, m_variables.ScanEnd, [this](std::size_t i) {
        // The threshold itself counts as over: at -100, a level of -100 is over and -101 is not.
        m_levels[i] = {m_table.current[i], m_table.current[i] >= m_threshold};
    });
    emit levelsChanged(m_variables.ScanStart, m_variables.ScanEnd);
}

void FrequencyScan::barClicked()
{
    setRunning(false);
    m_variables.ScanStart = m_startChannel;
}

// The table itself keeps its levels: a file or a new scan replaces them.
void FrequencyScan::resetForModel()
{
    const core::TCurrentModel &model = m_plan.CurrentModel();
    setProgress(0);
    m_variables.ScanStart = model.MinCh;
    m_variables.ScanEnd = model.MaxCh;
    // Starts at channel 0 rather than MinCh, so that bars of an earlier model below the new
    // model's first channel disappear too.
    forChannels(0, model.MaxCh, [this](std::size_t i) {
        m_levels[i].level = kNoLevel;
        m_peaks[i] = kNoLevel;
    });
    emit levelsChanged(0, model.MaxCh);
    emit peaksChanged(0, model.MaxCh);
    m_startChannel = model.MinCh;
    m_endChannel = model.MaxCh;
    emit channelListChanged();
}

FrequencyRestore FrequencyScan::restoreFile(const GraphFileContent &content)
{
    // Stops first, so that a late answer cannot overwrite a level just restored.
    setRunning(false);
    const FrequencyRestore restore = applyFrequencyFile(content, m_table);
    forChannels(restore.minCh, restore.maxCh, [this](std::size_t i) {
        m_levels[i] = {m_table.current[i], m_table.current[i] >= m_threshold};
        m_peaks[i] = m_table.peak[i];
    });
    m_startChannel = restore.scanStart;
    m_endChannel = restore.scanEnd;
    // The scan range is set along with the selectors, so a threshold change recolours the file's
    // range without waiting for a start.
    m_variables.ScanStart = restore.scanStart;
    m_variables.ScanEnd = restore.scanEnd;
    emit levelsChanged(restore.minCh, restore.maxCh);
    emit peaksChanged(restore.minCh, restore.maxCh);
    emit channelListChanged();
    setProgress(0);
    return restore;
}

} // namespace zmt::airmonitor
