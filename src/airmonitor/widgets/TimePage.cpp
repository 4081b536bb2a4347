#include "airmonitor/widgets/TimePage.h"

#include "airmonitor/LevelText.h"
#include "airmonitor/SelectedFrequency.h"
#include "airmonitor/TimeSampling.h"
#include "airmonitor/widgets/ChannelList.h"
#include "airmonitor/widgets/ChartColours.h"
#include "airmonitor/widgets/ChartTitles.h"
#include "airmonitor/widgets/LedProgressBar.h"
#include "airmonitor/widgets/PageFrame.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/ThresholdSlider.h"
#include "airmonitor/widgets/TimeChart.h"
#include "core/CHPlan.h"
#include "ui/DisplayPacer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace zmt::airmonitor {

TimePage::TimePage(TimeSampling &sampling, const core::CHPlan &plan, ui::DisplayPacer &pacer,
                   QWidget *parent)
    : QWidget(parent), m_sampling(sampling), m_plan(plan), m_pacer(pacer)
{
    m_chart = new TimeChart(this);
    m_chart->setToolTip(QStringLiteral("Click a sample to read its level."));
    m_chart->setTitleLines(initialTitle());
    m_threshold = new ThresholdSlider(QStringLiteral("%"), this);
    // buildControls() runs as an argument here and creates m_channel, m_samplingPoints and
    // m_progress, which the lines below use. Those pointers are unset before this call.
    layOutPage(this, buildControls(), m_chart, m_threshold);
    // Before a model is chosen the page offers the 429 MHz plan's channels.
    fillChannelList(m_channel, 7, 46, m_sampling.measuringChannel());
    m_chart->setPointCount(m_samplingPoints->value());
    m_progress->setRange(0, m_samplingPoints->value());
    // Needs the chart, the threshold slider and the controls to exist, as each of them is an end
    // of some connection.
    connectSampling();
}

QWidget *TimePage::buildControls()
{
    auto *controls = new QWidget(this);
    auto *rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(second);
    m_startStop = new StartStopButton(controls);

    m_samplingTime = new QSpinBox(controls);
    m_samplingTime->setToolTip(QStringLiteral("Set the sampling time."));
    // The range comes before the value because a spin box clamps what it is given, and its own
    // default range is 0 to 99: a sampling time of 100 would be shown as 99.
    m_samplingTime->setRange(TimeSampling::kMinSamplingTimeMs, std::numeric_limits<int>::max());
    m_samplingTime->setSingleStep(10);
    m_samplingTime->setValue(m_sampling.samplingTime());
    m_samplingPoints = new QSpinBox(controls);
    m_samplingPoints->setToolTip(QStringLiteral("min = 10, max = 5000"));
    m_samplingPoints->setRange(10, TimeSampling::kMaxPoints);
    m_samplingPoints->setSingleStep(10);
    m_samplingPoints->setValue(m_sampling.points());

    auto *mode = new QGroupBox(QStringLiteral(" Measurement "), controls);
    mode->setToolTip(QStringLiteral("Specify the measurement mode."));
    auto *modeRow = new QHBoxLayout(mode);
    modeRow->setContentsMargins(6, 0, 6, 2);
    m_repeat = new QRadioButton(QStringLiteral("Repeat"), mode);
    m_oneShot = new QRadioButton(QStringLiteral("One-shot"), mode);
    // Radio buttons with the same parent exclude each other, so the group box alone makes these
    // two a pair.
    m_repeat->setChecked(true);
    modeRow->addWidget(m_repeat);
    modeRow->addWidget(m_oneShot);

    m_channel = new QComboBox(controls);
    m_channel->setToolTip(QStringLiteral("Specify measuring channel"));
    m_channel->setMinimumContentsLength(3);
    m_points = new QCheckBox(QStringLiteral("Points"), controls);
    m_points->setToolTip(QStringLiteral("Show points on the graph."));
    m_points->setChecked(true);
    m_areaLine = new QCheckBox(QStringLiteral("Area line"), controls);
    m_areaLine->setToolTip(QStringLiteral("Show area lines on the graph."));
    m_progress = new LedProgressBar(controls);

    row->addWidget(m_startStop);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Sampling time"), controls));
    row->addWidget(m_samplingTime);
    row->addWidget(new QLabel(QStringLiteral(" ms "), controls));
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Sampling points"), controls));
    row->addWidget(m_samplingPoints);
    row->addSpacing(8);
    row->addWidget(mode);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Measuring channel"), controls));
    row->addWidget(m_channel);
    row->addWidget(new QLabel(QStringLiteral("dec"), controls));
    row->addStretch(1);
    second->addWidget(m_points);
    second->addWidget(m_areaLine);
    second->addSpacing(12);
    second->addWidget(m_progress, 1);
    return controls;
}

void TimePage::connectSampling()
{
    TimeSampling *sampling = &m_sampling;
    connectRunControls(m_sampling, m_startStop, m_progress, m_chart, m_pacer,
                       [this] { emit measurementSwitched(); });
    // One point per sample; the chart repaints once a frame whatever the pace.
    connect(sampling, &TimeSampling::pointChanged, this, [this](int index) {
        // The signal carries only the index; the point itself is read from the sampling's series,
        // which must hold the new value by the time the signal is emitted.
        m_chart->setPoint(index, m_sampling.areaSeries()[size_t(index)]);
    });
    connect(sampling, &TimeSampling::areaChanged, this,
            [this] { m_chart->setPoints(m_sampling.areaSeries()); });
    connect(sampling, &TimeSampling::finished, m_chart, &RssiChart::scheduleReplot);
    connect(sampling, &TimeSampling::pointsChanged, this, [this](int points) {
        // Without the blocker setValue() would emit valueChanged, which is connected to
        // TimeSampling::setPoints below, and send the count straight back. The chart and the
        // progress bar follow this signal and not the spin box, so they are updated here by hand.
        const QSignalBlocker blocker(m_samplingPoints);
        m_samplingPoints->setValue(points);
        m_chart->setPointCount(points);
        m_progress->setRange(0, points);
    });
    connect(sampling, &TimeSampling::measuringChannelChanged, this,
            [this](int channel) { selectChannel(m_channel, channel); });
    connect(sampling, &TimeSampling::channelListChanged, this, [this] {
        // The limits are read when the signal arrives, so the plan must already hold the new model
        // when the sampling emits it.
        const core::TCurrentModel &model = m_plan.CurrentModel();
        fillChannelList(m_channel, model.MinCh, model.MaxCh, m_sampling.measuringChannel());
    });

    connect(m_samplingTime, &QSpinBox::valueChanged, sampling, &TimeSampling::setSamplingTime);
    connect(m_samplingPoints, &QSpinBox::valueChanged, sampling, &TimeSampling::setPoints);
    for (QRadioButton *button : {m_repeat, m_oneShot}) {
        // clicked comes from the user's press alone and from the pressed button alone, while
        // toggled would fire for both buttons on a change. The pair is already settled by then, so
        // testing m_oneShot is enough for either button. A press also enables the Start button
        // again after a restored file.
        connect(button, &QRadioButton::clicked, this, [this] {
            m_startStop->setEnabled(true);
            m_sampling.setMode(m_oneShot->isChecked() ? SamplingMode::OneShot
                                                      : SamplingMode::Repeat);
        });
    }
    // activated is emitted for the user's choice only, so refilling the list or selecting a
    // channel from the sampling's signals does not come back through onChannelChosen().
    connect(m_channel, &QComboBox::activated, this, &TimePage::onChannelChosen);
    connect(m_points, &QCheckBox::toggled, m_chart, &TimeChart::setMarkersShown);
    connect(m_areaLine, &QCheckBox::toggled, m_chart, &TimeChart::setAreaLinesShown);
    connect(m_threshold, &ThresholdSlider::valueChanged, this, [this](int level) {
        // The level goes to two places, the chart that shows it and the sampling that measures
        // against it; they would disagree if one were left out.
        m_chart->setThreshold(level);
        m_sampling.setThreshold(level);
    });
    connect(m_chart, &TimeChart::sampleClicked, this, &TimePage::onSampleClicked);
}

void TimePage::onChannelChosen()
{
    const int channel = shownChannel(m_channel);
    m_sampling.selectMeasuringChannel(channel);
    // The level is the one the chart holds now for the last clicked sample, so it can differ from
    // the level shown at the click if that point has been measured again since. Before any click
    // the index is 0, the first sample.
    m_chart->setTitleLine(2, channelChangeReadout(m_channel->currentText(),
                                                  selectedFrequency(m_plan, channel),
                                                  levelText(m_chart->point(m_lastClicked).level)));
}

void TimePage::onSampleClicked(int index, int level)
{
    m_sampling.sampleClicked();
    // Remembered for onChannelChosen(), which gets no sample of its own.
    m_lastClicked = index;
    m_chart->setClickedSample(index);
    const QString value = levelText(level);
    m_chart->setToolTip(value);
    m_chart->setTitleLine(2,
                          timeReadout(m_channel->currentText(),
                                      selectedFrequency(m_plan, shownChannel(m_channel)), value));
}

void TimePage::resetForModel()
{
    m_chart->setTitleLines(resetTitle());
    m_sampling.resetForModel();
}

void TimePage::restoreFile(const GraphFileContent &content, const QString &line1,
                           const QString &line2)
{
    // The run is stopped before anything is replaced, then the reset clears the way for the file's
    // content. The titles come last: resetForModel() writes its own title lines, and the channel
    // is read from the list only after the sampling's signals have had their chance to change it.
    m_sampling.setRunning(false);
    resetForModel();
    m_sampling.restoreFile(content);
    m_chart->setTitleLines({line1, line2,
                            loadedTimeReadout(m_channel->currentText(),
                                              selectedFrequency(m_plan, shownChannel(m_channel)))});
}

void TimePage::setColours(const core::GraphColours &colours)
{
    m_chart->setColours(timeChartColours(colours));
    m_sampling.recolour();
}

} // namespace zmt::airmonitor
