/*
 * Adds up dropped bytes and emits them in batches: the first drop is reported at once and starts a
 * pause, and drops noted during the pause wait for its timeout or for flush().
 */
#include "sim/DropReport.h"

#include <utility>

namespace zmt::sim {
namespace {

constexpr int kReportPauseMs = 1000;

} // namespace

DropReport::DropReport(QObject *parent) : QObject(parent)
{
    m_pause.setInterval(kReportPauseMs);
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // A pause without drops is not renewed, so the next drop is reported at once.
        if (m_unreported > 0) {
            report();
            m_pause.start();
        }
    });
}

void DropReport::note(qint64 bytes)
{
    m_total += bytes;
    m_unreported += bytes;
    if (!m_pause.isActive()) {
        report();
        m_pause.start();
    }
}

void DropReport::flush()
{
    m_pause.stop();
    if (m_unreported > 0)
        report();
}

void DropReport::report()
{
    emit reported(std::exchange(m_unreported, 0));
}

} // namespace zmt::sim
