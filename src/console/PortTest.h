#pragma once

#include "engine/Subscription.h"

#include <QByteArray>
#include <QObject>
#include <optional>

namespace zmt::engine {
class FeatureLink;
struct Response;
} // namespace zmt::engine

namespace zmt::console {

// The port I/O switching test: the directions of the module's eight ports
// DIO1 to DIO8, the levels to send to the target station, the local and the
// target station's port levels and the own ID, kept from the module's
// answers. Bit i of a port byte belongs to port i+1; a 0 bit is an output
// (directions) or a low level, and lights the port's lamp.
class PortTest : public QObject
{
    Q_OBJECT
public:
    // The "I/O" toggles: DIO1; DIO2; DIO3 and DIO4; DIO5 to DIO8.
    static constexpr int kGroupCount = 4;
    static quint8 groupMask(int group);

    enum class ContinuousMode { OneWay, TwoWay, Stop };

    explicit PortTest(engine::FeatureLink &link, QObject *parent = nullptr);

    // All inputs until the module reports otherwise: "Value" reads FF, as
    // the lamps show.
    quint8 direction() const { return m_direction; }
    bool groupIsOutput(int group) const { return (m_direction & groupMask(group)) == 0; }
    bool store() const { return m_store; }
    void setStore(bool on);
    // Makes the group outputs, or inputs when all of it already is, and
    // sends the directions.
    void toggleGroup(int group);
    // "@PS" + the directions, "/w" while "Store" is checked, which the send
    // unchecks.
    void setPort();

    // The levels to send: all low at start.
    quint8 sendLevel() const { return m_sendLevel; }
    void toggleSendLevel(int port);
    void sendLevelData();
    void getTargetLevel();
    void getLocalLevel();
    void setContinuousMode(ContinuousMode mode);

    // Unknown until the module reports them.
    std::optional<quint8> localLevel() const { return m_localLevel; }
    std::optional<quint8> targetData() const { return m_targetData; }
    std::optional<quint8> targetStation() const { return m_targetStation; }
    std::optional<quint32> ownId() const { return m_ownId; }
    // The kind of the last port report, as received; empty before one.
    QByteArray lastReportKind() const { return m_lastKind; }

signals:
    void directionChanged();
    void storeChanged(bool on);
    void sendLevelChanged();
    void localLevelChanged();
    void targetChanged();
    void ownIdChanged();

private:
    void queue(const QByteArray &command);
    void sendDirection();
    void setDirection(quint8 direction);
    void setLocalLevel(quint8 level);
    void onPortReport(const engine::Response &response);

    engine::FeatureLink &m_link;
    quint8 m_direction = 0xFF;
    bool m_store = false;
    quint8 m_sendLevel = 0x00;
    std::optional<quint8> m_localLevel;
    std::optional<quint8> m_targetData;
    std::optional<quint8> m_targetStation;
    std::optional<quint32> m_ownId;
    QByteArray m_lastKind;
    engine::Subscription m_directions;
    engine::Subscription m_levels;
    engine::Subscription m_reports;
    engine::Subscription m_ownIds;
};

} // namespace zmt::console
