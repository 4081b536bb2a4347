#pragma once

#include "shell/SettingsFile.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace zmt::engine {
class Waiter;
} // namespace zmt::engine

namespace zmt::shell {
class UserDialogs;
} // namespace zmt::shell

namespace zmt::lan {

class NoticeBoard;

// The TCP/IP address dialog: the LAN adapter's address and its fixed control
// port. Created once at start, when it reads both from the settings file;
// shown modally before a LAN model's port is opened. Confirming it (OK or
// saving) replaces RemoteAddress and RemotePort; cancelling puts the fields
// back to them.
class TTcpIpForm : public QDialog
{
    Q_OBJECT

public:
    TTcpIpForm(const shell::SettingsFile &settings, shell::UserDialogs &dialogs,
               NoticeBoard &notices, engine::Waiter &waiter, QWidget *parent = nullptr);

    QString RemoteAddress() const { return m_remoteAddress; }
    QString RemotePort() const { return m_remotePort; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
    void saveSettings();
    void showConfirmed();

    shell::SettingsFile m_settings;
    shell::UserDialogs &m_dialogs;
    NoticeBoard &m_notices;
    engine::Waiter &m_waiter;
    QLineEdit *m_address;
    QSpinBox *m_port;
    QString m_remoteAddress;
    QString m_remotePort;
};

} // namespace zmt::lan
