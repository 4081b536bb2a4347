#pragma once

#include <QObject>
#include <QString>
#include <map>

class QWidget;

// Counts the paint events of every widget, by its class and object name.
class PaintCounter : public QObject
{
public:
    PaintCounter();

    // The widgets painted most often, a line of paints a second.
    QString busiest(double seconds) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::map<QString, qint64> m_counts;
};

// Counts the frames a window paints: each repaint of any of its widgets is
// part of one update of the window, which it then hands to the display.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget &window);
    ~FrameCounter() override;

    qint64 frames() const { return m_frames; }

protected:
    bool eventFilter(QObject *, QEvent *event) override;

private:
    QWidget &m_window;
    qint64 m_frames = 0;
};
