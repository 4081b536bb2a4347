#include "ui/DisplayPacer.h"

#include <algorithm>

namespace zmt::ui {

DisplayPacer::DisplayPacer(QObject *parent) : QObject(parent)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &DisplayPacer::flush);
}

void DisplayPacer::schedule(const void *key, std::function<void()> update)
{
    const auto same = std::find_if(m_pending.begin(), m_pending.end(),
                                   [key](const Pending &p) { return p.key == key; });
    if (same != m_pending.end()) {
        same->update = std::move(update);
        return;
    }
    m_pending.push_back({key, std::move(update)});
    if (!m_frame.isActive())
        m_frame.start();
}

// An update may schedule again (a value that changed while it ran): that one
// waits for the next frame.
void DisplayPacer::flush()
{
    m_frame.stop();
    std::vector<Pending> due;
    due.swap(m_pending);
    for (Pending &pending : due)
        pending.update();
}

} // namespace zmt::ui
