/*
 * Computes a transmission's air time from its size, with one formula for LoRa and one for FSK,
 * then rounds it and adds the mode's fixed allowance.
 */
#include "tools/SendTime.h"

#include <array>
#include <cmath>

namespace zmt::tools {
namespace {

constexpr int kLoRaPacketBytes = 235;
constexpr qint64 kLoRaAllowanceMs = 1200;
constexpr qint64 kFskAllowanceMs = 200;

// 2^SF / 7.8125 kHz, by SF - 7.
constexpr std::array<double, 6> kSymbolMs = {16.384, 32.768, 65.536, 131.072, 262.144, 524.288};

// The air time of a full first packet of 235 data bytes, by SF - 7, as the
// module's timing tables give it.
constexpr std::array<double, 6> kFirstPacketMs = {
    8606.000858815749,  14426.000858815749, 24920.001717631498,
    43942.003435262995, 78709.00687052599,  141689.01374105198,
};

constexpr int kFskOverheadBytes = 7;
constexpr double kFskBlockBytes = 52.0;
// Every started block of 52 bytes costs 1727/30 ms of preamble and framing.
constexpr double kFskBlockMs = 1727.0 / 30.0;
constexpr double kFskBitsPerMs = 4.8;

double loraSendMs(int spreadingFactor, qint64 size)
{
    // Indexes the tables without a check; sendTime() has already refused factors outside 7 to 12.
    const auto row = static_cast<size_t>(spreadingFactor - kMinSpreadingFactor);
    const double sf = spreadingFactor;
    const bool twoPackets = size > kLoRaPacketBytes;
    // For 300 bytes the second packet counts 300 + 8 - 235 = 73; for 5 bytes the single packet
    // counts 20.
    const double payload = twoPackets ? double(size + 8 - kLoRaPacketBytes) : double(size + 15);
    // Factor 7 with 5 bytes: (160 - 28 + 44) / 20 = 8.8, so 9 symbols, and 16.384 * (45 + 20.25) =
    // 1069.056 ms.
    const double symbols = std::ceil((payload * 8.0 - 4.0 * sf + 44.0) / (4.0 * (sf - 2.0)));
    const double ms = kSymbolMs[row] * (5.0 * symbols + 20.25);
    return twoPackets ? ms + kFirstPacketMs[row] : ms;
}

double fskSendMs(qint64 size)
{
    const double bytes = double(size + kFskOverheadBytes);
    // For 5 bytes: 12 with overhead, one started block of about 57.57 ms plus 96 / 4.8 = 20 ms,
    // together about 77.57 ms.
    return std::ceil(bytes / kFskBlockBytes) * kFskBlockMs + bytes * 8.0 / kFskBitsPerMs;
}

} // namespace

qint64 allowanceMs(AirMode mode)
{
    return mode == AirMode::LoRa ? kLoRaAllowanceMs : kFskAllowanceMs;
}

std::optional<SendTime> sendTime(AirMode mode, int spreadingFactor, qint64 size)
{
    if (size < 0 || size > kMaxDataSize)
        return std::nullopt;
    double ms = 0.0;
    if (mode == AirMode::LoRa) {
        if (spreadingFactor < kMinSpreadingFactor || spreadingFactor > kMaxSpreadingFactor)
            return std::nullopt;
        ms = loraSendMs(spreadingFactor, size);
    } else {
        ms = fskSendMs(size);
    }
    // The allowance is added after rounding: 1069.056 becomes 1069 to send and 2269 in total.
    const auto send = static_cast<qint64>(roundHalfEven(ms));
    return SendTime{send, send + allowanceMs(mode)};
}

double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1.0;
    // Exactly half: 2.5 has the even 2 below and stays there, 3.5 has the odd 3 below and goes to
    // 4.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace zmt::tools
