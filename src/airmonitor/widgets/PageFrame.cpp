/*
 * Arranges a page's widgets and ties a Measurement to them through signals alone. Requests go from
 * the button to press(); state comes back through runningChanged, switched and the two progress
 * signals. Progress values take the way through the pacer, the others arrive directly.
 */
#include "airmonitor/widgets/PageFrame.h"

#include "airmonitor/Measurement.h"
#include "airmonitor/widgets/LedProgressBar.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "ui/DisplayPacer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zmt::airmonitor {

void layOutPage(QWidget *page, QWidget *controls, QWidget *chart, QWidget *threshold)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls);
    auto *chartRow = new QHBoxLayout;
    chartRow->addWidget(chart, 1);
    chartRow->addWidget(threshold);
    layout->addLayout(chartRow, 1);
}

void connectRunControls(Measurement &measurement, StartStopButton *startStop,
                        LedProgressBar *progress, QWidget *chart, ui::DisplayPacer &pacer,
                        std::function<void()> switched)
{
    Measurement *source = &measurement;
    QObject::connect(startStop, &StartStopButton::switchRequested, source, &Measurement::press);
    QObject::connect(source, &Measurement::runningChanged, startStop,
                     &StartStopButton::showRunning);
    // The chart is the context object, so the connection ends with it. `switched` must hold a
    // callable, as calling an empty std::function throws.
    QObject::connect(source, &Measurement::switched, chart,
                     [chart, switched = std::move(switched)] {
                         chart->setToolTip(QString());
                         if (chart->isVisible())
                             chart->setFocus(Qt::OtherFocusReason);
                         switched();
                     });
    QObject::connect(source, &Measurement::progressRangeChanged, progress,
                     &LedProgressBar::setRange);
    // The progress follows every point, at the display's pace.
    QObject::connect(source, &Measurement::progressChanged, progress, [source, progress, &pacer] {
        // Signals that arrive while an update is pending add nothing. The value is read when the
        // update runs, so it is the latest one. The pacer is held by reference and must outlive
        // this connection.
        if (!pacer.isScheduled(progress))
            pacer.schedule(progress,
                           [source, progress] { progress->setValue(source->progress()); });
    });
}

} // namespace zmt::airmonitor
