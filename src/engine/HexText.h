#pragma once

#include <QByteArray>

namespace zmt::engine {

// A module parameter as the commands write it: upper-case hexadecimal, at
// least two digits ("05", "1B"; 0x123 gives "123"). A negative value, which
// no parameter has, keeps its minus sign before the digits of its magnitude
// and is padded to two characters in all ("-5", "-1B").
QByteArray hex2(int value);

} // namespace zmt::engine
