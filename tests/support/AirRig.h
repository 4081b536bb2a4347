#pragma once

#include "EngineFakes.h"
#include "airmonitor/AirMonitor.h"
#include "core/CHPlan.h"
#include "core/ModeController.h"

#include <QStringList>
#include <memory>

namespace zmt::testing {

// The Air Monitor on an engine, with a model of the table chosen, the
// sampling timer fired by hand and the response list's lines collected.
struct AirRig
{
    explicit AirRig(engine::Engine &e, int row = 3) : eng(e)
    {
        plan.offerRow(row);
        plan.SelectModel(0);
        QObject::connect(&monitor, &airmonitor::AirMonitor::rssiLine, &monitor,
                         [this](const QString &line) { list.append(line); });
    }

    // The Air Monitor tab with the given inner page.
    void enter(core::AirPage page)
    {
        modes.showAirPage(page);
        modes.showMainPage(core::MainPage::AirMonitor);
    }

    airmonitor::FrequencyScan &scan() { return monitor.scan(); }
    airmonitor::TimeSampling &sampling() { return monitor.sampling(); }
    const airmonitor::FreqRssiTable &table() const { return monitor.table(); }

    engine::Engine &eng;
    core::CHPlan plan;
    core::ModeController modes{eng.features()};
    ManualTicker *ticker = new ManualTicker;
    airmonitor::AirMonitor monitor{eng.features(), plan, modes,
                                   std::unique_ptr<engine::Ticker>(ticker)};
    QStringList list;
};

// The queue in the order the pump writes it.
inline QList<QByteArray> wireOrder(const engine::CommandQueue &queue)
{
    QList<QByteArray> lines;
    for (int slot = queue.count(); slot >= 1; --slot)
        lines.append(queue.slot(slot));
    return lines;
}

} // namespace zmt::testing
