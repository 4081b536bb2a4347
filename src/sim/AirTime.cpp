/*
 * Computes transmission times from symbol, block and bit counts, in double until the final
 * rounding to whole microseconds. FSK data is timed in one go, while LoRa data is split into
 * packets that loraPacketUs times one by one.
 */
#include "sim/AirTime.h"

#include <algorithm>
#include <cmath>

namespace zmt::sim {

namespace {

constexpr int kLoraMaxPayload = 235;
constexpr int kLoraOverheadBytes = 15;
constexpr double kLoraPreambleSymbols = 20.25;
constexpr int kLoraCodingFactor = 5;
constexpr int kFskOverheadBytes = 7;
constexpr int kFskBlockBytes = 52;
constexpr double kFskBlockUs = 1727000.0 / 30.0;
constexpr double kFskBitUs = 1000000.0 / 4800.0;

double loraPacketUs(int spreadingFactor, int payload)
{
    const double symbolUs = double(1 << spreadingFactor) * 128.0;
    const double bits = double((payload + kLoraOverheadBytes) * 8 - 4 * spreadingFactor + 44);
    // For factor 7 and 10 bytes, 216 bits / 20 round up to 11 blocks: 75.25 symbols of 16384 us,
    // or 1232896 us.
    const double blocks = std::max(0.0, std::ceil(bits / double(4 * (spreadingFactor - 2))));
    return symbolUs * (kLoraCodingFactor * blocks + kLoraPreambleSymbols);
}

} // namespace

qint64 airTimeUs(Modulation modulation, int spreadingFactor, int byteCount)
{
    const int bytes = std::max(0, byteCount);
    if (modulation == Modulation::Fsk) {
        const int n = bytes + kFskOverheadBytes;
        const double blocks = std::ceil(double(n) / kFskBlockBytes);
        // For 10 bytes, n is 17 and fits one block: 57566.7 + 28333.3 = 85900 us.
        return std::llround(blocks * kFskBlockUs + n * 8 * kFskBitUs);
    }
    const int sf = std::clamp(spreadingFactor, 7, 12);
    double us = 0.0;
    int left = bytes;
    // Runs at least once, so an empty transmission still costs one packet; 240 bytes go as 235 and
    // 5.
    do {
        const int payload = std::min(left, kLoraMaxPayload);
        us += loraPacketUs(sf, payload);
        left -= payload;
    } while (left > 0);
    return std::llround(us);
}

} // namespace zmt::sim
