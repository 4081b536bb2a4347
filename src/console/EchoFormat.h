#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the console shows what passes between the terminal and the module.
namespace zmt::console {

enum class DisplayMode {
    Text,
    Hex,
};

// Received bytes are 8-bit: in text form each byte is one Latin-1 character.
// In hex form a byte is two upper-case digits, followed by a blank in
// command mode and run together in the data modes, where the traffic is a
// byte stream rather than lines.
QString receivedEchoText(QByteArrayView chars, bool dataMode, DisplayMode mode);

// `line` is what goes on the wire, CR LF included. The hex form ends with a
// line break of its own, so each command stays on one line.
QString sentEchoText(QByteArrayView line, DisplayMode mode);

// The code monitor's view of a text: "XX " for each of its first
// kCodeTextChars characters, from the character's low 8 bits.
inline constexpr qsizetype kCodeTextChars = 200;
QString codeText(QStringView text);

} // namespace zmt::console
