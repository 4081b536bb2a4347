#include "airmonitor/Measurement.h"

#include "engine/FeatureLink.h"

namespace zmt::airmonitor {

Measurement::Measurement(engine::FeatureLink &link, QObject *parent) : QObject(parent), m_link(link)
{}

void Measurement::press(bool on)
{
    if (on && m_link.state().isDataMode()) {
        // A measurement in a data mode would send its commands over the air.
        m_link.warn(QStringLiteral("Please set to Command mode"));
        emit runningChanged(m_running);
        return;
    }
    setRunning(on);
}

void Measurement::setRunning(bool on)
{
    if (on == m_running)
        return;
    m_running = on;
    if (on)
        start();
    else
        stop();
    emit runningChanged(on);
}

// Commands already queued still go out; their answers find the measurement
// off.
void Measurement::stop()
{
    emit switched();
    m_link.setTxDone();
    setProgress(0);
    emit controlPageEnabled(true);
}

void Measurement::setProgress(int value)
{
    m_progress = value;
    emit progressChanged(value);
}

} // namespace zmt::airmonitor
