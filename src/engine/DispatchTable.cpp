#include "engine/DispatchTable.h"

namespace zmt::engine {

void DispatchTable::add(int type, Handler handler)
{
    Q_ASSERT(type >= 0 && type < ResponseType::Count);
    m_handlers[static_cast<size_t>(type)].push_back(std::move(handler));
}

void DispatchTable::dispatch(const Response &response) const
{
    if (m_tap)
        m_tap(response);
    if (response.type < 0 || response.type >= ResponseType::Count)
        return;
    for (const Handler &handler : m_handlers[static_cast<size_t>(response.type)])
        handler(response);
}

} // namespace zmt::engine
