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
//
// A value that keeps changing (the channel of every answer) shows kStreamMs
// apart: nobody reads a number that changes 25 times a second, and each
// showing costs the window a repaint. One that changes after a quiet spell
// shows at the next frame.
class DisplayPacer : public QObject
{
    Q_OBJECT
public:
    // 25 frames a second.
    static constexpr int kFrameMs = 40;
    // Six showings a second of a value that changes with every answer.
    static constexpr int kStreamMs = 160;

    enum class Repeat {
        // A key that ran less than kStreamMs ago waits for the rest of it.
        Slowed,
        // At every frame: the update paces itself (the monitor's batches).
        EveryFrame,
    };

    // A monotonic time in milliseconds.
    using Clock = std::function<qint64()>;

    explicit DisplayPacer(QObject *parent = nullptr, Clock clock = {});

    // `key` names the update (one per shown value, e.g. the widget's address);
    // a later update for a key that is still pending replaces the earlier one.
    void schedule(const void *key, std::function<void()> update);
    // An update of what `widget` shows, keyed by the widget, or by `key` where
    // one widget shows several values. An update still waiting when the
    // widget is destroyed is dropped.
    void scheduleFor(QWidget *widget, std::function<void()> update, Repeat repeat = Repeat::Slowed);
    void scheduleFor(QWidget *widget, const void *key, std::function<void()> update);
    // The display's frame (the pacer's timer): runs what is due.
    void frame();
    // Runs everything pending now, the hidden widgets' updates and the
    // slowed ones too (before the window closes, in tests).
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
        Repeat repeat = Repeat::Slowed;
    };
    struct Shown
    {
        const void *key;
        qint64 at;
    };

    void add(const void *key, QWidget *widget, std::function<void()> update, Repeat repeat);
    void watch(QWidget *widget);
    bool held(const Pending &pending, qint64 now) const;
    void run(std::vector<Pending> &due, bool onlyShown);
    void noteShown(const void *key);
    void showWaiting(const QObject *widget);
    void drop(const void *widget);

    Clock m_clock;
    QTimer m_frame;
    // Due at the next frame.
    std::vector<Pending> m_pending;
    // Their widget was hidden at its frame.
    std::vector<Pending> m_waiting;
    std::vector<QWidget *> m_watched;
    // When each slowed key last ran.
    std::vector<Shown> m_shown;
    // The lists being run, innermost last.
    std::vector<std::vector<Pending> *> m_running;
};

} // namespace zmt::ui
