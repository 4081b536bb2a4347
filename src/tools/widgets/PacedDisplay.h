#pragma once

#include <QPointer>
#include <functional>

namespace zmt::ui {
class DisplayPacer;
}

namespace zmt::tools {

// A panel's updates on the window's display pacer. An update still pending
// when its panel goes is dropped, and nothing is scheduled once the pacer
// has gone: the window takes both down in its own order.
class PacedDisplay
{
public:
    PacedDisplay(ui::DisplayPacer &pacer, QObject *owner);

    // `key` names the shown value, as with the pacer.
    void schedule(const void *key, std::function<void()> update);

private:
    QPointer<ui::DisplayPacer> m_pacer;
    QPointer<QObject> m_owner;
};

} // namespace zmt::tools
