/*
 * Turns each observed AM, RA or RS answer into a line of text for the writer, taking the channel
 * from the link's state when the answer arrives.
 */
#include "airmonitor/RssiListFeed.h"

#include "engine/ResponseCodes.h"

namespace zmt::airmonitor {

using engine::Response;
namespace ResponseType = engine::ResponseType;

QString rssiListLine(const Response &response, quint8 rssiChannel)
{
    const QString channel = QStringLiteral("CH") + QString::number(rssiChannel);
    switch (response.type) {
    case ResponseType::RA:
    case ResponseType::RS:
        return channel + QStringLiteral("  -") + QString::fromLatin1(response.text) +
               QStringLiteral("dBm\r\n");
    case ResponseType::AM:
        // The number brings its own minus sign, unlike the decimal form above, where it is added:
        // value 161 gives -95.
        return channel + QString::number(response.value - 256) + QStringLiteral("dBm\r\n");
    default:
        return {};
    }
}

RssiListFeed::RssiListFeed(engine::FeatureLink &link, LineWriter write)
{
    // The link is captured by reference and read at each answer, so it must outlive the
    // subscriptions.
    const auto writeLine = [&link, write = std::move(write)](const Response &r) {
        write(rssiListLine(r, link.state().RssiChannel));
    };
    m_subscriptions = {link.observe(ResponseType::AM, writeLine),
                       link.observe(ResponseType::RA, writeLine),
                       link.observe(ResponseType::RS, writeLine)};
}

} // namespace zmt::airmonitor
