/*
 * Turns RSSI responses into lines of text for a writer. RssiListFeed subscribes one shared closure
 * to the AM, RA and RS responses, and its subscriptions keep those handlers registered; other
 * types give an empty string.
 */
#include "engine/RssiListLine.h"

namespace zmt::engine {

QString rssiListLine(const Response &response, quint8 rssiChannel)
{
    const QString channel = QStringLiteral("CH") + QString::number(rssiChannel);
    switch (response.type) {
    case ResponseType::RA:
    case ResponseType::RS:
        return channel + QStringLiteral("  -") + QString::fromLatin1(response.text) +
               QStringLiteral("dBm\r\n");
    case ResponseType::AM:
        // The value counts up from -256: 176 gives -80dBm.
        return channel + QString::number(response.value - 256) + QStringLiteral("dBm\r\n");
    default:
        return {};
    }
}

RssiListFeed::RssiListFeed(EngineContext &context, LineWriter write)
{
    // The state is held by reference, so each line carries the channel current when its response
    // arrives.
    const auto writeLine = [&state = context.state, write = std::move(write)](const Response &r) {
        write(rssiListLine(r, state.RssiChannel));
    };
    m_subscriptions = {context.dispatch.observe(ResponseType::AM, writeLine),
                       context.dispatch.observe(ResponseType::RA, writeLine),
                       context.dispatch.observe(ResponseType::RS, writeLine)};
}

} // namespace zmt::engine
