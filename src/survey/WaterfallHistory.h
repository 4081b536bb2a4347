#pragma once

#include "survey/Sweep.h"

#include <deque>

namespace zmt::survey {

// The last kCapacity completed sweeps, newest first: what the waterfall
// shows. Older sweeps are let go, so a survey of any length keeps a bounded
// memory.
class WaterfallHistory
{
public:
    static constexpr int kCapacity = 500;

    void add(Sweep sweep);
    void clear();

    int size() const { return int(m_rows.size()); }
    // 0 is the newest sweep; for ages below size().
    const Sweep &row(int age) const { return m_rows[std::size_t(age)]; }
    // How many sweeps were ever added (not reset by clear()): tells a sweep
    // from the one that took its age.
    qint64 added() const { return m_added; }

private:
    std::deque<Sweep> m_rows;
    qint64 m_added = 0;
};

} // namespace zmt::survey
