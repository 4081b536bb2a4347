#pragma once

#include "engine/Subscription.h"

#include <QObject>

namespace zmt::engine {
class FeatureLink;
}

namespace zmt::console {

// Counts the data frames the module passes up ("DR" and "DC") and their
// bytes, from the start or the last reset. The bytes themselves already show
// in the monitor. A frame of length 0 carries nothing and is not counted.
class DataFrameCounter : public QObject
{
    Q_OBJECT
public:
    explicit DataFrameCounter(engine::FeatureLink &link, QObject *parent = nullptr);

    qint64 frames() const { return m_frames; }
    qint64 bytes() const { return m_bytes; }
    void reset();

signals:
    void counted(qint64 frames, qint64 bytes);

private:
    void count(qsizetype bytes);

    qint64 m_frames = 0;
    qint64 m_bytes = 0;
    engine::Subscription m_dr;
    engine::Subscription m_dc;
};

} // namespace zmt::console
