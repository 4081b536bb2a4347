#include "lan/widgets/TcpIpForm.h"

#include "core/TerminalSettings.h"
#include "lan/NoticeBoard.h"
#include "lan/XPortControl.h"
#include "lan/widgets/ScreenCentre.h"
#include "ui/UserDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zmt::lan {

namespace {

constexpr int kNoticeMs = 250;

// The port is fixed; a stored value that is no port number gives the adapter's own.
QString portOrDefault(const QString &stored)
{
    bool ok = false;
    const int port = stored.trimmed().toInt(&ok);
    return ok && port >= 0 && port <= 65535 ? QString::number(port)
                                            : QString::number(XPortControl::kControlPort);
}

QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1StringView(name));
    button->setMinimumWidth(96);
    return button;
}

} // namespace

TTcpIpForm::TTcpIpForm(const core::SettingsFile &settings, ui::UserDialogs &dialogs,
                       NoticeBoard &notices, engine::Clock &clock, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings), m_dialogs(dialogs), m_notices(notices), m_clock(clock),
      m_address(new QLineEdit(this)), m_port(new QSpinBox(this))
{
    setObjectName(QStringLiteral("TTcpIpForm"));
    setWindowTitle(QStringLiteral(" TCP/IP ｱﾄﾞﾚｽ設定 "));

    const core::TcpIpAddress stored = core::readTcpIpAddress(m_settings);
    m_remoteAddress = stored.remoteAddress;
    m_remotePort = portOrDefault(stored.portNumber);

    m_address->setObjectName(QStringLiteral("remoteAddress"));
    m_address->setMinimumWidth(160);
    m_port->setObjectName(QStringLiteral("portNumber"));
    m_port->setRange(0, 65535);
    m_port->setReadOnly(true);
    m_port->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_port->setFocusPolicy(Qt::NoFocus);
    showConfirmed();

    auto *addressLabel = new QLabel(QStringLiteral("ﾘﾓｰﾄIPｱﾄﾞﾚｽ"), this);
    addressLabel->setBuddy(m_address);
    auto *portLabel = new QLabel(QStringLiteral("ﾎﾟｰﾄﾅﾝﾊﾞｰ （固定）"), this);
    portLabel->setBuddy(m_port);
    auto *example = new QLabel(QStringLiteral("例: 192.168.1.100"), this);
    example->setObjectName(QStringLiteral("example"));

    auto *fields = new QGridLayout;
    fields->addWidget(addressLabel, 0, 0);
    fields->addWidget(m_address, 0, 1);
    fields->addWidget(example, 0, 2);
    fields->addWidget(portLabel, 1, 0);
    fields->addWidget(m_port, 1, 1);

    auto *save = makeButton(QStringLiteral("設定値保存"), "save", this);
    save->setToolTip(QStringLiteral("設定値を保存します。次回立上げ時に採用されます。"));
    save->setAutoDefault(false);
    auto *ok = makeButton(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    auto *cancel = makeButton(QStringLiteral("ｷｬﾝｾﾙ"), "cancel", this);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TTcpIpForm::saveSettings);
    connect(ok, &QPushButton::clicked, this, &TTcpIpForm::confirm);
    connect(cancel, &QPushButton::clicked, this, &TTcpIpForm::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TTcpIpForm::reject()
{
    showConfirmed();
    QDialog::reject();
}

// However the dialog closes, a notice's pending close goes with it.
void TTcpIpForm::done(int result)
{
    m_noticeEnd.cancel();
    QDialog::done(result);
}

void TTcpIpForm::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

void TTcpIpForm::confirm()
{
    if (m_noticeEnd.isPending())
        return;
    m_remoteAddress = m_address->text().trimmed();
    m_remotePort = QString::number(m_port->value());
    m_notices.showNotice({QStringLiteral(" Just moment "), QStringLiteral(" Try connect now ")});
    m_noticeEnd = m_clock.after(kNoticeMs, [this] { accept(); });
}

void TTcpIpForm::saveSettings()
{
    const core::TcpIpAddress address{m_address->text().trimmed(), QString::number(m_port->value())};
    QString error;
    if (!core::writeTcpIpAddress(m_settings, address, &error)) {
        m_dialogs.warn(QStringLiteral("The settings could not be saved.\n%1").arg(error));
        return;
    }
    m_remoteAddress = address.remoteAddress;
    m_remotePort = address.portNumber;
    accept();
}

void TTcpIpForm::showConfirmed()
{
    m_address->setText(m_remoteAddress);
    m_port->setValue(m_remotePort.toInt());
}

} // namespace zmt::lan
