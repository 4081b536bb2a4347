#pragma once

#include "engine/FrameBeat.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zmt::engine {
class EventLoopClock;
}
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
//
// The frames are the engine's (engine::FrameBeat), which the pump's intake
// of unasked traffic shares: the frame that takes the traffic in shows it.
// The pacer asks for a frame only while an update waits, and for the one at
// which the earliest waiting update is due: a value held back for its
// stream's pace costs no frames meanwhile.
class DisplayPacer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = engine::FrameBeat::kFrameMs;
    // Six showings a second of a value that changes with every answer.
    static constexpr int kStreamMs = engine::FrameBeat::kStreamMs;

    // On frames of its own, on the event loop's clock: for a panel shown
    // without the terminal's window.
    explicit DisplayPacer(QObject *parent = nullptr);
    explicit DisplayPacer(engine::FrameBeat &frames, QObject *parent = nullptr);
    ~DisplayPacer() override;

    // `key` names the update (one per shown value, e.g. the widget's address);
    // a later update for a key that is still pending replaces the earlier one.
    void schedule(const void *key, std::function<void()> update);
    // An update of what `widget` shows, keyed by the widget, or by `key` where
    // one widget shows several values. An update still waiting when the
    // widget is destroyed is dropped.
    void scheduleFor(QWidget *widget, std::function<void()> update);
    void scheduleFor(QWidget *widget, const void *key, std::function<void()> update);
    // An update that paces itself: at the first frame `delayMs` from now.
    void scheduleAfter(QWidget *widget, int delayMs, std::function<void()> update);
    // Runs everything pending now, the hidden widgets' updates and the
    // slowed ones too (before the window closes, in tests).
    void flush();
    bool hasPending() const { return !m_pending.empty() || !m_waiting.empty(); }
    // An update under `key` waits for its frame or its widget. A value that
    // changes with every answer keeps its latest state where the update reads
    // it and schedules only when none waits: an update made per answer costs
    // more than the answer's own handling.
    bool isScheduled(const void *key) const;
    // The frames' time: the frame's own while one runs.
    qint64 frameTime() const { return m_frames.frameTime(); }
    qint64 now() const { return m_frames.now(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Repeat {
        // A key that ran less than kStreamMs ago waits for the rest of it.
        Slowed,
        // At its own time: the update paces itself (the monitor's batches).
        EveryFrame,
    };

    struct Pending
    {
        const void *key;
        // Null for an update that shows no one widget.
        QWidget *widget;
        std::function<void()> update;
        Repeat repeat = Repeat::Slowed;
        // On the frames' time line, for an update that paces itself.
        qint64 notBefore = 0;
    };
    struct Shown
    {
        const void *key;
        qint64 at;
    };

    void add(const void *key, QWidget *widget, std::function<void()> update, Repeat repeat,
             qint64 notBefore = 0);
    void watch(QWidget *widget);
    qint64 dueAt(const Pending &pending) const;
    // The display's frame: runs what is due.
    void frame();
    void askForFrame();
    void run(std::vector<Pending> &due, bool onlyShown);
    void noteShown(const void *key);
    void showWaiting(const QObject *widget);
    void drop(const void *widget);

    std::unique_ptr<engine::EventLoopClock> m_ownClock;
    std::unique_ptr<engine::FrameBeat> m_ownFrames;
    engine::FrameBeat &m_frames;
    engine::Deferral m_frame;
    // When the frame asked for falls due.
    qint64 m_frameAt = 0;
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
