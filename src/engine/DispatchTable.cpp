/*
 * Passes each response to the tap and then to the registry, which keeps handlers and observers by
 * type and stage. subscribe() and observe() tie the inserted entry to a Subscription, while add()
 * keeps no hold on it.
 */
#include "engine/DispatchTable.h"

#include "engine/HandlerRegistry.h"

namespace zmt::engine {

DispatchTable::DispatchTable() : m_registry(std::make_shared<HandlerRegistry>()) {}

DispatchTable::~DispatchTable() = default;

void DispatchTable::add(int type, Handler handler)
{
    m_registry->insert(type, HandlerRegistry::Stage::Handler, std::move(handler));
}

Subscription DispatchTable::subscribe(int type, Handler handler)
{
    return {m_registry,
            m_registry->insert(type, HandlerRegistry::Stage::Handler, std::move(handler))};
}

Subscription DispatchTable::observe(int type, Handler handler)
{
    return {m_registry,
            m_registry->insert(type, HandlerRegistry::Stage::Observer, std::move(handler))};
}

void DispatchTable::dispatch(const Response &response)
{
    if (m_tap)
        m_tap(response);
    // The tap has already seen a response whose type is out of range; no handler does.
    if (response.type < 0 || response.type >= ResponseType::Count)
        return;
    m_registry->run(response.type, response);
}

} // namespace zmt::engine
