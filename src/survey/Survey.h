#pragma once

#include "survey/LevelHistogram.h"
#include "survey/ReferenceTrace.h"
#include "survey/SurveyLogWriter.h"
#include "survey/SurveyMarkers.h"
#include "survey/SweepStatistics.h"
#include "survey/WaterfallHistory.h"

#include <QObject>
#include <optional>

namespace zmt::core {
class CHPlan;
}
namespace zmt::airmonitor {
class AirMonitor;
class FrequencyScan;
struct FreqRssiTable;
struct ScanVariables;
struct TimeSamples;
} // namespace zmt::airmonitor

namespace zmt::survey {

// The survey tool over the Air Monitor's measurements, made by whoever shows
// or logs it (the window's SurveyView, `zmt-cli scan`). Each completed sweep
// of the frequency scan is taken once, at its end: it feeds the traces
// (minimum, running average, occupancy), the waterfall's history, the
// markers' levels and, while one is open, the survey log. The time page's
// samples since its Start feed the sample statistics. A new model clears it
// all and closes the log. Nothing here changes the measurements.
class Survey : public QObject
{
    Q_OBJECT
public:
    Survey(const core::CHPlan &plan, airmonitor::AirMonitor &monitor, QObject *parent = nullptr);

    const SweepStatistics &statistics() const { return m_statistics; }
    void setAverageSweeps(int sweeps);
    void clearMinimum();
    void clearAverage();
    void clearOccupancy();

    const WaterfallHistory &history() const { return m_history; }
    // The newest completed sweep, if one was taken since the last clear.
    const Sweep *lastSweep() const;

    const SurveyMarkers &markers() const { return m_markers; }
    bool peakSearch();
    bool nextPeak();
    bool previousPeak();
    void setDeltaMarker(bool on);
    void clearMarkers();

    // The time page's samples since its last Start.
    const LevelHistogram &sampleStatistics() const { return m_sampleStatistics; }

    const ReferenceTrace *reference() const { return m_reference ? &*m_reference : nullptr; }
    // False, with the message for the user in *error, for a file that does
    // not fit the live scan (ReferenceTrace.h); the previous overlay stays.
    bool overlay(const QString &path, QString *error = nullptr);
    void removeOverlay();

    // Opens the survey log over the scan's start to end channels. False with
    // the reason in *error when the range is reversed or the file cannot be
    // written.
    bool startLog(const QString &path, QString *error = nullptr);
    void stopLog();
    QString logPath() const { return m_log.path(); }

signals:
    void sweepAdded();
    // The traces changed otherwise than by a sweep (a clear, the window).
    void tracesChanged();
    void markersChanged();
    void referenceChanged();
    void samplesChanged();
    // The log closed by itself: a write failed or the model changed.
    void logStopped(const QString &reason);
    // A model was selected: traces, history, markers and overlay are gone.
    void cleared();

private:
    void takeSweep();
    void resetForModel();
    void stopLogBecause(const QString &reason);

    const core::CHPlan &m_plan;
    airmonitor::FrequencyScan &m_scan;
    const airmonitor::FreqRssiTable &m_table;
    const airmonitor::ScanVariables &m_variables;
    const airmonitor::TimeSamples &m_samples;
    SweepStatistics m_statistics;
    WaterfallHistory m_history;
    SurveyMarkers m_markers;
    LevelHistogram m_sampleStatistics;
    std::optional<ReferenceTrace> m_reference;
    SurveyLogWriter m_log;
};

} // namespace zmt::survey
