#pragma once

#include "core/SettingsFile.h"
#include "engine/Clock.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace zmt::ui {
class UserDialogs;
}

namespace zmt::lan {

class NoticeBoard;

// The TCP/IP address dialog: the LAN adapter's address and its fixed control
// port. Created once at start, when it reads both from the settings file;
// shown modally before a LAN model's port is opened. Confirming it (OK or
// saving) replaces RemoteAddress and RemotePort; cancelling puts the fields
// back to them. OK closes the dialog after a short notice, on the clock's
// time.
class TTcpIpForm : public QDialog
{
    Q_OBJECT

public:
    TTcpIpForm(const core::SettingsFile &settings, ui::UserDialogs &dialogs, NoticeBoard &notices,
               engine::Clock &clock, QWidget *parent = nullptr);

    QString RemoteAddress() const { return m_remoteAddress; }
    QString RemotePort() const { return m_remotePort; }

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
    void saveSettings();
    void showConfirmed();

    core::SettingsFile m_settings;
    ui::UserDialogs &m_dialogs;
    NoticeBoard &m_notices;
    engine::Clock &m_clock;
    engine::Deferral m_noticeEnd;
    QLineEdit *m_address;
    QSpinBox *m_port;
    QString m_remoteAddress;
    QString m_remotePort;
};

} // namespace zmt::lan
