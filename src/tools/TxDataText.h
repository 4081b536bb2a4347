#pragma once

#include "core/TextEncoding.h"

#include <QChar>
#include <QString>
#include <optional>

class QRandomGenerator;

namespace zmt::tools {

inline constexpr int kMaxTxDataSize = 255;
inline constexpr int kDefaultTxDataSize = 10;
inline constexpr int kMaxCharacterCode = 255;
// The letter P.
inline constexpr int kDefaultCharacterCode = 80;

// The character the encoding reads from the byte `code` alone, so that it
// goes on the wire as that byte; nothing where it reads none (in Shift_JIS a
// lead byte or 0x80, 0xA0, 0xFD to 0xFF; in UTF-8 any byte from 0x80). Codes
// 0xA1 to 0xDF are the half-width katakana in Shift_JIS, and codes 128 to
// 255 the characters of that code in Latin-1.
std::optional<QChar> characterOfCode(int code, core::TextEncoding encoding);

// What "@DT" carries: the size as two upper-case hexadecimal digits, then
// `size` characters, each characterOfCode(`characterCode`) or, without a
// code, a random printable ASCII character (a blank to "~"), so that the
// text stays one readable line whatever the draw; each character is one byte
// on the wire. Nothing for a code the encoding reads no character from.
// `size` is taken into 0 to 255, the code into 0 to 255.
std::optional<QString> txDataText(int size, std::optional<int> characterCode,
                                  core::TextEncoding encoding, QRandomGenerator &random);

} // namespace zmt::tools
