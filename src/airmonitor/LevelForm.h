#pragma once

namespace zmt::airmonitor {

// How an RSSI answer carried its level, which decides what the scan queues
// for the next channel: the decimal form ("RA", "RS") is asked again with
// "@CH" and "@RA", the two-digit form ("AM") with one "@AM".
enum class LevelForm { Decimal, TwoDigit };

} // namespace zmt::airmonitor
