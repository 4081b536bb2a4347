#pragma once

#include <QPushButton>

namespace zmt::airmonitor {

// A measurement's switch: "Start" in blue while off, "Stop" in red on
// yellow while on. It shows the measurement's state; a press only asks.
class StartStopButton final : public QPushButton
{
    Q_OBJECT
public:
    explicit StartStopButton(QWidget *parent = nullptr);

    void showRunning(bool on);

signals:
    void switchRequested(bool on);
};

} // namespace zmt::airmonitor
