#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace zmt::ui {

// Shows what the module's traffic changes at the display's pace rather than
// per response: an update scheduled any number of times within one frame
// runs once, at the next frame, and sees the latest state. Updates run in
// the order of their first scheduling in the frame. One per window; panels
// that show engine-driven values schedule through it.
//
// An update of what a widget shows (scheduleFor) also waits while the widget
// is hidden, behind another tab say: it runs as the widget is shown, before
// the widget is painted, however many times it was scheduled meanwhile. So a
// hidden widget costs nothing per response, and the update must show the
// latest state rather than add to what is shown.
class DisplayPacer : public QObject
{
    Q_OBJECT
public:
    // 25 frames a second.
    static constexpr int kFrameMs = 40;

    explicit DisplayPacer(QObject *parent = nullptr);

    // `key` names the update (one per shown value, e.g. the widget's address);
    // a later update for a key that is still pending replaces the earlier one.
    void schedule(const void *key, std::function<void()> update);
    // An update of what `widget` shows, keyed by the widget, or by `key` where
    // one widget shows several values. An update still waiting when the
    // widget is destroyed is dropped.
    void scheduleFor(QWidget *widget, std::function<void()> update);
    void scheduleFor(QWidget *widget, const void *key, std::function<void()> update);
    // Runs everything pending now, the hidden widgets' updates too (before
    // the window closes, in tests).
    void flush();
    bool hasPending() const { return !m_pending.empty() || !m_waiting.empty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending
    {
        const void *key;
        // Null for an update that shows no one widget.
        QWidget *widget;
        std::function<void()> update;
    };

    void add(const void *key, QWidget *widget, std::function<void()> update);
    void watch(QWidget *widget);
    void runFrame();
    void run(std::vector<Pending> &due, bool onlyShown);
    void showWaiting(const QObject *widget);
    void drop(const void *widget);

    QTimer m_frame;
    // Due at the next frame.
    std::vector<Pending> m_pending;
    // Their widget was hidden at its frame.
    std::vector<Pending> m_waiting;
    std::vector<QWidget *> m_watched;
    // The lists being run, innermost last.
    std::vector<std::vector<Pending> *> m_running;
};

} // namespace zmt::ui
