#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// Where the terminal's text meets bytes: on the wire to the module and in the
// settings and graph files. Every conversion goes through Qt's string
// converters; Shift_JIS reaches ICU's converter by name.
namespace zmt::core {

enum class TextEncoding {
    // The Japanese Windows code page (CP932): what a Windows program in Japan
    // sends and writes. The default.
    ShiftJis,
    Utf8,
    // One byte, one character: every byte stream reads and writes back as it
    // was.
    Latin1,
};

inline constexpr std::array kTextEncodings{TextEncoding::ShiftJis, TextEncoding::Utf8,
                                           TextEncoding::Latin1};

// "Shift_JIS", "UTF-8" or "Latin-1": the name the options dialog shows and
// the settings file stores.
QString textEncodingName(TextEncoding encoding);
// The encoding of a name textEncodingName() gives, in any case of letters.
std::optional<TextEncoding> textEncodingNamed(QStringView name);

// The bytes of `text`, or nothing when the encoding cannot hold one of its
// characters: *refused then names the first of them, as "☃" (U+2603), for a
// message. Nothing is ever replaced by a stand-in. Shift_JIS also takes the
// JIS code points of the characters Windows maps elsewhere (the wave dash
// U+301C goes out as 81 60, as Windows sends its fullwidth tilde).
std::optional<QByteArray> encodeText(TextEncoding encoding, QStringView text,
                                     QString *refused = nullptr);

// The name Qt's string converters know the encoding by. Make each converter
// in place: one moved into a variable reports no more errors in Qt 6.4.
const char *converterName(TextEncoding encoding);

// Decodes whole bytes (a line the terminal sent, say): a byte that belongs to
// no character of the encoding becomes an undecodable mark, as in
// StreamDecoder.
QString decodeText(TextEncoding encoding, QByteArrayView bytes);

// A byte the encoding could not read stands in the decoded text as one lone
// low surrogate, U+DC00 + the byte, which no decoder produces otherwise, so
// that who shows the text chooses how (the monitor as \xNN).
inline constexpr char16_t kUndecodableBase = 0xDC00;
// The byte an undecodable mark stands for, or nothing for any other code
// unit. A low surrogate behind a high one is half of a character, not a mark:
// check `previous`.
std::optional<uchar> undecodableByte(QChar c, QChar previous);
// The text with every undecodable mark written as \xNN (upper-case digits).
QString showUndecodable(QString text);

// How a text file's bytes were read, so that they can be written back alike.
struct TextFileFormat
{
    TextEncoding encoding = TextEncoding::Utf8;
    // A UTF-8 byte-order mark at the start.
    bool byteOrderMark = false;
    // Lines end in CR LF rather than LF.
    bool crlf = false;

    bool operator==(const TextFileFormat &) const = default;
};

// A file's text and how it was stored: UTF-8, with or without a byte-order
// mark, where the bytes are valid UTF-8; else Shift_JIS where they are valid
// Shift_JIS; else Latin-1, which reads any bytes and writes them back
// unchanged. The line ends are those of the first line break.
struct FileText
{
    QString text;
    TextFileFormat format;
};
FileText readFileText(QByteArrayView bytes);

// `text`, whose lines end in LF, as the bytes of a file of that format; or
// nothing with the character the encoding cannot hold named in *refused.
std::optional<QByteArray> fileBytes(QStringView text, const TextFileFormat &format,
                                    QString *refused = nullptr);

} // namespace zmt::core
