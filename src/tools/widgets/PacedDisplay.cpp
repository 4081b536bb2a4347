/*
 * Passes updates on to the pacer, guarded by weak pointers to the pacer and the owner.
 */
#include "tools/widgets/PacedDisplay.h"

#include "ui/DisplayPacer.h"

namespace zmt::tools {

PacedDisplay::PacedDisplay(ui::DisplayPacer &pacer, QObject *owner)
    : m_pacer(&pacer), m_owner(owner)
{}

void PacedDisplay::schedule(const void *key, std::function<void()> update)
{
    if (!m_pacer)
        return;
    // The lambda holds its own copy of the owner pointer, not `this`, so its check works even
    // after this object is gone.
    m_pacer->schedule(key, [owner = m_owner, update = std::move(update)] {
        if (owner)
            update();
    });
}

} // namespace zmt::tools
