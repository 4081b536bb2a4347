#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace zmt::core {
class CHPlan;
class GraphColours;
} // namespace zmt::core
namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::airmonitor {

struct GraphFileContent;
class LedProgressBar;
class StartStopButton;
class ThresholdSlider;
class TimeChart;
class TimeSampling;

// The "Time Domain" page: the sampling's controls, the area chart and the
// threshold. It shows the sampling and forwards the user's actions to it.
class TimePage final : public QWidget
{
    Q_OBJECT
public:
    TimePage(TimeSampling &sampling, const core::CHPlan &plan, ui::DisplayPacer &pacer,
             QWidget *parent = nullptr);

    TimeChart *chart() const { return m_chart; }
    StartStopButton *startStop() const { return m_startStop; }
    QSpinBox *samplingTime() const { return m_samplingTime; }
    QSpinBox *samplingPoints() const { return m_samplingPoints; }
    QRadioButton *repeat() const { return m_repeat; }
    QRadioButton *oneShot() const { return m_oneShot; }
    QComboBox *measuringChannel() const { return m_channel; }
    QCheckBox *points() const { return m_points; }
    QCheckBox *areaLine() const { return m_areaLine; }
    ThresholdSlider *threshold() const { return m_threshold; }
    LedProgressBar *progress() const { return m_progress; }

    // The chart reset for the model just selected; the sampling's part included.
    void resetForModel();
    // A graph file read back with the title lines 1 and 2 it gives: the
    // reset for its model, then its measurement; the Start button is off.
    void restoreFile(const GraphFileContent &content, const QString &line1, const QString &line2);
    void setColours(const core::GraphColours &colours);

signals:
    void measurementSwitched();

private:
    QWidget *buildControls();
    void connectSampling();
    void onSampleClicked(int index, int level);
    void onChannelChosen();

    TimeSampling &m_sampling;
    const core::CHPlan &m_plan;
    ui::DisplayPacer &m_pacer;
    TimeChart *m_chart;
    StartStopButton *m_startStop;
    QSpinBox *m_samplingTime;
    QSpinBox *m_samplingPoints;
    QRadioButton *m_repeat;
    QRadioButton *m_oneShot;
    QComboBox *m_channel;
    QCheckBox *m_points;
    QCheckBox *m_areaLine;
    ThresholdSlider *m_threshold;
    LedProgressBar *m_progress;
    // The sample whose level the channel change's title line shows.
    int m_lastClicked = 0;
};

} // namespace zmt::airmonitor
