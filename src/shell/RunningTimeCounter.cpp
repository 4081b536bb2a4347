/*
 * Shows the time since the last start, with the toggle button's checked state as the one control.
 * Button presses, clicks on the display and the constructor all change that state, and its toggled
 * signal runs setCounting, which sets the colour and restarts the clock or stops the timer. While
 * counting, refresh arms the single-shot timer again each time it runs, which keeps the display
 * going.
 */
#include "shell/RunningTimeCounter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace zmt::shell {

RunningTimeCounter::RunningTimeCounter(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_display = new QLabel(this);
    m_display->setFrameShape(QFrame::StyledPanel);
    // Wide enough for three digits of hours, so the layout does not shift as the hours grow.
    m_display->setMinimumWidth(
        m_display->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")) + 8);
    m_display->setAlignment(Qt::AlignCenter);
    m_display->setAutoFillBackground(true);
    // QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    m_display->installEventFilter(this);
    m_toggle = new QToolButton(this);
    m_toggle->setCheckable(true);
    m_toggle->setToolTip(QStringLiteral("Click to start/stop counter"));
    m_toggle->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    layout->addWidget(m_display);
    layout->addWidget(m_toggle);

    // Woken once a second, on the second, so an idle terminal stays idle.
    m_refresh.setSingleShot(true);
    m_refresh.setTimerType(Qt::PreciseTimer);
    connect(&m_refresh, &QTimer::timeout, this, &RunningTimeCounter::refresh);
    connect(m_toggle, &QToolButton::toggled, this, &RunningTimeCounter::setCounting);
    // Starts the counter through the toggled signal, so it has to come after the connection above.
    m_toggle->setChecked(true);
}

QString RunningTimeCounter::text() const
{
    return m_display->text();
}

QColor RunningTimeCounter::textColour() const
{
    return m_display->palette().color(QPalette::WindowText);
}

void RunningTimeCounter::setCounting(bool on)
{
    QPalette palette = m_display->palette();
    palette.setColor(QPalette::WindowText, on ? QColor(Qt::green) : QColor(Qt::red));
    palette.setColor(QPalette::Window, Qt::black);
    m_display->setPalette(palette);
    // Set before refresh() below, which reads it to decide whether to arm the timer again.
    m_counting = on;
    if (on)
        m_elapsed.start();
    else
        m_refresh.stop();
    // On a stop this shows the final time. The elapsed clock itself runs on, but nothing refreshes
    // the display until the next start.
    refresh();
}

void RunningTimeCounter::refresh()
{
    const qint64 elapsed = m_elapsed.elapsed();
    const qint64 seconds = elapsed / 1000;
    // Waits for the rest of the current second, 1 to 1000 ms: at 12345 ms the display shows 12
    // seconds and the next wake is 655 ms away. Late wakes therefore do not add up.
    if (m_counting)
        m_refresh.start(int(1000 - elapsed % 1000));
    // 3725 seconds give 1:02:05; the hours are neither padded nor wrapped.
    m_display->setText(QStringLiteral("%1:%2:%3")
                           .arg(seconds / 3600)
                           .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

bool RunningTimeCounter::eventFilter(QObject *watched, QEvent *event)
{
    // Unchecking a button that is already unchecked emits no signal, so a second click leaves the
    // stopped time as it is.
    if (watched == m_display && event->type() == QEvent::MouseButtonPress)
        m_toggle->setChecked(false);
    return QWidget::eventFilter(watched, event);
}

} // namespace zmt::shell
