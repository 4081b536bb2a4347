/*
 * Builds a text from a two-digit size and that many characters. A given code is turned into its
 * character by characterOfCode() first, so a code without one ends the call with no text at all.
 */
#include "tools/TxDataText.h"

#include "engine/HexText.h"

#include <QRandomGenerator>
#include <algorithm>

namespace zmt::tools {
namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;

} // namespace

std::optional<QChar> characterOfCode(int code, core::TextEncoding encoding)
{
    const QByteArray byte(1, char(std::clamp(code, 0, kMaxCharacterCode)));
    const QString text = core::decodeText(encoding, byte);
    // A result of more or less than one QChar counts as no character, and so does one that
    // core::undecodableByte() reports.
    if (text.size() != 1 || core::undecodableByte(text[0], QChar()))
        return std::nullopt;
    return text[0];
}

std::optional<QString> txDataText(int size, std::optional<int> characterCode,
                                  core::TextEncoding encoding, QRandomGenerator &random)
{
    // Clamped before the size is printed, so prefix and length agree: 300 gives "FF" and 255
    // characters.
    size = std::clamp(size, 0, kMaxTxDataSize);
    QString text = QString::fromLatin1(engine::hex2(size));
    text.reserve(2 + size);
    if (characterCode) {
        const std::optional<QChar> character = characterOfCode(*characterCode, encoding);
        if (!character)
            return std::nullopt;
        text += QString(size, *character);
        return text;
    }
    // bounded() leaves out its upper limit, hence the + 1 that lets "~" be drawn.
    for (int i = 0; i < size; ++i)
        text += QChar(random.bounded(kFirstPrintable, kLastPrintable + 1));
    return text;
}

} // namespace zmt::tools
