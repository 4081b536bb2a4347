/*
 * Connects the top bar's buttons and lamps to the terminal and its serial link, and keeps the port
 * to open next in m_port. A press on the port button closes an open port or opens m_port, after
 * asking for the adapter's address where the terminal needs a control connection. The buttons do
 * not touch the lamps: those follow the terminal's opened and closed signals and the link's DSR
 * and CTS signals. The port dialog replaces m_port, so a new choice takes effect at the next open.
 */
#include "shell/PortControls.h"

#include "core/Terminal.h"
#include "core/TerminalSettings.h"
#include "lan/AdapterConnection.h"
#include "lan/widgets/TcpIpForm.h"
#include "shell/CautionDialog.h"
#include "shell/ComPortDialog.h"
#include "shell/TopBar.h"
#include "transport/SerialLink.h"
#include "ui/LedIndicator.h"
#include "ui/UserDialogs.h"

#include <QComboBox>
#include <QPushButton>

namespace zmt::shell {

PortControls::PortControls(core::Terminal &terminal, TopBar &topBar, ui::UserDialogs &dialogs,
                           const core::SettingsFile &settings, QWidget &window)
    : QObject(&window), m_terminal(terminal), m_topBar(topBar), m_dialogs(dialogs),
      m_settings(settings), m_comPortDialog(new ComPortDialog(&window))
{
    const core::SerialPortSettings port = core::readSerialPortSettings(settings);
    // Name and bit rate come from the settings; the other parameters keep the defaults of
    // PortParameters until the dialog's choice replaces them all.
    m_port.portName = port.portName;
    m_port.bitRate = port.bitRate;
    topBar.comPortButton()->setText(m_port.portName + QStringLiteral(" Port"));

    transport::SerialLink &link = terminal.link();
    connect(&link, &transport::SerialLink::dsrChanged, topBar.dsrLed(), &ui::LedIndicator::setOn);
    connect(&link, &transport::SerialLink::ctsChanged, topBar.ctsLed(), &ui::LedIndicator::setOn);
    connect(&terminal, &core::Terminal::portOpened, this, &PortControls::showPortOpened);
    connect(&terminal, &core::Terminal::portClosed, this, &PortControls::showPortClosed);
    connect(topBar.comPortButton(), &QPushButton::clicked, this, &PortControls::pressComPort);
    connect(topBar.comSettingButton(), &QPushButton::clicked, this, &PortControls::pressComSetting);
    connect(topBar.restartButton(), &QPushButton::clicked, this, &PortControls::pressComSetting);
}

void PortControls::usePortForThisRun(const QString &portName)
{
    // Replaces the name the constructor took from the settings, so it has to be called after
    // construction. The bit rate stays. The port dialog later starts from this name too, and
    // accepting it there does store it.
    m_port.portName = portName;
    m_topBar.comPortButton()->setText(m_port.portName + QStringLiteral(" Port"));
}

void PortControls::pressComPort()
{
    // A negative row stands for no selected model. The test precedes the open/close toggle, so
    // such a press just brings the caution panel back.
    if (m_terminal.plan().CurrentModel().Row < 0) {
        if (m_caution)
            m_caution->show();
        return;
    }
    if (m_terminal.isPortOpen()) {
        m_terminal.closePort();
        return;
    }
    // False means the user cancelled the address dialog; the port then stays closed.
    if (!connectAdapterFirst())
        return;
    m_terminal.openPort(m_port);
}

// Cancelling the address leaves the port closed. The port opens while the
// connection is made; what the DTR control sends meanwhile waits for it.
bool PortControls::connectAdapterFirst()
{
    if (!m_terminal.needsControlConnection())
        return true;
    // setAdapterLink must have supplied the form and the connection before a model that needs them
    // is opened, as both are used from here on.
    if (m_dialogs.runModal(*m_tcpIpForm) != QDialog::Accepted)
        return false;
    m_adapterConnection->connectToAdapter(m_tcpIpForm->RemoteAddress(),
                                          m_tcpIpForm->RemotePort().toUShort());
    return true;
}

void PortControls::pressComSetting()
{
    // The port is closed before the dialog appears, so cancelling leaves it closed, with m_port as
    // it was.
    m_terminal.closePort();
    m_comPortDialog->present(m_terminal.link().catalog().ports(), m_port);
    if (m_dialogs.runModal(*m_comPortDialog) != QDialog::Accepted)
        return;
    m_port = m_comPortDialog->chosen();
    m_topBar.modelSelector()->setEnabled(true);
    m_topBar.comPortButton()->setText(m_port.portName + QStringLiteral(" port"));
    // The choice holds for this run even when it cannot be stored.
    QString error;
    // The new port is already in use by m_port and the button's text at this point, so a failed
    // write costs nothing but the stored copy.
    if (!core::writeSerialPortSettings(m_settings, {m_port.portName, m_port.bitRate}, &error))
        m_dialogs.warn(
            QStringLiteral("The port choice could not be saved; it holds for this run only.\n%1")
                .arg(error));
}

void PortControls::showPortOpened()
{
    m_topBar.dtrLed()->setOn(false);
    m_topBar.setPortLed(true);
    const transport::SerialLink &link = m_terminal.link();
    // The change signals tell about later changes, so the lamps take their first state from the
    // link here. A line whose state is not known yet shows as off.
    m_topBar.dsrLed()->setOn(link.dsr().value_or(false));
    m_topBar.ctsLed()->setOn(link.cts().value_or(false));
}

void PortControls::showPortClosed()
{
    // A closed port has no line states to show, so the lamps are cleared here and do not wait for
    // a signal from the link.
    m_topBar.dtrLed()->setOn(false);
    m_topBar.dsrLed()->setOn(false);
    m_topBar.ctsLed()->setOn(false);
    m_topBar.setPortLed(false);
}

} // namespace zmt::shell
