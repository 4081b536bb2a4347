#pragma once

#include "engine/Response.h"
#include "engine/ResponseCodes.h"

#include <functional>
#include <vector>

namespace zmt::engine {

// The handlers of each response type. Several features may listen to one
// type (the modem mode answer feeds the top bar and the air-time tool); they
// run in the order they were added.
class DispatchTable
{
public:
    using Handler = std::function<void(const Response &)>;

    void add(int type, Handler handler);
    // Sees every dispatched response before its handlers (a capture decoder,
    // a test's recorder).
    void setTap(Handler tap) { m_tap = std::move(tap); }
    void dispatch(const Response &response) const;

private:
    std::array<std::vector<Handler>, ResponseType::Count> m_handlers;
    Handler m_tap;
};

} // namespace zmt::engine
