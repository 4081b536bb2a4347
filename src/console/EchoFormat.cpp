/*
 * Turns raw bytes and typed text into what the monitors show. Received bytes pass through a
 * decoder the caller keeps between calls, so a character split over two reads survives; sent lines
 * and the code view are converted whole, with no state kept.
 */
#include "console/EchoFormat.h"

#include "core/StreamDecoder.h"

namespace zmt::console {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHexByte(QString &out, uint byte)
{
    out.append(QLatin1Char(kHexDigits[(byte >> 4) & 0xFu]));
    out.append(QLatin1Char(kHexDigits[byte & 0xFu]));
}

QString hexGroups(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        appendHexByte(out, uchar(c));
        out.append(QLatin1Char(' '));
    }
    return out;
}

} // namespace

QString receivedEchoText(QByteArrayView chars, bool dataMode, DisplayMode mode,
                         core::StreamDecoder &decoder)
{
    if (mode == DisplayMode::Text)
        return core::showUndecodable(decoder.decode(chars));
    // Fetches what an earlier text-mode call left half decoded, so a switch to hex neither loses
    // those bytes nor lets them join later ones.
    QString out = core::showUndecodable(decoder.finish());
    if (!dataMode)
        return out + hexGroups(chars);
    out.reserve(out.size() + chars.size() * 2);
    for (const char c : chars)
        appendHexByte(out, uchar(c));
    return out;
}

QString sentEchoText(QByteArrayView line, DisplayMode mode, core::TextEncoding encoding)
{
    if (mode == DisplayMode::Text)
        return core::showUndecodable(core::decodeText(encoding, line));
    return hexGroups(line) + QLatin1String("\r\n");
}

QString codeText(QStringView text, core::TextEncoding encoding)
{
    QString out;
    qsizetype characters = 0;
    // The limit counts characters, not UTF-16 units: a surrogate pair moves i by two but
    // characters by one.
    for (qsizetype i = 0; i < text.size() && characters < kCodeTextChars; ++characters) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView character = text.sliced(i, length);
        if (const std::optional<QByteArray> bytes = core::encodeText(encoding, character)) {
            for (const char byte : *bytes) {
                appendHexByte(out, uchar(byte));
                out.append(QLatin1Char(' '));
            }
        } else {
            // toUcs4() joins a surrogate pair into one code point, so D83D DE00 shows as U+1F600;
            // short values are padded, E9 to U+00E9.
            out += QStringLiteral("U+%1 ").arg(
                QString::number(character.toUcs4().first(), 16).toUpper().rightJustified(4, u'0'));
        }
        i += length;
    }
    return out;
}

} // namespace zmt::console
