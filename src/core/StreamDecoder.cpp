#include "core/StreamDecoder.h"

namespace zmt::core {

StreamDecoder::StreamDecoder(TextEncoding encoding) : m_encoding(encoding)
{
    freshConverter();
}

void StreamDecoder::setEncoding(TextEncoding encoding)
{
    m_encoding = encoding;
    m_pending.clear();
    freshConverter();
}

QString StreamDecoder::decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        // All three encodings read a byte below 0x80 that starts a character
        // as ASCII: most traffic never needs the converter.
        if (m_pending.isEmpty()) {
            const qsizetype start = at;
            while (at < bytes.size() && uchar(bytes[at]) < 0x80)
                ++at;
            out += QLatin1StringView(bytes.sliced(start, at - start));
            if (at == bytes.size())
                break;
        }
        feed(bytes[at++], out);
    }
    return out;
}

QString StreamDecoder::finish()
{
    QString out;
    if (!m_pending.isEmpty())
        restart(out);
    return out;
}

void StreamDecoder::feed(char byte, QString &out)
{
    if (m_pending.isEmpty() && uchar(byte) < 0x80) {
        out += QLatin1Char(byte);
        return;
    }
    const QString decoded = m_decoder->decode(QByteArrayView(&byte, 1));
    if (!m_decoder->hasError()) {
        if (decoded.isEmpty()) {
            m_pending += byte;
        } else {
            out += decoded;
            m_pending.clear();
        }
        return;
    }
    const bool hadPending = !m_pending.isEmpty();
    restart(out);
    // The bytes before this one began no character it could end; it may
    // still begin one of its own.
    if (hadPending)
        feed(byte, out);
    else
        out += QChar(char16_t(kUndecodableBase + uchar(byte)));
}

void StreamDecoder::restart(QString &out)
{
    for (const char byte : std::as_const(m_pending))
        out += QChar(char16_t(kUndecodableBase + uchar(byte)));
    m_pending.clear();
    freshConverter();
}

void StreamDecoder::freshConverter()
{
    // A UTF-8 byte-order mark is shown as any other character would be.
    m_decoder.reset();
    m_decoder.emplace(converterName(m_encoding), QStringConverter::Flag::ConvertInitialBom);
}

} // namespace zmt::core
