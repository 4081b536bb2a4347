#include "console/EchoFormat.h"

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

QString receivedEchoText(QByteArrayView chars, bool dataMode, DisplayMode mode)
{
    if (mode == DisplayMode::Text)
        return QString::fromLatin1(chars);
    if (!dataMode)
        return hexGroups(chars);
    QString out;
    out.reserve(chars.size() * 2);
    for (const char c : chars)
        appendHexByte(out, uchar(c));
    return out;
}

QString sentEchoText(QByteArrayView line, DisplayMode mode)
{
    if (mode == DisplayMode::Text)
        return QString::fromLatin1(line);
    return hexGroups(line) + QLatin1String("\r\n");
}

QString codeText(QStringView text)
{
    const QStringView head = text.left(kCodeTextChars);
    QString out;
    out.reserve(head.size() * 3);
    for (const QChar c : head) {
        appendHexByte(out, c.unicode() & 0xFFu);
        out.append(QLatin1Char(' '));
    }
    return out;
}

} // namespace zmt::console
