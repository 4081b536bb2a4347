/*
 * Ties a handler's registration to an object's lifetime; moving hands the registration on, so one
 * owner removes it.
 */
#include "engine/Subscription.h"

#include "engine/HandlerRegistry.h"

#include <utility>

namespace zmt::engine {

Subscription::Subscription(std::weak_ptr<HandlerRegistry> registry, quint64 id)
    : m_registry(std::move(registry)), m_id(id)
{}

Subscription::Subscription(Subscription &&other) noexcept
    : m_registry(std::move(other.m_registry)), m_id(std::exchange(other.m_id, 0))
{}

Subscription &Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        // The handler held so far is removed first, before its id is overwritten.
        reset();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Subscription::~Subscription()
{
    reset();
}

void Subscription::reset()
{
    // The lock fails once the registry is gone, leaving nothing to remove.
    if (const std::shared_ptr<HandlerRegistry> registry = m_registry.lock())
        registry->remove(m_id);
    m_registry.reset();
    m_id = 0;
}

} // namespace zmt::engine
