/*
 * Builds a row of controls and puts the channel and modem mode reported by the module into it. The
 * constructor creates the widgets with the bar as their parent, so Qt deletes them with it.
 * Reports do not touch the widgets directly: showChannel, showModemMode and clearModemMode hand
 * the pacer a task for the widget concerned, and setChannelFields or setModeButton does the work
 * when the task runs. Switching the port lamp off also clears the mode.
 */
#include "shell/TopBar.h"

#include "core/GraphColours.h"
#include "engine/ModemModes.h"
#include "ui/DisplayPacer.h"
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
    // Fixed, so the layout does not shift as values change; with a digit 8 pixels wide, 3
    // characters give 3 * 8 + 16 = 40 pixels.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 16);
    // Filled, so a new value repaints the field and not the bar beneath it.
    field->setAutoFillBackground(true);
    return field;
}

} // namespace

TopBar::TopBar(ui::DisplayPacer &pacer, QWidget *parent) : QWidget(parent), m_pacer(pacer)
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
    // The button starts without a caption; reserving room for this one keeps the minimum width the
    // same as captions come and go.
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
    m_channel = channel;
    // The task reads m_channel when it runs, not when it is scheduled, so one pending task is
    // enough: reports of 5 and then 9 before it runs show 9.
    if (!m_pacer.isScheduled(m_channelHex))
        m_pacer.scheduleFor(m_channelHex, [this] { setChannelFields(m_channel); });
}

void TopBar::setChannelFields(int channel)
{
    // Padded to two digits: channel 10 gives 0A here and 10 in the decimal field.
    const QString hex = QString::number(channel, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    if (m_channelHex->text() != hex)
        m_channelHex->setText(hex);
    const QString decimal = QString::number(channel);
    if (m_channelDecimal->text() != decimal)
        m_channelDecimal->setText(decimal);
}

// The clearing goes the same way, so a mode reported just before the port
// closed cannot come back after it.
void TopBar::showModemMode(int mode)
{
    // A mode without a look is ignored, and the button keeps what it shows.
    if (!engine::modemModeLook(mode))
        return;
    m_pacer.scheduleFor(m_mode, [this, mode] { setModeButton(mode); });
}

void TopBar::clearModemMode()
{
    m_pacer.scheduleFor(m_mode, [this] { setModeButton(-1); });
}

// A style sheet costs the button a restyle of its own.
void TopBar::setModeButton(int mode)
{
    // m_modeShown starts at -1, so clearing before a mode was ever shown does nothing.
    if (mode == m_modeShown)
        return;
    m_modeShown = mode;
    const engine::ModemModeLook *look = engine::modemModeLook(mode);
    if (!look) {
        m_mode->setText(QString());
        m_mode->setStyleSheet(QString());
        return;
    }
    m_mode->setText(QString::fromLatin1(look->caption));
    // QColor::fromRgb takes red in the higher byte, hence the conversion; name() then gives the
    // #rrggbb form that a style sheet accepts.
    const QColor face = QColor::fromRgb(core::bgrToRgb(look->colour));
    m_mode->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; }").arg(face.name()));
}

void TopBar::setPortLed(bool on)
{
    m_portLed->setOn(on);
    // The mode shown belongs to the open link.
    if (!on)
        clearModemMode();
}

} // namespace zmt::shell
