#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zmt::ui {
class DisplayPacer;
class LedIndicator;
} // namespace zmt::ui
namespace zmt::shell {

// The strip above the tabs: model selector, port buttons, line lamps, the
// modem mode button and the channel the module reported. What the module
// reports is shown through the window's pacer, a value already shown is not
// set again.
class TopBar : public QWidget
{
    Q_OBJECT
public:
    explicit TopBar(ui::DisplayPacer &pacer, QWidget *parent = nullptr);

    QComboBox *modelSelector() const { return m_modelSelector; }
    QPushButton *comPortButton() const { return m_comPort; }
    QPushButton *comSettingButton() const { return m_comSetting; }
    QPushButton *restartButton() const { return m_restart; }
    QPushButton *modeButton() const { return m_mode; }
    ui::LedIndicator *portLed() const { return m_portLed; }
    ui::LedIndicator *dsrLed() const { return m_dsr; }
    ui::LedIndicator *ctsLed() const { return m_cts; }
    ui::LedIndicator *dtrLed() const { return m_dtr; }
    QLineEdit *channelHex() const { return m_channelHex; }
    QLineEdit *channelDecimal() const { return m_channelDecimal; }

    void showChannel(int channel);
    void showModemMode(int mode);
    void clearModemMode();
    void setPortLed(bool on);

private:
    void setChannelFields(int channel);
    // -1: no mode.
    void setModeButton(int mode);

    ui::DisplayPacer &m_pacer;
    // The latest channel, shown at the pacer's next frame.
    int m_channel = 0;
    int m_modeShown = -1;
    QComboBox *m_modelSelector;
    QPushButton *m_comPort;
    QPushButton *m_comSetting;
    QPushButton *m_restart;
    QPushButton *m_mode;
    ui::LedIndicator *m_portLed;
    ui::LedIndicator *m_dsr;
    ui::LedIndicator *m_cts;
    ui::LedIndicator *m_dtr;
    QLineEdit *m_channelHex;
    QLineEdit *m_channelDecimal;
};

} // namespace zmt::shell
