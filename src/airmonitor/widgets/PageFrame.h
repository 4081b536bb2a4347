#pragma once

#include <functional>

class QWidget;

namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::airmonitor {

class LedProgressBar;
class Measurement;
class StartStopButton;

// What the frequency and time pages build alike around their charts.
// Lays the page out: its controls above, the chart with its threshold
// slider on the right below.
void layOutPage(QWidget *page, QWidget *controls, QWidget *chart, QWidget *threshold);

// The Start/Stop button and the progress bar follow the measurement; at
// every start and stop the chart's hint goes, the chart takes the focus if
// shown, and `switched` runs.
void connectRunControls(Measurement &measurement, StartStopButton *startStop,
                        LedProgressBar *progress, QWidget *chart, ui::DisplayPacer &pacer,
                        std::function<void()> switched);

} // namespace zmt::airmonitor
