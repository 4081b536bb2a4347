#pragma once

#include <QObject>

namespace zmt::engine {
class FeatureLink;
}

namespace zmt::airmonitor {

// What the frequency scan and the time sampling share: the Start/Stop
// button's run state, a start refused outside command mode, the progress
// bar, and the half of a stop that hands the module back.
class Measurement : public QObject
{
    Q_OBJECT
public:
    // The Start/Stop button's state is the measurement's run state.
    bool isRunning() const { return m_running; }
    // The user pressed Start/Stop; a start needs command mode.
    void press(bool on);
    // The terminal switches the button (page changes, selectors, a click on
    // the chart); switching it on starts, off stops.
    void setRunning(bool on);
    int progress() const { return m_progress; }

signals:
    void runningChanged(bool on);
    // Every start and stop: the clicked point and the chart's hint go.
    void switched();
    void progressChanged(int value);
    void progressRangeChanged(int minimum, int maximum);
    void controlPageEnabled(bool enabled);

protected:
    explicit Measurement(engine::FeatureLink &link, QObject *parent);

    virtual void start() = 0;
    virtual void stop();
    void setProgress(int value);

    engine::FeatureLink &m_link;

private:
    bool m_running = false;
    int m_progress = 0;
};

} // namespace zmt::airmonitor
