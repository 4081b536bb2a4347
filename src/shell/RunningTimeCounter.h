#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zmt::shell {

// How long the terminal has been running, as hours, minutes and seconds,
// with a toggle that restarts it from zero or stops it. A click on the
// display stops it too.
class RunningTimeCounter : public QWidget
{
    Q_OBJECT
public:
    explicit RunningTimeCounter(QWidget *parent = nullptr);

    bool isCounting() const { return m_counting; }
    QString text() const;
    QColor textColour() const;
    QToolButton *toggle() const { return m_toggle; }
    QLabel *display() const { return m_display; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCounting(bool on);
    void refresh();

    QLabel *m_display;
    QToolButton *m_toggle;
    QTimer m_refresh;
    QElapsedTimer m_elapsed;
    bool m_counting = false;
};

} // namespace zmt::shell
