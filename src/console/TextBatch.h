#pragma once

#include "engine/FrameBeat.h"

#include <QString>
#include <functional>

namespace zmt::console {

// Collects text written in many small pieces and hands it on in few large
// ones, at the display's frames: a text widget that takes one insert per
// received chunk cannot keep up with a full-rate burst, and an insert per
// frame is all anyone sees. The first piece of a batch asks for the frame at
// which it may go; then the whole batch is handed on, or at once on flush().
//
// While text keeps coming, hand-ons are kStreamDelayMs apart at least,
// counted from the frame each went at, so that they keep the beat of the
// window's other paced values: each costs the text widget a layout and a
// repaint of the lines it brings, up to all the lines it shows, and at the
// line's full rate the whole view is new at almost every one; a scrolling log
// shows as much at six steps a second as at the display's 25. A batch whose
// first piece came after a quiet spell goes at the next frame, so an answer
// shows right behind its command.
//
// An insert also costs the widget time in proportion to the length of the
// line it lands in, and a data-mode stream may be one line hundreds of
// thousands of characters long. So after a hand-on that cost more than its
// characters do in lines of ordinary length (kCharsPerMs), the next one
// waits until kDelayPerCost times that excess has passed after it ended:
// the sink takes a bounded share of the time and the window stays
// responsive. Text in ordinary lines costs the same however it is batched,
// so at a high rate its pause stays the stream's: a longer one would only
// make each insert longer, and keep the window from reading the port
// meanwhile.
class TextBatch
{
public:
    static constexpr int kStreamDelayMs = engine::FrameBeat::kStreamMs;
    static constexpr int kMaxDelayMs = 1000;
    // The pause after a hand-on is at least this many times its excess cost.
    static constexpr int kDelayPerCost = 4;
    // What a sink takes in lines of ordinary length, with room for a slow
    // machine: a microsecond a character.
    static constexpr qsizetype kCharsPerMs = 1000;

    using Sink = std::function<void(const QString &)>;
    // Asks for frame() at the first display frame `delayMs` from now.
    using Schedule = std::function<void(int delayMs)>;
    // A monotonic time in milliseconds.
    using Clock = std::function<qint64()>;

    // `clock` tells when a frame is (the frame's own time while one runs),
    // `elapsed` what a hand-on costs; both the same clock unless given.
    TextBatch(Sink sink, Schedule schedule, Clock clock = {}, Clock elapsed = {});

    void append(const QString &text);
    // The display's frame: hands on what waits, unless the pause after the
    // last hand-on is not over; then asks for the next frame.
    void frame();
    void flush();
    // Forgets the first `count` characters waiting.
    void discardFirst(qsizetype count);

    qsizetype size() const { return m_pending.size(); }
    // How long after the last hand-on began the next may go.
    int delayMs() const { return m_delayMs; }

private:
    Sink m_sink;
    Schedule m_schedule;
    int untilDue() const;

    Clock m_clock;
    Clock m_elapsed;
    QString m_pending;
    // When the waiting batch's first piece came.
    qint64 m_firstPiece = 0;
    // When the last hand-on began and ended.
    qint64 m_lastHandOn = 0;
    qint64 m_lastEnd = 0;
    int m_delayMs = 0;
};

} // namespace zmt::console
