#pragma once

#include <QtGlobal>

namespace zmt::sim {

enum class Modulation { Fsk, Lora };

// Time on air of one data transmission of byteCount bytes, in microseconds.
// LoRa: 7.8125 kHz bandwidth, coding rate 4/5, 15 bytes of header and check
// per packet, at most 235 data bytes per packet; spreadingFactor is 7..12.
// FSK: 4800 bit/s, 7 bytes of overhead and a sync block per 52 bytes.
qint64 airTimeUs(Modulation modulation, int spreadingFactor, int byteCount);

} // namespace zmt::sim
