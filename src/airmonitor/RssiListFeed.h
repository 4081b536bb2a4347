#pragma once

#include "engine/FeatureLink.h"

#include <QString>
#include <array>
#include <functional>

namespace zmt::airmonitor {

// The line the Air Monitor's RSSI response list shows for an RSSI answer,
// CR LF included. The decimal form ("RA", "RS") repeats the digits as
// received: "CH7  -95dBm". The two-digit form ("AM", and "RS" retyped on the
// Air Monitor tab) gives the level, the value - 256: "CH7-95dBm". Empty for
// every other type.
QString rssiListLine(const engine::Response &response, quint8 rssiChannel);

// Writes the list line of every RSSI answer once the answer's handlers have
// run, so that the line names the channel a scan handler has just stored in
// `RssiChannel`. Stops with its owner.
class RssiListFeed
{
public:
    using LineWriter = std::function<void(const QString &line)>;

    RssiListFeed(engine::FeatureLink &link, LineWriter write);

private:
    std::array<engine::Subscription, 3> m_subscriptions;
};

} // namespace zmt::airmonitor
