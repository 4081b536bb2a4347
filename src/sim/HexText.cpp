/*
 * Converts between numbers and digit text of a given width; the parsers return nullopt for a wrong
 * length or a foreign character, lower-case hex digits included.
 */
#include "sim/HexText.h"

namespace zmt::sim {

std::optional<uint> parseHex(QByteArrayView text, int digits)
{
    if (text.size() != digits)
        return std::nullopt;
    uint value = 0;
    for (const char c : text) {
        uint digit = 0;
        if (c >= '0' && c <= '9')
            digit = uint(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = uint(c - 'A' + 10);
        else
            return std::nullopt;
        // "1B" gives 1, then 1 * 16 + 11 = 27.
        value = value * 16 + digit;
    }
    return value;
}

std::optional<uint> parseDecimal(QByteArrayView text, int digits)
{
    if (text.size() != digits)
        return std::nullopt;
    uint value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + uint(c - '0');
    }
    return value;
}

QByteArray toHex(uint value, int digits)
{
    // Pads but does not cut: a value too wide for `digits` keeps its extra digits.
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

} // namespace zmt::sim
