#pragma once

#include <QString>
#include <optional>

class QRandomGenerator;

namespace zmt::tools {

inline constexpr int kMaxTxDataSize = 255;
inline constexpr int kDefaultTxDataSize = 10;
inline constexpr int kMaxCharacterCode = 255;
// The letter P.
inline constexpr int kDefaultCharacterCode = 80;

// What "@DT" carries: the size as two upper-case hexadecimal digits, then
// `size` characters, each the one of `characterCode` or, without one, a
// random printable ASCII character (a blank to "~"), so that the text stays
// one readable line whatever the draw. Codes 128 to 255 are the Latin-1
// characters of that code. `size` is taken into 0 to 255, the code into 0 to 255.
QString txDataText(int size, std::optional<int> characterCode, QRandomGenerator &random);

} // namespace zmt::tools
