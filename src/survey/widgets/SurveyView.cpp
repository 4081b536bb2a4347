/*
 * Connects the survey model to the Air Monitor's charts and the Survey submenu. Menu entries act
 * on the model or on a chart layer; the model answers with signals, and the slots copy its state
 * into the trace and marker layers and schedule a replot. Nothing is drawn here directly. Check
 * marks set from code must not look like user actions, so the handlers either block the action's
 * signals or listen to triggered, which setChecked() does not emit. The overlay and log dialogs
 * share one folder, which follows the last file chosen.
 */
#include "survey/widgets/SurveyView.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/SelectedFrequency.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/ThresholdSlider.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "graphfiles/GraphFileDialogs.h"
#include "survey/Survey.h"
#include "survey/widgets/ChartTextBox.h"
#include "survey/widgets/MarkerLayer.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyTraceLayer.h"
#include "survey/widgets/WaterfallPane.h"
#include "ui/FileFilter.h"
#include "ui/UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace zmt::survey {
namespace {

// Marks a channel without a value: the trace layer breaks its line at NaN, whereas a zero would be
// drawn as a real level.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// In percentage points, so the occupancy axis runs from -2 to 102.
constexpr double kShareMargin = 2;

// The trace layer strokes a line as single segments. Qt's default square cap would lengthen every
// dash and segment by half the pen width, one pixel here, at both ends and so narrow the gaps of a
// dashed line.
QPen tracePen(const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 2, style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QString withOneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

// The survey, monitor, page, plan and dialogs are kept as references and must outlive the view.
// The order of the steps matters: connectMenu() needs the layers and the menu, and updateTraces()
// reads the menu's check marks.
SurveyView::SurveyView(Survey &survey, airmonitor::AirMonitor &monitor,
                       airmonitor::AirMonitorPage &page, const core::CHPlan &plan,
                       ui::UserDialogs &dialogs, const QString &fileFolder, QObject *parent)
    : QObject(parent), m_monitor(monitor), m_survey(survey), m_page(page), m_plan(plan),
      m_dialogs(dialogs), m_folder(fileFolder)
{
    airmonitor::FrequencyChart *chart = page.frequencyPage()->chart();
    m_traces = new SurveyTraceLayer(chart);
    // The pens are set once; updateTraces() changes only the shown flag, the name and the values.
    m_traces->traces[SurveyTraceLayer::Minimum].pen = tracePen(QColor(0x00, 0x8C, 0x00));
    m_traces->traces[SurveyTraceLayer::Average].pen = tracePen(QColor(0xFF, 0x8C, 0x00));
    m_traces->traces[SurveyTraceLayer::Occupancy].pen = tracePen(QColor(0xC0, 0x00, 0xC0));
    m_traces->traces[SurveyTraceLayer::Reference].pen = tracePen(Qt::black, Qt::DashLine);
    m_markers = new MarkerLayer(chart);
    m_markers->markers[0].colour = QColor(0xD0, 0x00, 0x00);
    m_markers->markers[1].colour = QColor(0x00, 0x40, 0xFF);
    m_waterfall = new WaterfallPane(chart, m_survey.history(),
                                    [this](int channel) { return frequencyOf(channel); });
    // The callback reads m_menu, which is assigned just below, so the layer's text must not be
    // asked for before that.
    m_statistics = new ChartTextLayer(page.timePage()->chart(), Qt::AlignLeft,
                                      [this] { return sampleStatisticsText(); });

    m_menu = new SurveyMenu(page.chartMenu());
    page.chartMenu()->addSeparator();
    page.chartMenu()->addMenu(m_menu);
    m_menu->installShortcuts(&page);
    connectMenu();
    connectSurvey();
    // Sets the names and flags before the first sweep, and shows a reference the model may already
    // hold.
    updateTraces();
}

void SurveyView::connectMenu()
{
    // Hidden traces are not kept up to date, so switching one on has to fill its values at once
    // instead of waiting for the next sweep.
    for (QAction *trace : {m_menu->minimumHold(), m_menu->average(), m_menu->occupancy()})
        connect(trace, &QAction::toggled, this, &SurveyView::updateTraces);
    connect(m_menu->occupancy(), &QAction::toggled, this, &SurveyView::showOccupancyAxis);
    connect(m_menu->clearMinimum(), &QAction::triggered, &m_survey, &Survey::clearMinimum);
    connect(m_menu->clearAverage(), &QAction::triggered, &m_survey, &Survey::clearAverage);
    connect(m_menu->clearOccupancy(), &QAction::triggered, &m_survey, &Survey::clearOccupancy);
    connect(m_menu->waterfall(), &QAction::toggled, m_waterfall, &WaterfallPane::setShown);
    connect(m_menu->peakSearch(), &QAction::triggered, this,
            [this] { markerMoved(m_survey.peakSearch()); });
    connect(m_menu->nextPeak(), &QAction::triggered, this,
            [this] { markerMoved(m_survey.nextPeak()); });
    connect(m_menu->previousPeak(), &QAction::triggered, this,
            [this] { markerMoved(m_survey.previousPeak()); });
    connect(m_menu->deltaMarker(), &QAction::toggled, &m_survey, &Survey::setDeltaMarker);
    connect(m_menu->markersOff(), &QAction::triggered, this, [this] {
        // Unchecking would otherwise emit toggled and call setDeltaMarker(false) in the model,
        // just before clearMarkers() removes both markers anyway.
        const QSignalBlocker blocker(m_menu->deltaMarker());
        m_menu->deltaMarker()->setChecked(false);
        m_survey.clearMarkers();
    });
    connect(m_menu->sampleStatistics(), &QAction::toggled, m_page.timePage()->chart(),
            &airmonitor::RssiChart::scheduleReplot);
    connect(m_menu->overlay(), &QAction::triggered, this, &SurveyView::chooseOverlay);
    connect(m_menu->removeOverlay(), &QAction::triggered, &m_survey, &Survey::removeOverlay);
    // Connected to triggered, not toggled: chooseLog(), startLog() and the logStopped handler set
    // the check mark themselves, and with toggled each of those would run chooseLog() again.
    connect(m_menu->log(), &QAction::triggered, this, &SurveyView::chooseLog);
}

void SurveyView::connectSurvey()
{
    // A new sweep changes the markers' levels as well as the traces, even when the markers stay on
    // their channels.
    connect(&m_survey, &Survey::sweepAdded, this, [this] {
        updateTraces();
        updateMarkers();
    });
    connect(&m_survey, &Survey::tracesChanged, this, &SurveyView::updateTraces);
    connect(&m_survey, &Survey::referenceChanged, this, [this] {
        m_menu->removeOverlay()->setEnabled(m_survey.reference() != nullptr);
        updateTraces();
    });
    connect(&m_survey, &Survey::markersChanged, this, &SurveyView::updateMarkers);
    // Brings the menu back in line with the emptied model; the blocker keeps the unchecking from
    // being sent back to it as a command.
    connect(&m_survey, &Survey::cleared, this, [this] {
        const QSignalBlocker blocker(m_menu->deltaMarker());
        m_menu->deltaMarker()->setChecked(false);
        m_menu->removeOverlay()->setEnabled(false);
        updateTraces();
        updateMarkers();
    });
    connect(&m_survey, &Survey::samplesChanged, this, [this] {
        if (m_menu->sampleStatistics()->isChecked())
            m_page.timePage()->chart()->scheduleReplot();
    });
    // The model has ended the log itself, so only the check mark is taken back; setChecked() does
    // not emit triggered, and stopLog() is not called.
    connect(&m_survey, &Survey::logStopped, this, [this](const QString &reason) {
        m_menu->log()->setChecked(false);
        m_dialogs.warn(QStringLiteral("The survey log was closed: %1.").arg(reason));
    });
    // The occupancy trace follows the threshold it counts against.
    connect(m_page.frequencyPage()->threshold(), &airmonitor::ThresholdSlider::valueChanged, this,
            [this] {
                if (m_menu->occupancy()->isChecked())
                    updateTraces();
            });
}

void SurveyView::setAverageSweeps(int sweeps)
{
    m_survey.setAverageSweeps(sweeps);
    // Read back from the model instead of using the argument, so the entry names the window the
    // statistics really use.
    m_menu->setAverageSweeps(m_survey.statistics().averageSweeps());
}

QString SurveyView::frequencyOf(int channel) const
{
    return airmonitor::selectedFrequency(m_plan, channel);
}

// Once per sweep, for the traces shown; a trace switched on is filled then.
void SurveyView::updateTraces()
{
    const SweepStatistics &statistics = m_survey.statistics();
    const int threshold = m_monitor.scan().threshold();
    auto &traces = m_traces->traces;
    // The flags come first because the loop below tests them and skips the work for hidden traces,
    // whose old values stay in place unseen.
    traces[SurveyTraceLayer::Minimum].shown = m_menu->minimumHold()->isChecked();
    traces[SurveyTraceLayer::Average].shown = m_menu->average()->isChecked();
    traces[SurveyTraceLayer::Occupancy].shown = m_menu->occupancy()->isChecked();
    traces[SurveyTraceLayer::Reference].shown = m_survey.reference() != nullptr;
    traces[SurveyTraceLayer::Minimum].name = QStringLiteral("Minimum");
    traces[SurveyTraceLayer::Average].name =
        QStringLiteral("Average of %1 sweeps").arg(statistics.averageSweeps());
    // QString::arg() replaces only a percent sign followed by a digit, so "[%]" stays as written.
    traces[SurveyTraceLayer::Occupancy].name =
        QStringLiteral("Occupancy at or above %1 dBm [%], right axis").arg(threshold);
    for (int channel = 0; channel < SurveyTraceLayer::kChannels; ++channel) {
        const std::size_t i = std::size_t(channel);
        if (traces[SurveyTraceLayer::Minimum].shown) {
            const std::optional<qint32> minimum = statistics.minimum(channel);
            traces[SurveyTraceLayer::Minimum].values[i] = minimum ? *minimum : kNoValue;
        }
        if (traces[SurveyTraceLayer::Average].shown)
            traces[SurveyTraceLayer::Average].values[i] =
                statistics.average(channel).value_or(kNoValue);
        if (traces[SurveyTraceLayer::Occupancy].shown) {
            const std::optional<double> share = statistics.occupancy(channel, threshold);
            // The statistics give a share from 0 to 1 and the axis is in percent: 0.25 becomes 25.
            traces[SurveyTraceLayer::Occupancy].values[i] = share ? *share * 100 : kNoValue;
        }
    }
    if (const ReferenceTrace *reference = m_survey.reference()) {
        SurveyTraceLayer::Trace &trace = traces[SurveyTraceLayer::Reference];
        // The reference may cover only part of the channels. With first 10 and last 12, channels
        // 10 to 12 take levels 0 to 2 and all others stay NaN, so nothing of an earlier, wider
        // reference remains. The range must lie within 0 to 127, since the array index is not
        // checked.
        trace.values.fill(kNoValue);
        for (int channel = reference->first; channel <= reference->last(); ++channel)
            trace.values[std::size_t(channel)] = reference->levels[channel - reference->first];
        trace.name = QStringLiteral("Overlay: ") + QFileInfo(reference->path).fileName();
    }
    m_page.frequencyPage()->chart()->scheduleReplot();
}

void SurveyView::updateMarkers()
{
    const Sweep *sweep = m_survey.lastSweep();
    const SurveyMarkers &markers = m_survey.markers();
    for (int index : {SurveyMarkers::kFirst, SurveyMarkers::kSecond}) {
        MarkerLayer::Marker &shown = m_markers->markers[std::size_t(index)];
        const std::optional<int> channel = markers.channel(index);
        // A marker without a channel is only hidden; its old channel and level stay behind and
        // must not be read while shown is false.
        shown.shown = channel.has_value();
        if (!channel)
            continue;
        shown.channel = *channel;
        // The marker keeps its channel when there is no sweep yet or the last one does not cover
        // it; only its level becomes NaN.
        shown.level = sweep && sweep->covers(*channel) ? sweep->level(*channel) : kNoValue;
    }
    m_markers->readout =
        markers.readout(sweep, [this](int channel) { return frequencyOf(channel); });
    m_page.frequencyPage()->chart()->scheduleReplot();
}

// The model's peak functions return false when the marker did not move; the beep tells the user
// that the key press was received.
void SurveyView::markerMoved(bool moved)
{
    if (!moved)
        m_dialogs.beep();
}

void SurveyView::showOccupancyAxis(bool on)
{
    QCPAxis *share = m_page.frequencyPage()->chart()->yAxis2;
    if (on) {
        // A little beyond 0 and 100 %, so a line at either end stays clear of
        // the plot area's edges and the channel axis.
        share->setRange(-kShareMargin, 100 + kShareMargin);
        auto ticks = QSharedPointer<QCPAxisTickerFixed>::create();
        // Ticks at 0, 20 and so on up to 100. Without a scale strategy the ticker keeps this step
        // at any chart height instead of choosing multiples of it.
        ticks->setTickStep(20);
        ticks->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        share->setTicker(ticks);
        share->setLabel(QStringLiteral("Occupancy [%]"));
        share->setLabelFont(m_page.frequencyPage()->chart()->yAxis->labelFont());
        share->setTickLabelFont(m_page.frequencyPage()->chart()->yAxis->tickLabelFont());
    }
    share->setVisible(on);
    m_page.frequencyPage()->chart()->scheduleReplot();
}

QStringList SurveyView::sampleStatisticsText() const
{
    if (!m_menu->sampleStatistics()->isChecked())
        return {};
    const LevelHistogram &samples = m_survey.sampleStatistics();
    // This test has to come before the text below, which dereferences the minimum, mean, maximum
    // and share without checking that they hold a value.
    if (samples.count() == 0)
        return {QStringLiteral("Since Start: no samples yet")};
    // The sampling threshold of the time page, not the scan threshold the occupancy trace counts
    // against; the two are read from different objects.
    const int threshold = m_monitor.sampling().threshold();
    return {QStringLiteral("Since Start: %1 samples").arg(samples.count()),
            QStringLiteral("Min %1 dBm   Avg %2 dBm   Max %3 dBm")
                .arg(*samples.minimum())
                .arg(withOneDecimal(*samples.mean()))
                .arg(*samples.maximum()),
            QStringLiteral("At or above %1 dBm: %2 % of samples")
                .arg(threshold)
                .arg(withOneDecimal(*samples.shareAtOrAbove(threshold) * 100))};
}

void SurveyView::chooseOverlay()
{
    const QString path = m_dialogs.openFileName(
        &m_page, QStringLiteral("Overlay graph data"), m_folder,
        ui::qtFileFilter(graphfiles::graphFileFilter(graphfiles::GraphFileKind::Frequency)));
    if (!path.isEmpty())
        overlayGraphData(path);
}

bool SurveyView::overlayGraphData(const QString &path)
{
    // Remembered before the file is read, so the next dialog starts in this folder even if the
    // overlay is refused.
    m_folder = QFileInfo(path).absolutePath();
    QString error;
    if (m_survey.overlay(path, &error)) {
        // A successful overlay has set the reference, so it can be dereferenced here; its notices
        // go to the monitor's messages and not into a dialog.
        for (const QString &notice : m_survey.reference()->notices)
            m_monitor.writeMessage(notice);
        return true;
    }
    m_dialogs.warn(error);
    return false;
}

// Checking the entry asks for the file; unchecking it closes the log.
void SurveyView::chooseLog(bool on)
{
    if (!on) {
        m_survey.stopLog();
        return;
    }
    // Qt has already checked the entry when triggered arrives. The mark is taken back until
    // startLog() succeeds, so a cancelled dialog or a file that cannot be written leaves the entry
    // unchecked.
    m_menu->log()->setChecked(false);
    const QString path =
        m_dialogs.saveFileName(&m_page, QStringLiteral("Log sweeps to CSV file"),
                               QDir(m_folder).filePath(QStringLiteral("survey.csv")),
                               QStringLiteral("Survey logs (*.csv);;All files (*)"));
    if (!path.isEmpty())
        startLog(path);
}

bool SurveyView::startLog(const QString &path)
{
    m_folder = QFileInfo(path).absolutePath();
    QString error;
    if (!m_survey.startLog(path, &error)) {
        // Both texts go into one arg() call, which replaces the markers in a single pass; with
        // chained calls a "%2" within the path would be taken for the second marker.
        m_dialogs.warn(QStringLiteral("The survey log %1 cannot be written (%2).")
                           .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // Set only once the log is running, and set here so that a log started without the menu shows
    // as checked too.
    m_menu->log()->setChecked(true);
    return true;
}

} // namespace zmt::survey
