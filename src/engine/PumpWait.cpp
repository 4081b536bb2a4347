#include "engine/PumpWait.h"

#include <QtGlobal>
#include <utility>

namespace zmt::engine {

void PumpWait::start(Clock &clock, int milliseconds, Task then, Task ended)
{
    Q_ASSERT(!isPending());
    m_then = std::move(then);
    // A clock with no time to pass runs the task at once, before the
    // deferral is returned: the wait is then simply over.
    m_end = clock.after(milliseconds, std::move(ended));
}

PumpWait::Task PumpWait::takeContinuation()
{
    if (isActive())
        return {};
    return std::exchange(m_then, nullptr);
}

void PumpWait::cancel()
{
    m_end.cancel();
    m_then = nullptr;
}

} // namespace zmt::engine
