/*
 * Routes each signal-level answer of the module by the link's current measure state: to the
 * console as text, to the frequency scan, or to the time sampling. The constructor builds both
 * measurements on one shared set of variables, subscribes a single handler to the three answer
 * codes, and ties the mode controller's signals to the measurements. What the measurements ask of
 * the window is passed on as this object's own signals.
 */
#include "airmonitor/AirMonitor.h"

#include "core/ModeController.h"
#include "engine/FeatureLink.h"
#include "engine/ResponseCodes.h"

namespace zmt::airmonitor {
namespace {

namespace ResponseType = engine::ResponseType;

// A level in dBm, with the form it arrived in; the frequency scan takes both, the console and the
// time sampling the level alone.
struct Reading
{
    qint32 level;
    LevelForm form;
};

// "RA" and "RS" carry the dBm without their sign, "AM" a byte 256 above it.
Reading readingOf(const engine::Response &r)
{
    // A value of 0xA0 is 160, and 160 - 256 gives -96 dBm.
    if (r.type == ResponseType::AM)
        return {r.value - 256, LevelForm::TwoDigit};
    return {-r.value, LevelForm::Decimal};
}

QString consoleLine(const engine::Response &r, qint32 level)
{
    // "AM" and "RA" share the noise caption; "RS" alone is reported as the last signal.
    const QString caption = r.type == ResponseType::RS
                                ? QStringLiteral("Last signal level received: ")
                                : QStringLiteral("Noise level: ");
    return caption + QString::number(level) + QStringLiteral("dBm");
}

} // namespace

AirMonitor::AirMonitor(engine::FeatureLink &link, const core::CHPlan &plan,
                       core::ModeController &modes, std::unique_ptr<engine::Ticker> samplingTimer,
                       QObject *parent)
    : QObject(parent), m_link(link), m_modes(modes),
      m_scan(new FrequencyScan(link, plan, m_variables, m_table, this)),
      m_sampling(
          new TimeSampling(link, plan, m_variables, m_samples, std::move(samplingTimer), this)),
      m_handlers{link.subscribe(ResponseType::AM, [this](const auto &r) { onRssi(r); }),
                 link.subscribe(ResponseType::RA, [this](const auto &r) { onRssi(r); }),
                 link.subscribe(ResponseType::RS, [this](const auto &r) { onRssi(r); })},
      m_listFeed(link, [this](const QString &line) { emit rssiLine(line); })
{
    // The callback captures this object and, unlike the connections below, is not dropped by Qt
    // when the object dies; the destructor has to clear it.
    modes.setMeasuringChannelSource([this] { return m_sampling->measuringChannel(); });
    connect(&modes, &core::ModeController::stopMeasurements, this, &AirMonitor::stopMeasurements);
    connect(&modes, &core::ModeController::airPageChanged, this, [this](core::AirPage page) {
        if (page == core::AirPage::Time)
            m_sampling->pageEntered();
    });
    // Entering or leaving the tab shows the module's channel on the time page.
    connect(&modes, &core::ModeController::mainPageChanged, this,
            [this] { m_sampling->showChannel(m_link.state().ActiveChannel); });
    connect(m_sampling, &TimeSampling::channelDisplayRequested, this,
            &AirMonitor::channelDisplayRequested);
    connect(m_scan, &FrequencyScan::controlPageEnabled, this, &AirMonitor::controlPageEnabled);
    connect(m_sampling, &TimeSampling::controlPageEnabled, this, &AirMonitor::controlPageEnabled);
}

AirMonitor::~AirMonitor()
{
    // Left in place, the callback would reach through a destroyed object, so the mode controller
    // must still be alive here.
    m_modes.setMeasuringChannelSource({});
}

engine::MeasureState AirMonitor::measureState() const
{
    return m_link.state().measureState;
}

void AirMonitor::stopMeasurements()
{
    // Both are stopped without asking which one is running.
    m_scan->setRunning(false);
    m_sampling->setRunning(false);
}

void AirMonitor::writeMessage(const QString &text)
{
    m_link.writeMessage(text);
}

void AirMonitor::checkChannelRange()
{
    m_scan->checkChannelRange();
}

void AirMonitor::onRssi(const engine::Response &response)
{
    const Reading reading = readingOf(response);
    switch (m_link.state().measureState) {
    case engine::MeasureState::Console:
        m_link.writeMessage(consoleLine(response, reading.level));
        break;
    case engine::MeasureState::FrequencyDomain:
        if (m_scan->isRunning()) {
            m_scan->takeLevel(reading.level, reading.form);
        } else {
            // An answer to a request that was still queued when the scan
            // stopped: the module measured the channel the scan would have
            // taken next, and the list names that one.
            m_link.setRssiChannel(m_variables.ScanChannel);
        }
        break;
    case engine::MeasureState::TimeDomain:
        // Passed on whether or not the sampling is running; only the scan is asked that here.
        m_sampling->takeLevel(reading.level);
        break;
    }
}

} // namespace zmt::airmonitor
