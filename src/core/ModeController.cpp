#include "core/ModeController.h"

#include "engine/FeatureLink.h"
#include "engine/HexText.h"

namespace zmt::core {
ModeController::ModeController(engine::FeatureLink &link, QObject *parent)
    : QObject(parent), m_link(link)
{}

void ModeController::showMainPage(MainPage page)
{
    emit stopMeasurements();
    m_mainPage = page;
    m_link.setReadyToSend();
    if (page == MainPage::AirMonitor) {
        enterAirMonitor();
    } else {
        // The module goes back to the channel it had when the port was opened.
        m_link.CommandOut({"@CH" + engine::hex2(m_link.state().InitialChannel)});
        m_link.setMeasureState(engine::MeasureState::Console);
        m_link.setAirMonitorActive(false);
        emit consoleShown();
    }
    emit mainPageChanged(page);
}

// The frequency page only asks for levels once its scan starts; the time
// page sets the module to its channel at once, so that a start measures
// the channel the page shows.
void ModeController::showAirPage(AirPage page)
{
    emit stopMeasurements();
    m_airPage = page;
    if (m_mainPage != MainPage::AirMonitor)
        return;
    if (page == AirPage::Frequency) {
        m_link.setMeasureState(engine::MeasureState::FrequencyDomain);
        m_link.setStatusPanel(kSampleNumberPanel, QString());
    } else {
        m_link.setMeasureState(engine::MeasureState::TimeDomain);
        m_link.setReadyToSend();
        m_link.CommandOut({"@CH" + engine::hex2(measuringChannel())});
    }
    emit airPageChanged(page);
    emit airMonitorShown(page);
}

void ModeController::portOpened()
{
    m_mainPage = MainPage::ControlTest;
    m_link.setMeasureState(engine::MeasureState::Console);
    m_link.setAirMonitorActive(false);
}

void ModeController::modelChanged()
{
    emit stopMeasurements();
}

void ModeController::setMeasuringChannelSource(std::function<int()> source)
{
    m_measuringChannel = std::move(source);
}

int ModeController::measuringChannel() const
{
    return m_measuringChannel ? m_measuringChannel() : m_link.state().ActiveChannel;
}

void ModeController::enterAirMonitor()
{
    m_link.CommandOut({QByteArrayLiteral("@CH")});
    m_link.setMeasureState(m_airPage == AirPage::Frequency ? engine::MeasureState::FrequencyDomain
                                                           : engine::MeasureState::TimeDomain);
    m_link.setAirMonitorActive(true);
    emit airMonitorShown(m_airPage);
}

} // namespace zmt::core
