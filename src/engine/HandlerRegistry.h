#pragma once

#include "engine/Response.h"
#include "engine/ResponseCodes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zmt::engine {

// The handler lists behind a DispatchTable, shared with its subscriptions so
// that either may go first. Entries live on the heap and are only erased
// outside a dispatch, so a handler that adds or removes entries never moves
// or destroys the one that is running.
class HandlerRegistry
{
public:
    using Handler = std::function<void(const Response &)>;
    enum class Stage { Handler, Observer };

    // Returns the entry's id, never 0.
    quint64 insert(int type, Stage stage, Handler handler);
    void remove(quint64 id);
    // Runs the type's handlers, then its observers; entries added meanwhile
    // wait for the next response.
    void run(int type, const Response &response);

private:
    struct Entry
    {
        quint64 id;
        Handler handler;
        bool removed = false;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    Entries &entries(int type, Stage stage);
    static void runStage(const Entries &entries, const Response &response, quint64 end);
    void eraseRemoved();

    std::array<Entries, 2 * ResponseType::Count> m_lists;
    quint64 m_nextId = 1;
    int m_depth = 0;
    bool m_removedPending = false;
};

} // namespace zmt::engine
