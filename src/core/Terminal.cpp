#include "core/Terminal.h"

#include "core/TerminalSettings.h"
#include "engine/HexText.h"
#include "transport/PortAccess.h"
#include "transport/SerialLink.h"

#include <utility>

namespace zmt::core {
namespace {

// A port just opened is given time to settle before it is used.
constexpr int kOpeningPauseMs = 500;
// The adapter's answers are read for up to half a second after it connects
// and after each packet, so the release is answered within about a second.
constexpr int kLineReleaseLimitMs = 1500;
constexpr int kLineReleasePollMs = 10;
// The module's time to take each closing command.
constexpr int kClosingCommandMs = 250;

} // namespace

Terminal::Terminal(std::span<const TVariantModel> variants, QObject *parent)
    : QObject(parent), m_pump(std::make_unique<engine::PumpDriver>(m_engine)),
      m_link(std::make_unique<transport::SerialLink>(m_engine.portThread())), m_plan(variants)
{
    m_engine.setClock(&m_eventLoopClock);
    m_engine.setPortWriter(m_link.get());
    m_engine.setLineControl(m_link.get());
    connect(m_link.get(), &transport::SerialLink::lost, this, &Terminal::onLinkLost);
    connect(m_link.get(), &transport::SerialLink::message, this,
            [this](const QString &text) { m_engine.context().monitor->write(text); });
    connect(m_link.get(), &transport::SerialLink::beep, this,
            [this] { m_engine.context().alerts->beep(); });
}

Terminal::~Terminal()
{
    m_engine.setLineControl(nullptr);
    m_engine.setPortWriter(nullptr);
    dropControlConnection();
}

void Terminal::setClock(engine::Clock *clock)
{
    m_engine.setClock(clock ? clock : &m_eventLoopClock);
}

void Terminal::setControlConnection(ControlConnection *connection)
{
    m_control = connection;
}

void Terminal::applyStartupSettings(const StartupSettings &settings)
{
    m_engine.state().CPUpower = settings.cpuPower;
    m_textEncoding.setEncoding(settings.textEncoding);
}

bool Terminal::selectModel(int index)
{
    if (!m_plan.SelectModel(index))
        return false;
    m_modes.modelChanged();
    emit modelSelected(index);
    return true;
}

bool Terminal::isModelSelected(int index) const
{
    const int row = m_plan.CurrentModel().Row;
    return row >= 0 && row == m_plan.OfferedModels().value(index, -1);
}

bool Terminal::offersAirMonitor() const
{
    return !m_engine.state().isDataMode() && m_plan.CurrentModel().UnitKind != TModelType::Tx;
}

bool Terminal::needsControlConnection() const
{
    return usesControlConnection() && !m_control->isConnected();
}

bool Terminal::usesControlConnection() const
{
    return m_control && m_plan.CurrentModel().linkKind == LinkKind::TcpIp;
}

void Terminal::dropControlConnection()
{
    if (usesControlConnection() && m_control->isConnected())
        m_control->disconnectLink();
}

bool Terminal::isPortOpen() const
{
    return m_link->isOpen();
}

// Each step of the opening runs from the clock; the port closed meanwhile
// (by the user, or gone, which has been told) ends it there.
void Terminal::openPort(const transport::PortParameters &parameters)
{
    if (m_opening || m_writingClosingCommands)
        return;
    m_opening = true;
    const bool opened = m_link->open(parameters).ok();
    m_openingStep =
        m_engine.clock().after(kOpeningPauseMs, [this, opened, portName = parameters.portName] {
            checkOpenedPort(opened, portName);
        });
}

void Terminal::checkOpenedPort(bool opened, const QString &portName)
{
    engine::EngineContext &context = m_engine.context();
    if (!opened) {
        context.alerts->warn(QStringLiteral("COM port can't open.  Please check COM parameter."));
        endOpening(OpenResult::CannotOpen);
        return;
    }
    if (!m_link->isOpen()) {
        endOpening(OpenResult::CannotOpen);
        return;
    }
    const std::optional<bool> dsr = m_link->dsr();
    if (!dsr) {
        context.monitor->write(transport::noModemLinesNote(portName));
    } else if (!*dsr) {
        context.alerts->warn(QStringLiteral("Can't open the port. Please check the hardware."));
        endOpening(OpenResult::NoDsr);
        return;
    }
    m_portOpenOk = true;
    m_link->setReportDsrLoss(true);
    m_link->clearBuffers();
    m_engine.resetLink();
    // The model chosen decides who carries the DTR control from now on.
    m_engine.setLineControl(usesControlConnection() ? static_cast<engine::LineControl *>(m_control)
                                                    : m_link.get());
    context.lineControl->setDtr(false);
    awaitLineRelease(0);
}

// A module still in a data mode would send "@CH" over the air: on a LAN model
// the start-up exchange waits until the adapter has answered the release.
// An adapter that is still being reached gets a bounded while; then the
// exchange goes ahead and the release follows when it can.
void Terminal::awaitLineRelease(int waitedMs)
{
    if (!m_link->isOpen()) {
        endOpening(OpenResult::CannotOpen);
        return;
    }
    if (usesControlConnection() && m_control->isBusy() && waitedMs < kLineReleaseLimitMs) {
        m_openingStep = m_engine.clock().after(kLineReleasePollMs, [this, waitedMs] {
            awaitLineRelease(waitedMs + kLineReleasePollMs);
        });
        return;
    }
    startExchange();
}

void Terminal::startExchange()
{
    m_modes.portOpened();
    engine::EngineState &state = m_engine.state();
    state.ReadyToSend = true;
    m_engine.CommandOut({QByteArrayLiteral("@CH"), QByteArrayLiteral("@MO")});
    state.AwaitingResponse = true;
    m_engine.requestRestart();
    emit portOpened();
    endOpening(OpenResult::Opened);
}

// The control connection that failed during the opening closes the port
// once the opening is over.
void Terminal::endOpening(OpenResult result)
{
    m_opening = false;
    if (std::exchange(m_controlLostWhileOpening, false) && isPortOpen())
        closePort();
    emit openingEnded(result);
}

bool Terminal::abandonOpening()
{
    if (!m_opening)
        return false;
    m_opening = false;
    m_openingStep.cancel();
    m_controlLostWhileOpening = false;
    return true;
}

void Terminal::closePort()
{
    const bool abandoned = abandonOpening();
    m_portOpenOk = false;
    m_link->setReportDsrLoss(false);
    m_engine.context().lineControl->setDtr(false);
    m_link->close();
    m_engine.resetLink();
    // The control connection goes last, after it has released the line.
    dropControlConnection();
    emit portClosed();
    if (abandoned)
        emit openingEnded(OpenResult::CannotOpen);
}

void Terminal::controlConnectionLost(const QString &reason)
{
    m_engine.features().writeMessage(QStringLiteral("LAN adapter connection failed: ") + reason);
    if (!usesControlConnection())
        return;
    if (m_opening)
        m_controlLostWhileOpening = true;
    else if (isPortOpen())
        closePort();
}

bool Terminal::writeClosingCommands()
{
    if (m_writingClosingCommands)
        return true;
    if (abandonOpening())
        emit openingEnded(OpenResult::CannotOpen);
    if (!m_link->isOpen())
        return false;
    m_writingClosingCommands = true;
    m_link->writeLine(QByteArray("@CH" + engine::hex2(m_engine.state().ActiveChannel) + "\r\n"));
    m_closingStep =
        m_engine.clock().after(kClosingCommandMs, [this] { writeClosingEquipmentId(); });
    return true;
}

// An ID the module never reported must not overwrite the one it has.
void Terminal::writeClosingEquipmentId()
{
    const std::optional<int> id = m_engine.state().InitialEquipmentId;
    if (!id || !m_link->isOpen()) {
        endClosingCommands();
        return;
    }
    m_link->writeLine(QByteArray("@EI" + engine::hex2(*id) + "\r\n"));
    m_closingStep = m_engine.clock().after(kClosingCommandMs, [this] { endClosingCommands(); });
}

void Terminal::endClosingCommands()
{
    m_link->close();
    m_writingClosingCommands = false;
    emit closingCommandsWritten();
}

// The link has closed itself. What it received is still parsed: the ring
// is left alone until the next opening resets it. The window hides the
// console as it closes, so the reason is also told where the user looks.
void Terminal::onLinkLost(const QString &report)
{
    m_portOpenOk = false;
    emit portClosed();
    m_engine.context().alerts->warn(report);
}

} // namespace zmt::core
