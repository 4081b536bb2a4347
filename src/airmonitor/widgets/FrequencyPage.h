#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zmt::core {
class CHPlan;
class GraphColours;
} // namespace zmt::core
namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::airmonitor {

struct GraphFileContent;
class FrequencyChart;
class FrequencyScan;
class LedProgressBar;
class StartStopButton;
class ThresholdSlider;
enum class BarKind;

// The "Frequency Domain" page: the scan's controls, the bar chart and the
// threshold. It shows the scan and forwards the user's actions to it.
class FrequencyPage final : public QWidget
{
    Q_OBJECT
public:
    FrequencyPage(FrequencyScan &scan, const core::CHPlan &plan, ui::DisplayPacer &pacer,
                  QWidget *parent = nullptr);

    FrequencyChart *chart() const { return m_chart; }
    StartStopButton *startStop() const { return m_startStop; }
    QComboBox *startChannel() const { return m_startChannel; }
    QComboBox *endChannel() const { return m_endChannel; }
    QCheckBox *peakHold() const { return m_peakHold; }
    QPushButton *clearPeaks() const { return m_clearPeaks; }
    ThresholdSlider *threshold() const { return m_threshold; }
    LedProgressBar *progress() const { return m_progress; }

    // The chart reset for the model just selected; the scan's part included.
    void resetForModel();
    // A graph file read back with the title lines 1 and 2 it gives: the
    // reset for its model, then its measurement; the Start button is off.
    void restoreFile(const GraphFileContent &content, const QString &line1, const QString &line2);
    void setColours(const core::GraphColours &colours);

signals:
    // The scan started or stopped: no point is clicked on either chart.
    void measurementSwitched();

private:
    QWidget *buildControls();
    void connectScan();
    void onBarClicked(BarKind kind, int channel, int level);
    void showLevels(int first, int last);
    void showPeaks(int first, int last);

    FrequencyScan &m_scan;
    const core::CHPlan &m_plan;
    ui::DisplayPacer &m_pacer;
    FrequencyChart *m_chart;
    StartStopButton *m_startStop;
    QComboBox *m_startChannel;
    QComboBox *m_endChannel;
    QCheckBox *m_peakHold;
    QPushButton *m_clearPeaks;
    ThresholdSlider *m_threshold;
    LedProgressBar *m_progress;
};

} // namespace zmt::airmonitor
