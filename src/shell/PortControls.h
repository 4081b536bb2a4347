#pragma once

#include "transport/PortParameters.h"

#include <QObject>

class QWidget;

namespace zmt::core {
class SettingsFile;
class Terminal;
} // namespace zmt::core
namespace zmt::lan {
class AdapterConnection;
class TTcpIpForm;
} // namespace zmt::lan
namespace zmt::ui {
class UserDialogs;
}

namespace zmt::shell {

class ComPortDialog;
class TCaution1Form;
class TopBar;

// The top bar's port controls: "COM Port" opens the port for the selected
// model and closes it, "COM Setting" and "Restart" close it and let the user
// choose the port, and the port's lamps follow the link.
class PortControls : public QObject
{
    Q_OBJECT
public:
    PortControls(core::Terminal &terminal, TopBar &topBar, ui::UserDialogs &dialogs,
                 const core::SettingsFile &settings, QWidget &window);

    void setCautionDialog(TCaution1Form *caution) { m_caution = caution; }
    // The control connection a LAN model's port opens with, and the dialog
    // that asks for the adapter's address.
    void setAdapterLink(lan::AdapterConnection *connection, lan::TTcpIpForm *form)
    {
        m_adapterConnection = connection;
        m_tcpIpForm = form;
    }

    const transport::PortParameters &port() const { return m_port; }
    // A port chosen on the command line: used for this run, not stored.
    void usePortForThisRun(const QString &portName);
    void pressComPort();
    void pressComSetting();

private:
    bool connectAdapterFirst();
    void showPortOpened();
    void showPortClosed();

    core::Terminal &m_terminal;
    TopBar &m_topBar;
    ui::UserDialogs &m_dialogs;
    const core::SettingsFile &m_settings;
    transport::PortParameters m_port;
    ComPortDialog *m_comPortDialog;
    TCaution1Form *m_caution = nullptr;
    lan::AdapterConnection *m_adapterConnection = nullptr;
    lan::TTcpIpForm *m_tcpIpForm = nullptr;
};

} // namespace zmt::shell
