/*
 * Formats a number as hexadecimal text; rightJustified() pads but never shortens.
 */
#include "engine/HexText.h"

namespace zmt::engine {

QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

} // namespace zmt::engine
