/*
 * Takes finished sweeps and time samples from the Air Monitor into the survey's statistics,
 * history and log. The connections made in the constructor drive the data in, while the public
 * methods act on the traces, markers, overlay and log between sweeps. Marker commands work on the
 * newest sweep in the history. The plan and the monitor's parts are held by reference, so they
 * must outlive this object.
 */
#include "survey/Survey.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/SelectedFrequency.h"

#include <QDir>
#include <algorithm>

namespace zmt::survey {

Survey::Survey(const core::CHPlan &plan, airmonitor::AirMonitor &monitor, QObject *parent)
    : QObject(parent), m_plan(plan), m_scan(monitor.scan()), m_table(monitor.table()),
      m_variables(monitor.variables()), m_samples(monitor.samples())
{
    connect(&m_scan, &airmonitor::FrequencyScan::sweepCompleted, this, &Survey::takeSweep);
    // Occupancy counts the sweeps since Start.
    connect(&m_scan, &airmonitor::FrequencyScan::runningChanged, this, [this](bool on) {
        if (on)
            clearOccupancy();
    });
    connect(&m_scan, &airmonitor::FrequencyScan::channelListChanged, this, &Survey::resetForModel);
    connect(&monitor.sampling(), &airmonitor::TimeSampling::runningChanged, this, [this](bool on) {
        // Clearing at the start and not at the stop keeps the statistics of a finished run
        // readable.
        if (!on)
            return;
        m_sampleStatistics.clear();
        emit samplesChanged();
    });
    connect(&monitor.sampling(), &airmonitor::TimeSampling::pointChanged, this, [this](int index) {
        // The histogram cannot take a level back, so a point announced twice counts twice.
        m_sampleStatistics.add(m_samples.levels[std::size_t(index)]);
        emit samplesChanged();
    });
}

// The sweep's range is the scan's; a reversed one measures no channel whole
// and gives no sweep.
void Survey::takeSweep()
{
    // Both bounds are cut to the table before they become iterator offsets: a start of -1 reads
    // from channel 0.
    const int first = std::max(m_variables.ScanStart, 0);
    const int last = std::min(m_variables.ScanEnd, airmonitor::FreqRssiTable::kChannels - 1);
    if (last < first)
        return;
    Sweep sweep;
    sweep.time = QDateTime::currentDateTime();
    sweep.first = first;
    // A copy with the last channel included; later changes to the table do not reach a stored
    // sweep.
    sweep.levels =
        QList<qint32>(m_table.current.begin() + first, m_table.current.begin() + last + 1);
    m_statistics.add(sweep);
    if (m_log.isOpen()) {
        QString error;
        // A failed write ends the log but not the sweep, which still enters the history. The
        // reason is put together before stopLogBecause() closes the log, so the path is read while
        // the log is open.
        if (!m_log.append(sweep, &error))
            stopLogBecause(QStringLiteral("writing %1 failed: %2")
                               .arg(QDir::toNativeSeparators(m_log.path()), error));
    }
    // The move empties the local sweep, so it has to come after the statistics and the log have
    // read it. The signal follows, so that its receivers find the new sweep in the history.
    m_history.add(std::move(sweep));
    emit sweepAdded();
}

const Sweep *Survey::lastSweep() const
{
    // The pointer leads into the history, so it should not be kept across a new sweep or a clear.
    return m_history.size() > 0 ? &m_history.row(0) : nullptr;
}

void Survey::setAverageSweeps(int sweeps)
{
    m_statistics.setAverageSweeps(sweeps);
    emit tracesChanged();
}

void Survey::clearMinimum()
{
    m_statistics.clearMinimum();
    emit tracesChanged();
}

void Survey::clearAverage()
{
    m_statistics.clearAverage();
    emit tracesChanged();
}

void Survey::clearOccupancy()
{
    m_statistics.clearOccupancy();
    emit tracesChanged();
}

bool Survey::peakSearch()
{
    const Sweep *sweep = lastSweep();
    // Without a sweep the markers are left alone and the result is false.
    const bool moved = sweep && m_markers.peakSearch(*sweep);
    if (moved)
        emit markersChanged();
    return moved;
}

bool Survey::nextPeak()
{
    const Sweep *sweep = lastSweep();
    const bool moved = sweep && m_markers.nextPeak(*sweep);
    if (moved)
        emit markersChanged();
    return moved;
}

bool Survey::previousPeak()
{
    const Sweep *sweep = lastSweep();
    const bool moved = sweep && m_markers.previousPeak(*sweep);
    if (moved)
        emit markersChanged();
    return moved;
}

void Survey::setDeltaMarker(bool on)
{
    // Unlike the peak steps this also runs without a sweep; setDelta() then gets a null pointer.
    m_markers.setDelta(on, lastSweep());
    emit markersChanged();
}

void Survey::clearMarkers()
{
    m_markers.clear();
    emit markersChanged();
}

bool Survey::overlay(const QString &path, QString *error)
{
    std::optional<ReferenceTrace> trace =
        loadReferenceTrace(path, m_plan, m_scan.startChannel(), m_scan.endChannel(), error);
    if (!trace)
        return false;
    m_reference = std::move(trace);
    emit referenceChanged();
    return true;
}

void Survey::removeOverlay()
{
    m_reference.reset();
    emit referenceChanged();
}

bool Survey::startLog(const QString &path, QString *error)
{
    const int first = m_scan.startChannel();
    const int last = m_scan.endChannel();
    if (last < first) {
        if (error)
            *error = QStringLiteral("the start channel %1 lies above the end channel %2")
                         .arg(first)
                         .arg(last);
        return false;
    }
    // The columns are set once, when the log opens: channels 12 to 14 give three, each with its
    // frequency from the current plan.
    QList<SurveyColumn> columns;
    for (int channel = first; channel <= last; ++channel)
        columns.append({channel, airmonitor::selectedFrequency(m_plan, channel)});
    return m_log.open(path, columns, error);
}

void Survey::stopLog()
{
    // No logStopped here, since that signal tells of a close nobody asked for.
    m_log.close();
}

void Survey::stopLogBecause(const QString &reason)
{
    // Closing comes before the signal, so a log that a receiver opens in answer stays open.
    m_log.close();
    emit logStopped(reason);
}

void Survey::resetForModel()
{
    m_statistics.clear();
    m_history.clear();
    m_markers.clear();
    m_reference.reset();
    // The open log's columns carry the old plan's frequencies, so it cannot go on under the new
    // model.
    if (m_log.isOpen())
        stopLogBecause(QStringLiteral("the model changed, and with it the channel plan"));
    emit cleared();
}

} // namespace zmt::survey
