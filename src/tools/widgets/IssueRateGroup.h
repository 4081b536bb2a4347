#pragma once

#include "tools/widgets/PacedDisplay.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::tools {

class CommandIssueRate;
class ErrorRateReadout;

// The "Command issue rate" group: the counter, "Interval[ms]", "No. of
// times", the Start/Stop toggle and the error-rate read-out of the run.
class IssueRateGroup : public QGroupBox
{
    Q_OBJECT
public:
    IssueRateGroup(CommandIssueRate &issueRate, ErrorRateReadout &errorRate,
                   ui::DisplayPacer &pacer, QWidget *parent = nullptr);

    QLabel *counterLabel() const { return m_counter; }
    QSpinBox *intervalSpin() const { return m_interval; }
    QSpinBox *timesSpin() const { return m_times; }
    QPushButton *startButton() const { return m_start; }
    QLabel *returnedLabel() const { return m_returned; }
    QLabel *rateLabel() const { return m_rate; }

private:
    void showRunning(bool running);
    void showInterval();
    void showTimes();

    CommandIssueRate &m_issueRate;
    ErrorRateReadout &m_errorRate;
    PacedDisplay m_paced;
    QLabel *m_counter;
    QSpinBox *m_interval;
    QSpinBox *m_times;
    QPushButton *m_start;
    QLabel *m_returned;
    QLabel *m_rate;
};

} // namespace zmt::tools
