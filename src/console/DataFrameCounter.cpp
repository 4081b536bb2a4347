/*
 * Keeps running totals of frames and payload bytes, fed by two subscriptions that share one
 * handler, and emits both totals after each frame and each reset.
 */
#include "console/DataFrameCounter.h"

#include "engine/FeatureLink.h"
#include "engine/ResponseCodes.h"

namespace zmt::console {

DataFrameCounter::DataFrameCounter(engine::FeatureLink &link, QObject *parent) : QObject(parent)
{
    const auto frame = [this](const engine::Response &r) { count(r.data.size()); };
    m_dr = link.subscribe(engine::ResponseType::DR, frame);
    m_dc = link.subscribe(engine::ResponseType::DC, frame);
}

void DataFrameCounter::count(qsizetype bytes)
{
    ++m_frames;
    m_bytes += bytes;
    emit counted(m_frames, m_bytes);
}

void DataFrameCounter::reset()
{
    m_frames = 0;
    m_bytes = 0;
    // Emitted even when both totals were already zero.
    emit counted(m_frames, m_bytes);
}

} // namespace zmt::console
