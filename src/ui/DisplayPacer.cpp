/*
 * Keeps updates in two lists: m_pending for those waiting for their time, m_waiting for those
 * whose widget was hidden when it came. add() files an update and askForFrame() books a frame for
 * the earliest due. frame() splits off what is due and run() carries it out or moves it to
 * m_waiting, from where the widget's Show event brings it back through showWaiting(). Each run
 * works on a local list, so that an update may schedule more meanwhile; m_running lets drop()
 * reach those lists.
 */
#include "ui/DisplayPacer.h"

#include "engine/EventLoopClock.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace zmt::ui {

// Relies on the members' declaration order: the clock, then the beat built on it, then the
// reference to that beat.
DisplayPacer::DisplayPacer(QObject *parent)
    : QObject(parent), m_ownClock(std::make_unique<engine::EventLoopClock>()),
      m_ownFrames(std::make_unique<engine::FrameBeat>(*m_ownClock)), m_frames(*m_ownFrames)
{}

DisplayPacer::DisplayPacer(engine::FrameBeat &frames, QObject *parent)
    : QObject(parent), m_frames(frames)
{}

// Defined here because the unique_ptr to EventLoopClock needs the complete type, which the header
// only declares.
DisplayPacer::~DisplayPacer() = default;

void DisplayPacer::schedule(const void *key, std::function<void()> update)
{
    add(key, nullptr, std::move(update), Repeat::Slowed);
}

void DisplayPacer::scheduleFor(QWidget *widget, std::function<void()> update)
{
    watch(widget);
    add(widget, widget, std::move(update), Repeat::Slowed);
}

void DisplayPacer::scheduleFor(QWidget *widget, const void *key, std::function<void()> update)
{
    watch(widget);
    add(key, widget, std::move(update), Repeat::Slowed);
}

void DisplayPacer::scheduleAfter(QWidget *widget, int delayMs, std::function<void()> update)
{
    watch(widget);
    // A negative delay counts as 0. At frame time 1000 a delay of 40 gives 1040, and scheduling
    // again before then moves the time on.
    add(widget, widget, std::move(update), Repeat::EveryFrame,
        m_frames.frameTime() + std::max(delayMs, 0));
}

bool DisplayPacer::isScheduled(const void *key) const
{
    const auto sameKey = [key](const Pending &p) { return p.key == key; };
    return std::any_of(m_pending.begin(), m_pending.end(), sameKey) ||
           std::any_of(m_waiting.begin(), m_waiting.end(), sameKey);
}

void DisplayPacer::add(const void *key, QWidget *widget, std::function<void()> update,
                       Repeat repeat, qint64 notBefore)
{
    const auto sameKey = [key](const Pending &p) { return p.key == key; };
    // A widget still hidden keeps the latest update until it is shown.
    if (const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(), sameKey);
        waiting != m_waiting.end()) {
        if (widget && !widget->isVisible()) {
            waiting->update = std::move(update);
            return;
        }
        m_waiting.erase(waiting);
    }
    if (const auto same = std::find_if(m_pending.begin(), m_pending.end(), sameKey);
        same != m_pending.end()) {
        // The entry keeps its place in the order, its widget and its repeat; only the update and
        // its time are new.
        same->update = std::move(update);
        same->notBefore = notBefore;
        askForFrame();
        return;
    }
    m_pending.push_back({key, widget, std::move(update), repeat, notBefore});
    askForFrame();
}

void DisplayPacer::watch(QWidget *widget)
{
    if (std::find(m_watched.begin(), m_watched.end(), widget) != m_watched.end())
        return;
    m_watched.push_back(widget);
    widget->installEventFilter(this);
    // By its address alone: the widget is half destroyed when it says so.
    connect(widget, &QObject::destroyed, this,
            [this, gone = static_cast<const void *>(widget)] { drop(gone); });
}

// A slowed key is due kStreamMs after it last ran.
qint64 DisplayPacer::dueAt(const Pending &pending) const
{
    if (pending.repeat == Repeat::EveryFrame)
        return pending.notBefore;
    const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                    [&pending](const Shown &s) { return s.key == pending.key; });
    // A key that has not run yet gets 0, so nothing holds it back from the next frame.
    return shown != m_shown.end() ? shown->at + kStreamMs : 0;
}

// The frame of the earliest update due, unless one no later is asked for.
void DisplayPacer::askForFrame()
{
    if (m_pending.empty()) {
        m_frame.cancel();
        return;
    }
    qint64 due = dueAt(m_pending.front());
    for (const Pending &pending : m_pending)
        due = std::min(due, dueAt(pending));
    // With a frame booked for 100, an update due at 140 books nothing: frame() finds it not yet
    // due and asks again. One due at 60 needs an earlier frame.
    if (m_frame.isPending() && m_frameAt <= due)
        return;
    m_frameAt = due;
    m_frame = m_frames.at(engine::FrameBeat::Phase::Show, due, [this] { frame(); });
}

// The held updates stay in their place, ahead of any scheduled meanwhile.
void DisplayPacer::frame()
{
    m_frame.cancel();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending &pending : m_pending)
        (m_frames.hasReached(dueAt(pending)) ? due : later).push_back(std::move(pending));
    m_pending.swap(later);
    run(due, true);
    askForFrame();
}

void DisplayPacer::flush()
{
    m_frame.cancel();
    std::vector<Pending> due;
    due.swap(m_waiting);
    std::move(m_pending.begin(), m_pending.end(), std::back_inserter(due));
    m_pending.clear();
    // Passing false runs updates of hidden widgets too, and no due time is checked on this path.
    run(due, false);
}

// An update may schedule again (a value that changed while it ran): that one
// waits for the next frame. It may also destroy a widget whose update is
// still due here: drop() then empties that entry.
void DisplayPacer::run(std::vector<Pending> &due, bool onlyShown)
{
    // A stack, because an update can start another run, by calling flush() or by showing a watched
    // widget.
    m_running.push_back(&due);
    for (Pending &pending : due) {
        // Empty when drop() cleared the entry after its widget was destroyed earlier in this run.
        if (!pending.update)
            continue;
        if (onlyShown && pending.widget && !pending.widget->isVisible()) {
            m_waiting.push_back(
                {pending.key, pending.widget, std::exchange(pending.update, {}), pending.repeat});
            continue;
        }
        // Noted before the update runs, so that an update scheduling its own key again is already
        // held back by kStreamMs.
        if (pending.repeat == Repeat::Slowed)
            noteShown(pending.key);
        // Moved out of the entry first: drop() may overwrite that entry while the update runs,
        // which would destroy the function being executed.
        const std::function<void()> update = std::exchange(pending.update, {});
        update();
    }
    m_running.pop_back();
}

void DisplayPacer::noteShown(const void *key)
{
    const qint64 now = m_frames.frameTime();
    const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                    [key](const Shown &s) { return s.key == key; });
    if (shown != m_shown.end())
        shown->at = now;
    else
        m_shown.push_back({key, now});
}

bool DisplayPacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        showWaiting(watched);
    return QObject::eventFilter(watched, event);
}

void DisplayPacer::showWaiting(const QObject *widget)
{
    std::vector<Pending> shown;
    std::vector<Pending> hidden;
    for (Pending &pending : m_waiting)
        (pending.widget == widget ? shown : hidden).push_back(std::move(pending));
    // The hidden widgets' entries go back before the run, since an update may call add(), which
    // searches m_waiting.
    m_waiting.swap(hidden);
    run(shown, false);
}

void DisplayPacer::drop(const void *widget)
{
    const auto of = [widget](const Pending &p) {
        return static_cast<const void *>(p.widget) == widget;
    };
    std::erase_if(m_pending, of);
    std::erase_if(m_waiting, of);
    for (std::vector<Pending> *running : m_running) {
        for (Pending &pending : *running) {
            // Emptied rather than erased, because run() is still iterating over this list.
            if (of(pending))
                pending = {pending.key, nullptr, {}};
        }
    }
    // Forgotten by address, so that a later widget created at the same one starts unslowed and is
    // watched afresh.
    std::erase_if(m_shown, [widget](const Shown &s) { return s.key == widget; });
    std::erase_if(m_watched,
                  [widget](QWidget *w) { return static_cast<const void *>(w) == widget; });
}

} // namespace zmt::ui
