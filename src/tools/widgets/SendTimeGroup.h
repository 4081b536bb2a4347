#pragma once

#include "tools/widgets/PacedDisplay.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::tools {

class SendTimeCalculator;

// The "Data send time calculation" group: mode, spreading factor, data
// size, send time, allowance and total, and the "Show mode", "Save mode"
// and "Generate Tx data" buttons. The last one only reports the press: the
// panel runs the dialog.
class SendTimeGroup : public QGroupBox
{
    Q_OBJECT
public:
    SendTimeGroup(SendTimeCalculator &calculator, ui::DisplayPacer &pacer,
                  QWidget *parent = nullptr);

    QRadioButton *loraButton() const { return m_lora; }
    QRadioButton *fskButton() const { return m_fsk; }
    QSpinBox *spreadingFactorSpin() const { return m_spreadingFactor; }
    QLineEdit *dataSizeField() const { return m_dataSize; }
    QLineEdit *sendTimeField() const { return m_sendTime; }
    QLabel *allowanceLabel() const { return m_allowance; }
    QLineEdit *totalField() const { return m_total; }
    QPushButton *showModeButton() const { return m_showMode; }
    QPushButton *saveModeButton() const { return m_saveMode; }
    QPushButton *generateButton() const { return m_generate; }

signals:
    void generateRequested();

private:
    void showMode();
    void showSpreadingFactor();
    void showResult();

    SendTimeCalculator &m_calculator;
    PacedDisplay m_paced;
    QRadioButton *m_lora;
    QRadioButton *m_fsk;
    QLabel *m_spreadingFactorLabel;
    QSpinBox *m_spreadingFactor;
    QLineEdit *m_dataSize;
    QLineEdit *m_sendTime;
    QLabel *m_allowance;
    QLineEdit *m_total;
    QPushButton *m_showMode;
    QPushButton *m_saveMode;
    QPushButton *m_generate;
};

} // namespace zmt::tools
