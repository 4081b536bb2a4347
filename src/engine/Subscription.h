#pragma once

#include <QtGlobal>
#include <memory>

namespace zmt::engine {

class HandlerRegistry;

// Keeps one handler in a dispatch table for as long as it lives: destroying
// or resetting it removes exactly that handler, also from inside a dispatch
// (the handler then never runs again). It may outlive its table.
class Subscription
{
public:
    Subscription() = default;
    Subscription(Subscription &&other) noexcept;
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription();

    void reset();

private:
    friend class DispatchTable;
    Subscription(std::weak_ptr<HandlerRegistry> registry, quint64 id);

    std::weak_ptr<HandlerRegistry> m_registry;
    quint64 m_id = 0;
};

} // namespace zmt::engine
