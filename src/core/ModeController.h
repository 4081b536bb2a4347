#pragma once

#include <QObject>
#include <functional>

namespace zmt::engine {
class FeatureLink;
}

namespace zmt::core {

// The main window's two tabs and the Air Monitor's two inner pages.
enum class MainPage { ControlTest = 0, AirMonitor = 1 };
enum class AirPage { Frequency = 0, Time = 1 };

// The fourth panel of the status bar: the time page's sample number.
inline constexpr int kSampleNumberPanel = 3;

// What the page changes of the window mean to the module's traffic: which
// feature owns the RSSI answers, whether the console echoes, and the channel
// command each change queues. The window reports its tab changes and applies
// the widget side (enable groups, menus, the stamp panel) from the signals.
class ModeController : public QObject
{
    Q_OBJECT
public:
    explicit ModeController(engine::FeatureLink &link, QObject *parent = nullptr);

    MainPage mainPage() const { return m_mainPage; }
    AirPage airPage() const { return m_airPage; }

    // The user changed the main tab.
    void showMainPage(MainPage page);
    // The user changed the Air Monitor's inner page.
    void showAirPage(AirPage page);
    // A port was just opened: the console owns the traffic again, and the
    // exchange the opening queued stays as it is.
    void portOpened();
    // Another model was selected: the measurements stop as before a page
    // change, since their channels are the old model's.
    void modelChanged();

    // The channel the time page measures, which the module is set to when
    // that page becomes the inner page; without a source, the channel the
    // module reported last.
    void setMeasuringChannelSource(std::function<int()> source);

signals:
    // Before every page change and at a model change: every running
    // measurement stops.
    void stopMeasurements();
    void consoleShown();
    // The Air Monitor tab was entered, or its inner page changed on it.
    void airMonitorShown(zmt::core::AirPage page);
    // After a change of the main tab.
    void mainPageChanged(zmt::core::MainPage page);
    // After a change of the inner page while the Air Monitor tab shows.
    void airPageChanged(zmt::core::AirPage page);

private:
    void enterAirMonitor();
    int measuringChannel() const;

    engine::FeatureLink &m_link;
    std::function<int()> m_measuringChannel;
    MainPage m_mainPage = MainPage::ControlTest;
    AirPage m_airPage = AirPage::Frequency;
};

} // namespace zmt::core
