#pragma once

#include "core/CHPlan.h"
#include "core/ControlConnection.h"
#include "core/EncodingRule.h"
#include "core/ModeController.h"
#include "engine/Engine.h"
#include "engine/EventLoopClock.h"
#include "engine/PumpDriver.h"
#include "transport/PortParameters.h"

#include <QObject>
#include <memory>

namespace zmt::transport {
class SerialLink;
} // namespace zmt::transport

namespace zmt::core {

struct StartupSettings;

// One running terminal: the engine, its pump, the serial link, the model
// plan and the state they share. It knows no widget; the window, the
// command-line tool and the tests each make one and supply the engine's
// seams.
class Terminal : public QObject
{
    Q_OBJECT
public:
    enum class OpenResult { Opened, CannotOpen, NoDsr };

    // `variants` are the model rows the build adds to the six.
    explicit Terminal(std::span<const TVariantModel> variants = VariantModels,
                      QObject *parent = nullptr);
    ~Terminal() override;

    engine::Engine &engine() { return m_engine; }
    engine::EngineState &state() { return m_engine.state(); }
    engine::FeatureLink &features() { return m_engine.features(); }
    transport::SerialLink &link() { return *m_link; }
    CHPlan &plan() { return m_plan; }
    ModeController &modes() { return m_modes; }
    // How text becomes bytes on the wire and in the graph files.
    EncodingRule &textEncoding() { return m_textEncoding; }
    // The clock of the engine's waits and of the port's paced sequences; the
    // event loop's unless a test supplies another.
    void setClock(engine::Clock *clock);
    // The adapter connection LAN models use; nothing when there is none.
    void setControlConnection(ControlConnection *connection);
    // What the settings file sets at start: the idle pump's CPUpower and the
    // text encoding.
    void applyStartupSettings(const StartupSettings &settings);

    // Selects the model at `index` of the offered models (the model
    // selector's index): running measurements stop, then modelSelected()
    // tells the views. False, with the model kept, for an index that offers
    // none.
    bool selectModel(int index);
    bool isModelSelected(int index) const;
    // The Air Monitor needs a module in command mode that receives: never
    // for a transmit-only model.
    bool offersAirMonitor() const;
    // A LAN model's port opens with its adapter's control connection, so
    // while that is not up the address is asked for first.
    bool needsControlConnection() const;

    // The port was opened and DSR was present (or cannot be reported).
    bool PortOpenOk() const { return m_portOpenOk; }
    bool isPortOpen() const;

    // Starts opening the port: it settles, DTR is released (on a LAN model
    // the adapter is given time to answer the release), and the exchange
    // that learns the module's channel and equipment ID begins: "@CH", then
    // "@MO" after its answer. The waits are the clock's; openingEnded()
    // tells how it went. Failures are told through the engine's alerts. A
    // port without DSR stays open, so the next close closes it. Nothing
    // starts while an opening or the closing commands are under way.
    void openPort(const transport::PortParameters &parameters);
    bool isOpening() const { return m_opening; }
    // Also ends an opening under way, which then did not open.
    void closePort();
    // The adapter's control connection broke or could not be made. The
    // reason goes to the console; the port of a LAN model closes as the
    // user's close does, after an opening under way, so the user can try
    // again.
    void controlConnectionLost(const QString &reason);
    // Puts back the channel and, if the module reported it, the equipment ID
    // it had when the port was opened, straight to the port and paced, then
    // closes the port, before the window closes; closingCommandsWritten()
    // follows. An opening under way ends first. False when the port is
    // closed and nothing is written; true also while the commands are
    // already under way.
    bool writeClosingCommands();

signals:
    void modelSelected(int index);
    void portOpened();
    void portClosed();
    // Every opening ends with one, after portOpened() when it opened.
    void openingEnded(core::Terminal::OpenResult result);
    void closingCommandsWritten();

private:
    void checkOpenedPort(bool opened, const QString &portName);
    void awaitLineRelease(int waitedMs);
    void startExchange();
    void endOpening(OpenResult result);
    // An opening under way ends without opening; false when none was.
    bool abandonOpening();
    void writeClosingEquipmentId();
    void endClosingCommands();
    void onLinkLost(const QString &report);
    bool usesControlConnection() const;
    void dropControlConnection();

    // Declared before the engine that waits on it.
    engine::EventLoopClock m_eventLoopClock;
    engine::Engine m_engine;
    // Declared after the engine they use, so they go first.
    std::unique_ptr<engine::PumpDriver> m_pump;
    std::unique_ptr<transport::SerialLink> m_link;
    CHPlan m_plan;
    ModeController m_modes{m_engine.features()};
    EncodingRule m_textEncoding;
    ControlConnection *m_control = nullptr;
    bool m_portOpenOk = false;
    bool m_opening = false;
    bool m_controlLostWhileOpening = false;
    bool m_writingClosingCommands = false;
    engine::Deferral m_openingStep;
    engine::Deferral m_closingStep;
};

} // namespace zmt::core
