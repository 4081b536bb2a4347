#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace zmt::sim {

// The module's parameters are upper-case hexadecimal digits of a fixed count.
std::optional<uint> parseHex(QByteArrayView text, int digits);
// Exactly `digits` decimal digits.
std::optional<uint> parseDecimal(QByteArrayView text, int digits);
QByteArray toHex(uint value, int digits);

} // namespace zmt::sim
