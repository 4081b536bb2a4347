#pragma once

#include "core/TextEncoding.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zmt::core {
class StreamDecoder;
}

// How the console shows what passes between the terminal and the module.
namespace zmt::console {

enum class DisplayMode {
    Text,
    Hex,
};

// In text form received bytes are decoded by the stream's decoder, which
// keeps a character cut between two reads until it is whole; a byte of no
// character shows as \xNN. In hex form a byte is two upper-case digits,
// followed by a blank in command mode and run together in the data modes,
// where the traffic is a byte stream rather than lines; the bytes of a
// character the decoder still held come first, as \xNN.
QString receivedEchoText(QByteArrayView chars, bool dataMode, DisplayMode mode,
                         core::StreamDecoder &decoder);

// `line` is what goes on the wire, CR LF included, shown in text form as the
// encoding reads it. The hex form ends with a line break of its own, so each
// command stays on one line.
QString sentEchoText(QByteArrayView line, DisplayMode mode, core::TextEncoding encoding);

// The code monitor's view of a text: "XX " for each byte its first
// kCodeTextChars characters take in the encoding. A character the encoding
// cannot hold shows as its code point, "U+2603 ".
inline constexpr qsizetype kCodeTextChars = 200;
QString codeText(QStringView text, core::TextEncoding encoding);

} // namespace zmt::console
