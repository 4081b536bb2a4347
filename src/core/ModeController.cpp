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
        return;
    }
    // The module goes back to the channel it had when the port was opened.
    m_link.CommandOut(1, {"@CH" + engine::hex2(m_link.state().InitialChannel)});
    m_link.setMeasureState(engine::MeasureState::Console);
    m_link.setAirMonitorActive(false);
    emit consoleShown();
}

void ModeController::showAirPage(AirPage page)
{
    emit stopMeasurements();
    m_airPage = page;
    if (m_mainPage != MainPage::AirMonitor)
        return;
    m_link.setReadyToSend();
    enterAirMonitor();
}

void ModeController::portOpened()
{
    m_mainPage = MainPage::ControlTest;
    m_link.setMeasureState(engine::MeasureState::Console);
    m_link.setAirMonitorActive(false);
}

void ModeController::enterAirMonitor()
{
    m_link.CommandOut(1, {QByteArrayLiteral("@CH")});
    m_link.setMeasureState(m_airPage == AirPage::Frequency ? engine::MeasureState::FrequencyDomain
                                                           : engine::MeasureState::TimeDomain);
    m_link.setAirMonitorActive(true);
    emit airMonitorShown(m_airPage);
}

} // namespace zmt::core
