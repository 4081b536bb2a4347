/*
 * Ties the run's input fields and Start button to CommandIssueRate and shows the state of the run
 * and of ErrorRateReadout. What the user enters goes straight to the model, and the model's change
 * signals bring its state back to the widgets. The counter, the interval and the read-out come
 * back through the pacer, the run state and the number of times directly. The show functions keep
 * this circle from running on, by comparing values or by blocking the button's signals.
 */
#include "tools/widgets/IssueRateGroup.h"

#include "tools/CommandIssueRate.h"
#include "tools/ErrorRateReadout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <limits>

namespace zmt::tools {

// Both models are kept by reference and are read again by updates that wait on the pacer, so they
// have to live as long as the group does.
IssueRateGroup::IssueRateGroup(CommandIssueRate &issueRate, ErrorRateReadout &errorRate,
                               ui::DisplayPacer &pacer, QWidget *parent)
    : QGroupBox(QStringLiteral("Command issue rate"), parent), m_issueRate(issueRate),
      m_errorRate(errorRate), m_paced(pacer, this),
      m_counter(new QLabel(QStringLiteral("0"), this)), m_interval(new QSpinBox(this)),
      m_times(new QSpinBox(this)), m_start(new QPushButton(QStringLiteral("Start"), this)),
      m_returned(new QLabel(this)), m_rate(new QLabel(this))
{
    QFont big = m_counter->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_counter->setFont(big);
    m_counter->setToolTip(QStringLiteral("No. of transmissions completed"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for seven digits, measured after the big font is set, so the layout holds still while
    // the count grows.
    m_counter->setMinimumWidth(
        m_counter->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));

    m_interval->setToolTip(QStringLiteral("Transmit at this interval value"));
    // A spin box starts with the range 0 to 99 and cuts setValue() to its range. The limits
    // therefore have to be set before showInterval() runs: an interval of 1000 would otherwise
    // show as 99.
    m_interval->setRange(CommandIssueRate::kMinIntervalMs, std::numeric_limits<int>::max());
    m_interval->setSingleStep(CommandIssueRate::kIntervalStepMs);
    m_interval->setAlignment(Qt::AlignRight);
    m_times->setToolTip(QStringLiteral("Set number of times to transmit"));
    m_times->setRange(CommandIssueRate::kMinTimes, std::numeric_limits<int>::max());
    m_times->setAlignment(Qt::AlignRight);
    m_start->setToolTip(QStringLiteral("Start transmission"));
    // Being checkable, the button carries the run state itself, and toggled() can pass it to
    // setRunning() unchanged.
    m_start->setCheckable(true);

    const QString readOutTip =
        QStringLiteral("Data frames that came back since this run started, of the transmissions "
                       "sent, and the share lost");
    m_returned->setToolTip(readOutTip);
    m_rate->setToolTip(readOutTip);
    for (QLabel *value : {m_returned, m_rate}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(
            value->fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")));
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Data in  line 1 is  sent"), this), 0, 0, 1, 2);
    grid->addWidget(m_counter, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Interval[ms]"), this), 1, 0);
    grid->addWidget(m_interval, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("No. of times"), this), 1, 2);
    grid->addWidget(m_times, 1, 3);
    grid->addWidget(m_start, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Frames back"), this), 2, 0);
    grid->addWidget(m_returned, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("PER"), this), 2, 2);
    grid->addWidget(m_rate, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The widgets take the model's state before anything is connected, so this first filling is
    // not sent back to the model as if the user had entered it.
    showInterval();
    showTimes();
    showRunning(m_issueRate.isRunning());
    const auto showReadOut = [this] {
        m_returned->setText(m_errorRate.returnedText());
        m_rate->setText(m_errorRate.rateText());
    };
    showReadOut();

    // valueChanged() also fires when showInterval() sets the field; the model is then handed the
    // value that was just read from it.
    connect(m_interval, &QSpinBox::valueChanged, &m_issueRate, &CommandIssueRate::setInterval);
    connect(m_times, &QSpinBox::valueChanged, &m_issueRate, &CommandIssueRate::setTimes);
    connect(m_start, &QPushButton::toggled, &m_issueRate, &CommandIssueRate::setRunning);
    connect(&m_issueRate, &CommandIssueRate::runningChanged, this, &IssueRateGroup::showRunning);
    // The counter moves at every tick and the read-out with every frame that
    // comes back: both are shown at the display's pace.
    connect(&m_issueRate, &CommandIssueRate::shownCountChanged, this, [this] {
        // The label's address is the key for its value. The count is read when the update runs,
        // not when it is scheduled, so a late update still shows the current number.
        m_paced.schedule(m_counter,
                         [this] { m_counter->setText(QString::number(m_issueRate.shownCount())); });
    });
    // One key serves both labels, as showReadOut writes them together.
    connect(&m_errorRate, &ErrorRateReadout::changed, this,
            [this, showReadOut] { m_paced.schedule(m_returned, showReadOut); });
    connect(&m_issueRate, &CommandIssueRate::intervalChanged, this,
            [this] { m_paced.schedule(m_interval, [this] { showInterval(); }); });
    connect(&m_issueRate, &CommandIssueRate::timesChanged, this, &IssueRateGroup::showTimes);
}

void IssueRateGroup::showRunning(bool running)
{
    // setChecked() would emit toggled() and so call setRunning() again for a change the model has
    // just reported. The blocker holds until the function returns.
    const QSignalBlocker quiet(m_start);
    m_start->setChecked(running);
    m_start->setText(running ? QStringLiteral("Stop") : QStringLiteral("Start"));
}

// Only a value that differs is set, so the field the user is typing in keeps
// its caret.
void IssueRateGroup::showInterval()
{
    if (m_interval->value() != m_issueRate.interval())
        m_interval->setValue(m_issueRate.interval());
}

// A typed value comes back here through timesChanged(): if the model took the 5 just entered, the
// field already holds 5 and is not touched.
void IssueRateGroup::showTimes()
{
    if (m_times->value() != m_issueRate.times())
        m_times->setValue(m_issueRate.times());
}

} // namespace zmt::tools
