/*
 * Joins the scan, its controls and the bar chart into one page. User actions go from the controls
 * to the scan, and the scan's signals come back with a range of channels whose levels or peaks are
 * then copied into the chart. A click on a bar travels from the chart through the page to the
 * scan, and returns to the chart as cross-hair, tooltip and title. Scan, plan and pacer are held
 * by reference, so they must outlive the page.
 */
#include "airmonitor/widgets/FrequencyPage.h"

#include "airmonitor/FrequencyScan.h"
#include "airmonitor/LevelText.h"
#include "airmonitor/SelectedFrequency.h"
#include "airmonitor/widgets/ChannelList.h"
#include "airmonitor/widgets/ChartColours.h"
#include "airmonitor/widgets/ChartTitles.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/LedProgressBar.h"
#include "airmonitor/widgets/PageFrame.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/ThresholdSlider.h"
#include "core/CHPlan.h"
#include "ui/DisplayPacer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zmt::airmonitor {
namespace {

QComboBox *channelSelector(QWidget *parent, const QString &hint)
{
    auto *list = new QComboBox(parent);
    list->setToolTip(hint);
    list->setMinimumContentsLength(3);
    return list;
}

} // namespace

FrequencyPage::FrequencyPage(FrequencyScan &scan, const core::CHPlan &plan, ui::DisplayPacer &pacer,
                             QWidget *parent)
    : QWidget(parent), m_scan(scan), m_plan(plan), m_pacer(pacer)
{
    m_chart = new FrequencyChart(this);
    m_chart->setToolTip(QStringLiteral("Click a bar to read its channel, frequency and level."));
    m_chart->setTitleLines(initialTitle());
    m_threshold = new ThresholdSlider(QStringLiteral("dBm"), this);
    // buildControls sets the pointers to the buttons and selectors, so it has to run before the
    // channel lists are filled and the signals connected.
    layOutPage(this, buildControls(), m_chart, m_threshold);
    // Before a model is chosen the selectors offer channels 0 to 63.
    fillChannelList(m_startChannel, 0, 63, 0);
    fillChannelList(m_endChannel, 0, 63, 63);
    connectScan();
}

QWidget *FrequencyPage::buildControls()
{
    auto *controls = new QWidget(this);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_startStop = new StartStopButton(controls);
    m_startChannel = channelSelector(controls, QStringLiteral("Specify the start channel."));
    m_endChannel = channelSelector(controls, QStringLiteral("Specify the end channel."));
    m_peakHold = new QCheckBox(QStringLiteral("Peak hold"), controls);
    m_peakHold->setToolTip(QStringLiteral("Display the peak value. "));
    m_clearPeaks = new QPushButton(QStringLiteral("Clear peaks"), controls);
    m_clearPeaks->setToolTip(QStringLiteral("Clear the graph peaks"));
    m_progress = new LedProgressBar(controls);

    row->addWidget(m_startStop);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Start Channel"), controls));
    row->addWidget(m_startChannel);
    row->addWidget(new QLabel(QStringLiteral("dec"), controls));
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("End channel"), controls));
    row->addWidget(m_endChannel);
    row->addWidget(new QLabel(QStringLiteral("dec"), controls));
    row->addSpacing(12);
    row->addWidget(m_peakHold);
    row->addWidget(m_clearPeaks);
    row->addSpacing(12);
    // The stretch factor gives the progress bar the width that the other controls leave over.
    row->addWidget(m_progress, 1);
    return controls;
}

void FrequencyPage::connectScan()
{
    FrequencyScan *scan = &m_scan;
    connectRunControls(m_scan, m_startStop, m_progress, m_chart, m_pacer,
                       [this] { emit measurementSwitched(); });
    connect(scan, &FrequencyScan::levelsChanged, this, &FrequencyPage::showLevels);
    connect(scan, &FrequencyScan::peaksChanged, this, &FrequencyPage::showPeaks);
    connect(scan, &FrequencyScan::channelListChanged, this, [this] {
        // The model is fetched from the plan at each signal, so the lists get the limits of the
        // model that is current then.
        const core::TCurrentModel &model = m_plan.CurrentModel();
        fillChannelList(m_startChannel, model.MinCh, model.MaxCh, m_scan.startChannel());
        fillChannelList(m_endChannel, model.MinCh, model.MaxCh, m_scan.endChannel());
    });
    // QComboBox sends activated only when the user picks an entry, so refilling the lists from the
    // scan does not send a selection back to it.
    connect(m_startChannel, &QComboBox::activated, this,
            [this] { m_scan.selectStartChannel(shownChannel(m_startChannel)); });
    connect(m_endChannel, &QComboBox::activated, this,
            [this] { m_scan.selectEndChannel(shownChannel(m_endChannel)); });
    connect(m_peakHold, &QCheckBox::toggled, scan, &FrequencyScan::setPeakHold);
    connect(m_clearPeaks, &QPushButton::clicked, scan, &FrequencyScan::clearPeaks);
    // Chart and scan are told together, so the line drawn and the scan's threshold stay the same
    // number.
    connect(m_threshold, &ThresholdSlider::valueChanged, this, [this](int level) {
        m_chart->setThreshold(level);
        m_scan.setThreshold(level);
    });
    connect(m_chart, &FrequencyChart::barClicked, this, &FrequencyPage::onBarClicked);
}

void FrequencyPage::showLevels(int first, int last)
{
    // Both bounds are inclusive and are clamped before the casts to size_t, where a negative first
    // would become a huge offset.
    first = std::max(first, 0);
    last = std::min(last, FrequencyScan::kChannels - 1);
    // A range wholly outside the channels ends up with last below first after the clamping, and
    // its length would not be positive.
    if (last < first)
        return;
    const auto &levels = m_scan.levelSeries();
    // The chart gets only the changed stretch: channels 4 to 9 are 9 - 4 + 1 = 6 points, and the
    // first of them goes to channel 4.
    m_chart->setLevels(
        first, std::span(levels).subspan(std::size_t(first), std::size_t(last - first + 1)));
}

void FrequencyPage::showPeaks(int first, int last)
{
    // The same clamping as in showLevels; peaks have their own signal, so either series can be
    // updated without copying the other.
    first = std::max(first, 0);
    last = std::min(last, FrequencyScan::kChannels - 1);
    if (last < first)
        return;
    const auto &peaks = m_scan.peakSeries();
    m_chart->setPeaks(first,
                      std::span(peaks).subspan(std::size_t(first), std::size_t(last - first + 1)));
}

// The click stops the scan first: the stop forgets the clicked point, and
// this one is the one to keep.
void FrequencyPage::onBarClicked(BarKind kind, int channel, int level)
{
    m_scan.barClicked();
    m_chart->setClickedBar(kind, channel);
    const QString frequency = selectedFrequency(m_plan, channel);
    const QString value = levelText(level);
    m_chart->setToolTip(QString::number(channel) + QStringLiteral("ch  ") + frequency +
                        QStringLiteral("MHz") + QStringLiteral("  ") + value +
                        QStringLiteral("dBm"));
    // Index 2 is the third title line; the model, file and memo lines above it stay as they are.
    m_chart->setTitleLine(2, frequencyReadout(channel, frequency, value));
}

void FrequencyPage::resetForModel()
{
    m_chart->setTitleLines(resetTitle());
    m_scan.resetForModel();
    // Channel range and bar width come from the plan's current model, so the plan must already
    // hold the new model when this is called.
    const core::TCurrentModel &model = m_plan.CurrentModel();
    m_chart->setChannelRange(model.MinCh, model.MaxCh);
    m_chart->setBarWidthPercent(model.GWidth);
}

void FrequencyPage::restoreFile(const GraphFileContent &content, const QString &line1,
                                const QString &line2)
{
    // The order matters. The run is stopped before its data is replaced, and the reset comes
    // before the restore because it sets the model's own channel range and the blank titles, which
    // the file's range and titles then replace.
    m_scan.setRunning(false);
    resetForModel();
    const FrequencyRestore restore = m_scan.restoreFile(content);
    m_chart->setChannelRange(restore.minCh, restore.maxCh);
    m_chart->setTitleLines({line1, line2, resetTitle().value(2)});
}

void FrequencyPage::setColours(const core::GraphColours &colours)
{
    m_chart->setColours(frequencyChartColours(colours));
    m_scan.recolour();
}

} // namespace zmt::airmonitor
