#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace zmt::ui {

// Shows what the module's traffic changes at the display's pace rather than
// per response: an update scheduled any number of times within one frame
// runs once, at the next frame, and sees the latest state. Updates run in
// the order of their first scheduling in the frame. One per window; panels
// that show engine-driven values schedule through it.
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
    // Runs everything pending now (before the window closes, in tests).
    void flush();
    bool hasPending() const { return !m_pending.empty(); }

private:
    struct Pending
    {
        const void *key;
        std::function<void()> update;
    };

    QTimer m_frame;
    std::vector<Pending> m_pending;
};

} // namespace zmt::ui
