#pragma once

#include "airmonitor/FreqRssiTable.h"
#include "airmonitor/FrequencyScan.h"
#include "airmonitor/RssiListFeed.h"
#include "airmonitor/ScanVariables.h"
#include "airmonitor/TimeSamples.h"
#include "airmonitor/TimeSampling.h"
#include "engine/EngineState.h"
#include "engine/Subscription.h"

#include <QObject>
#include <array>
#include <memory>

namespace zmt::core {
class CHPlan;
class ModeController;
} // namespace zmt::core
namespace zmt::engine {
class FeatureLink;
class Ticker;
struct Response;
} // namespace zmt::engine

namespace zmt::airmonitor {

// The Air Monitor's measurements and the RSSI answers they live on: the
// table of the frequency scan, the samples of the time page, the channel
// bookkeeping both share, the three RSSI handlers and the response list's
// lines. The window and the command-line tool run the same object.
class AirMonitor : public QObject
{
    Q_OBJECT
public:
    AirMonitor(engine::FeatureLink &link, const core::CHPlan &plan, core::ModeController &modes,
               std::unique_ptr<engine::Ticker> samplingTimer, QObject *parent = nullptr);
    ~AirMonitor() override;

    FrequencyScan &scan() { return *m_scan; }
    TimeSampling &sampling() { return *m_sampling; }
    const FreqRssiTable &table() const { return m_table; }
    const TimeSamples &samples() const { return m_samples; }
    const ScanVariables &variables() const { return m_variables; }

    // Who owns the RSSI answers now: 4 the frequency page, 5 the time page.
    engine::MeasureState measureState() const;

    // Both Start/Stop buttons off.
    void stopMeasurements();
    // One of the terminal's own messages in the console.
    void writeMessage(const QString &text);

public slots:
    // The command panel's channel lists changed.
    void checkChannelRange();

signals:
    // One line of the RSSI response list, CR LF included.
    void rssiLine(const QString &line);
    void channelDisplayRequested(int channel);
    // A measurement runs: the Control & Test page is switched off meanwhile.
    void controlPageEnabled(bool enabled);

private:
    void onRssi(const engine::Response &response);

    engine::FeatureLink &m_link;
    core::ModeController &m_modes;
    FreqRssiTable m_table;
    TimeSamples m_samples;
    ScanVariables m_variables;
    FrequencyScan *m_scan;
    TimeSampling *m_sampling;
    std::array<engine::Subscription, 3> m_handlers;
    // After the handlers, so that its line names the channel just stored.
    RssiListFeed m_listFeed;
};

} // namespace zmt::airmonitor
