/*
 * Cancels through the shared task cell: emptying it also reaches whoever else holds the pointer.
 */
#include "engine/Clock.h"

namespace zmt::engine {

Deferral &Deferral::operator=(Deferral &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_task = std::move(other.m_task);
    }
    return *this;
}

void Deferral::cancel()
{
    if (m_task)
        *m_task = nullptr;
    m_task.reset();
}

} // namespace zmt::engine
