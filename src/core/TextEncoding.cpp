#include "core/TextEncoding.h"

#include "core/StreamDecoder.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace zmt::core {

namespace {

constexpr QByteArrayView kUtf8Signature = "\xEF\xBB\xBF";

// ICU's name for the Windows table of CP932 (ibm-943_P15A-2003, which ICU's
// "Shift_JIS", "CP932" and "windows-31j" all name): 0x5C is the backslash,
// 0x8160 the fullwidth tilde, and the NEC and IBM extensions map as Windows
// maps them, so text from a Windows machine comes back byte for byte. The
// other ICU table (ibm-943_P130-1999) reads 0x5C as the yen sign.
constexpr char kShiftJisConverter[] = "windows-31j";

// Qt's Latin-1 encoder reports no error when it is stateless; the others
// must be, so that a lone surrogate at the end is an error rather than a
// character to come.
QStringConverter::Flags encoderFlags(TextEncoding encoding)
{
    return encoding == TextEncoding::Latin1 ? QStringConverter::Flag::Default
                                            : QStringConverter::Flag::Stateless;
}

// Whole bytes that are valid in the encoding, as text; nothing otherwise. A
// character cut off at the end is invalid too.
std::optional<QString> strictlyDecoded(TextEncoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(converterName(encoding), QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString describe(char32_t codePoint)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&codePoint, 1),
             QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0'));
}

// ICU's table with the JIS X 0208 mapping of Shift_JIS. For the seven
// characters that JIS and Windows map to different code points (the wave
// dash U+301C, the double vertical line, the minus sign, the em dash, the
// broken bar, the yen sign and the overline) it gives the bytes a Japanese
// program reads as that character: an input method that types the JIS ones
// still reaches a Windows station. Of what the Windows table refuses, this
// one holds those seven and nothing else.
constexpr char kJisShiftJisConverter[] = "ibm-943_P130-1999";

std::optional<QByteArray> encodedCharacter(TextEncoding encoding, QStringView character)
{
    QStringEncoder encoder(converterName(encoding), encoderFlags(encoding));
    QByteArray bytes = encoder.encode(character);
    if (!encoder.hasError())
        return bytes;
    if (encoding != TextEncoding::ShiftJis)
        return std::nullopt;
    QStringEncoder jis(kJisShiftJisConverter, QStringConverter::Flag::Stateless);
    bytes = jis.encode(character);
    if (jis.hasError())
        return std::nullopt;
    return bytes;
}

// One character at a time, once the whole text would not go at once.
std::optional<QByteArray> encodedCharacters(TextEncoding encoding, QStringView text,
                                            QString *refused)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView character = text.sliced(i, length);
        const std::optional<QByteArray> encoded = encodedCharacter(encoding, character);
        if (!encoded) {
            if (refused)
                *refused = describe(length == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : char32_t(character[0].unicode()));
            return std::nullopt;
        }
        bytes += *encoded;
        i += length;
    }
    return bytes;
}

} // namespace

const char *converterName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::ShiftJis:
        return kShiftJisConverter;
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Latin1:
        break;
    }
    return "ISO-8859-1";
}

QString textEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::ShiftJis:
        return QStringLiteral("Shift_JIS");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Latin1:
        break;
    }
    return QStringLiteral("Latin-1");
}

std::optional<TextEncoding> textEncodingNamed(QStringView name)
{
    for (const TextEncoding encoding : kTextEncodings) {
        if (name.compare(textEncodingName(encoding), Qt::CaseInsensitive) == 0)
            return encoding;
    }
    return std::nullopt;
}

std::optional<QByteArray> encodeText(TextEncoding encoding, QStringView text, QString *refused)
{
    QStringEncoder encoder(converterName(encoding), encoderFlags(encoding));
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    return encodedCharacters(encoding, text, refused);
}

QString decodeText(TextEncoding encoding, QByteArrayView bytes)
{
    StreamDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    text += decoder.finish();
    return text;
}

std::optional<uchar> undecodableByte(QChar c, QChar previous)
{
    const char16_t unit = c.unicode();
    if (unit < kUndecodableBase || unit > kUndecodableBase + 0xFF || previous.isHighSurrogate())
        return std::nullopt;
    return uchar(unit - kUndecodableBase);
}

QString showUndecodable(QString text)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto mayBeMark = [](QChar c) { return c.isLowSurrogate(); };
    if (std::none_of(text.cbegin(), text.cend(), mayBeMark))
        return text;
    QString shown;
    shown.reserve(text.size());
    QChar previous;
    for (const QChar c : std::as_const(text)) {
        if (const std::optional<uchar> byte = undecodableByte(c, previous)) {
            shown += QLatin1String("\\x");
            shown += QLatin1Char(kDigits[*byte >> 4]);
            shown += QLatin1Char(kDigits[*byte & 0xF]);
        } else {
            shown += c;
        }
        previous = c;
    }
    return shown;
}

FileText readFileText(QByteArrayView bytes)
{
    FileText file;
    const qsizetype lineFeed = bytes.indexOf('\n');
    file.format.crlf = lineFeed > 0 && bytes.at(lineFeed - 1) == '\r';
    if (bytes.startsWith(kUtf8Signature)) {
        if (std::optional<QString> text =
                strictlyDecoded(TextEncoding::Utf8, bytes.sliced(kUtf8Signature.size()))) {
            file.text = std::move(*text);
            file.format.byteOrderMark = true;
            return file;
        }
    }
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::ShiftJis}) {
        if (std::optional<QString> text = strictlyDecoded(encoding, bytes)) {
            file.text = std::move(*text);
            file.format.encoding = encoding;
            return file;
        }
    }
    file.text = QString::fromLatin1(bytes);
    file.format.encoding = TextEncoding::Latin1;
    return file;
}

std::optional<QByteArray> fileBytes(QStringView text, const TextFileFormat &format,
                                    QString *refused)
{
    std::optional<QByteArray> bytes = encodeText(format.encoding, text, refused);
    if (!bytes)
        return std::nullopt;
    if (format.crlf)
        bytes->replace("\n", "\r\n");
    if (format.byteOrderMark && format.encoding == TextEncoding::Utf8)
        bytes->prepend(kUtf8Signature.data(), kUtf8Signature.size());
    return bytes;
}

} // namespace zmt::core
