/*
 * A click is taken back at once and handed on as a request; the face changes when showRunning() is
 * called with the new state.
 */
#include "airmonitor/widgets/StartStopButton.h"

#include <QSignalBlocker>

namespace zmt::airmonitor {

StartStopButton::StartStopButton(QWidget *parent) : QPushButton(QStringLiteral("Start"), parent)
{
    setCheckable(true);
    setToolTip(QStringLiteral("Start and stop measurement"));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Start")) + 48);
    setStyleSheet(
        QStringLiteral("QPushButton { color: #0000ff; font-weight: bold; padding: 4px 10px; }"
                       "QPushButton:checked { color: #ff0000; background-color: #ffff00;"
                       " border: 1px solid #808080; border-radius: 2px; }"
                       "QPushButton:disabled { color: #808080; }"));
    // Qt has already toggled the button, so `checked` is the state asked for. The face is reset
    // before the signal, or the reset would overwrite what a directly connected receiver shows.
    connect(this, &QPushButton::clicked, this, [this](bool checked) {
        // The measurement decides; until it has, the face stays as it was.
        showRunning(!checked);
        emit switchRequested(checked);
    });
}

void StartStopButton::showRunning(bool on)
{
    // setChecked() would otherwise emit toggled() for a change that no user made.
    const QSignalBlocker blocker(this);
    setChecked(on);
    setText(on ? QStringLiteral("Stop") : QStringLiteral("Start"));
}

} // namespace zmt::airmonitor
