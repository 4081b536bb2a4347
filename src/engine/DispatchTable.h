#pragma once

#include "engine/Response.h"
#include "engine/ResponseCodes.h"
#include "engine/Subscription.h"

#include <functional>
#include <memory>

namespace zmt::engine {

// The handlers of each response type. Several features may listen to one
// type (the modem mode answer feeds the top bar and the air-time tool); they
// run in the order they were added. Observers of a type run after all its
// handlers, so they see what the handlers made of the response (the RSSI
// response list names the channel the scan handler just stored).
//
// Handlers may add and remove handlers while a response is dispatched: a
// removed one does not run again, an added one first runs at the next
// response.
class DispatchTable
{
public:
    using Handler = std::function<void(const Response &)>;

    DispatchTable();
    ~DispatchTable();
    DispatchTable(const DispatchTable &) = delete;
    DispatchTable &operator=(const DispatchTable &) = delete;

    // A handler for the table's whole life (the engine's own).
    void add(int type, Handler handler);
    [[nodiscard]] Subscription subscribe(int type, Handler handler);
    [[nodiscard]] Subscription observe(int type, Handler handler);
    // Sees every dispatched response before its handlers (a capture decoder,
    // a test's recorder).
    void setTap(Handler tap) { m_tap = std::move(tap); }
    void dispatch(const Response &response);

private:
    std::shared_ptr<HandlerRegistry> m_registry;
    Handler m_tap;
};

} // namespace zmt::engine
