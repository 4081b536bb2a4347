#include "shell/TopBar.h"

#include "core/GraphColours.h"
#include "engine/ModemModes.h"
#include "ui/LedIndicator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zmt::shell {
namespace {

QLineEdit *readOnlyField(QWidget *parent, int chars)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 16);
    return field;
}

} // namespace

TopBar::TopBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_modelSelector = new QComboBox(this);
    m_modelSelector->setMinimumContentsLength(24);
    m_modelSelector->setEnabled(false);
    m_comPort = new QPushButton(this);
    m_comPort->setEnabled(false);
    m_comPort->setCursor(Qt::PointingHandCursor);
    m_comSetting = new QPushButton(QStringLiteral("COM Setting"), this);
    // Model selection enables it, with "COM Port".
    m_comSetting->setEnabled(false);
    m_restart = new QPushButton(QStringLiteral("Restart"), this);
    m_portLed = new ui::LedIndicator(QString(), this);
    m_portLed->setToolTip(QStringLiteral("On when the COM port is opened."));
    m_portLed->setColours(QColor(0xFF, 0x30, 0x30), QColor(0x50, 0x20, 0x20));
    m_dsr = new ui::LedIndicator(QStringLiteral("DSR"), this);
    m_cts = new ui::LedIndicator(QStringLiteral("CTS"), this);
    m_dtr = new ui::LedIndicator(QStringLiteral("DTR"), this);
    m_mode = new QPushButton(this);
    m_mode->setMinimumWidth(
        m_mode->fontMetrics().horizontalAdvance(QStringLiteral("LoRa command")) + 24);
    m_mode->setAutoFillBackground(true);
    m_channelHex = readOnlyField(this, 3);
    m_channelDecimal = readOnlyField(this, 4);

    layout->addWidget(new QLabel(QStringLiteral("Model"), this));
    layout->addWidget(m_modelSelector);
    layout->addWidget(m_comPort);
    layout->addWidget(m_portLed);
    layout->addWidget(m_comSetting);
    layout->addWidget(m_restart);
    layout->addSpacing(12);
    layout->addWidget(m_dsr);
    layout->addWidget(m_cts);
    layout->addWidget(m_dtr);
    layout->addSpacing(12);
    layout->addWidget(m_mode);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Channel"), this));
    layout->addWidget(m_channelHex);
    layout->addWidget(new QLabel(QStringLiteral("h"), this));
    layout->addWidget(m_channelDecimal);
    layout->addStretch(1);
}

void TopBar::showChannel(int channel)
{
    m_channelHex->setText(
        QString::number(channel, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    m_channelDecimal->setText(QString::number(channel));
}

void TopBar::showModemMode(int mode)
{
    const engine::ModemModeLook *look = engine::modemModeLook(mode);
    if (!look)
        return;
    m_mode->setText(QString::fromLatin1(look->caption));
    const QColor face = QColor::fromRgb(core::bgrToRgb(look->colour));
    m_mode->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; }").arg(face.name()));
}

void TopBar::clearModemMode()
{
    m_mode->setText(QString());
    m_mode->setStyleSheet(QString());
}

void TopBar::setPortLed(bool on)
{
    m_portLed->setOn(on);
    // The mode shown belongs to the open link.
    if (!on)
        clearModemMode();
}

} // namespace zmt::shell
