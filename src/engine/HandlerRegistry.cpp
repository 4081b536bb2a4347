/*
 * Keeps handlers and observers by response type and runs them in the order they were added,
 * handlers first. Handlers may add or remove entries while a run is under way: ids tell new
 * entries from old ones, and removals are only marked until the outermost run ends.
 */
#include "engine/HandlerRegistry.h"

#include <QScopeGuard>
#include <algorithm>

namespace zmt::engine {

HandlerRegistry::Entries &HandlerRegistry::entries(int type, Stage stage)
{
    Q_ASSERT(type >= 0 && type < ResponseType::Count);
    // The observer lists follow the handler lists in the same array, so type 3 uses index 3 and
    // Count + 3.
    const int offset = stage == Stage::Observer ? ResponseType::Count : 0;
    return m_lists[static_cast<size_t>(offset + type)];
}

quint64 HandlerRegistry::insert(int type, Stage stage, Handler handler)
{
    // Each entry has its own allocation, so a running handler stays in place when the list grows.
    const quint64 id = m_nextId++;
    entries(type, stage).push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
    return id;
}

void HandlerRegistry::remove(quint64 id)
{
    // Ids grow with every insertion and erasing keeps the order, so every
    // list is sorted by id.
    for (Entries &list : m_lists) {
        const auto found = std::lower_bound(
            list.begin(), list.end(), id,
            [](const std::unique_ptr<Entry> &entry, quint64 wanted) { return entry->id < wanted; });
        if (found == list.end() || (*found)->id != id)
            continue;
        // Erasing during a run could destroy the handler being called and shift the indexes
        // runStage() counts by.
        if (m_depth > 0) {
            (*found)->removed = true;
            m_removedPending = true;
        } else {
            list.erase(found);
        }
        return;
    }
}

void HandlerRegistry::run(int type, const Response &response)
{
    // Entries added from here on wait for the next run: with m_nextId at 7, a handler added
    // meanwhile gets id 7 and ends the loop.
    const quint64 end = m_nextId;
    ++m_depth;
    // Leaves the run even when a handler throws; a nested run leaves the erasing to the outer one.
    const auto leave = qScopeGuard([this] {
        if (--m_depth == 0 && m_removedPending)
            eraseRemoved();
    });
    runStage(entries(type, Stage::Handler), response, end);
    runStage(entries(type, Stage::Observer), response, end);
}

// Indexes rather than iterators: a handler may append to the list it runs
// from.
void HandlerRegistry::runStage(const Entries &entries, const Response &response, quint64 end)
{
    for (size_t i = 0; i < entries.size() && entries[i]->id < end; ++i) {
        const Entry &entry = *entries[i];
        if (!entry.removed)
            entry.handler(response);
    }
}

void HandlerRegistry::eraseRemoved()
{
    m_removedPending = false;
    for (Entries &list : m_lists)
        std::erase_if(list, [](const std::unique_ptr<Entry> &entry) { return entry->removed; });
}

} // namespace zmt::engine
