/*
 * Finds a version block inside the raw bytes of a file, checks it and answers queries from its
 * entries. find tries parse at one marker after another until a block passes; parse uses one
 * Reader for the header and another for the entries, and fills the hash that query searches. The
 * Readers work on a view of the file's bytes, while a finished block holds its own copies and can
 * outlive them.
 */
#include "shell/VersionBlock.h"

#include "shell/VersionBlockLayout.h"

#include <QtEndian>

namespace zmt::shell {

namespace {

namespace layout = versionblock;

// Reads the block's fields in order; any read past its end fails them all.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    std::optional<quint32> u32()
    {
        if (m_bytes.size() - m_at < 4)
            return std::nullopt;
        const quint32 value = qFromLittleEndian<quint32>(m_bytes.data() + m_at);
        m_at += 4;
        return value;
    }
    std::optional<QByteArrayView> sized()
    {
        const std::optional<quint32> size = u32();
        if (!size || quint64(m_bytes.size() - m_at) < *size)
            return std::nullopt;
        const QByteArrayView part = m_bytes.sliced(m_at, qsizetype(*size));
        m_at += qsizetype(*size);
        return part;
    }
    qsizetype position() const { return m_at; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

} // namespace

std::optional<VersionBlock> VersionBlock::find(QByteArrayView fileBytes)
{
    const QByteArrayView marker = asBytes(layout::kMarker);
    for (qsizetype at = fileBytes.indexOf(marker); at >= 0;
         at = fileBytes.indexOf(marker, at + 1)) {
        if (std::optional<VersionBlock> block = parse(fileBytes.sliced(at)))
            return block;
    }
    return std::nullopt;
}

std::optional<VersionBlock> VersionBlock::parse(QByteArrayView candidate)
{
    Reader header(candidate.sliced(layout::kMarker.size()));
    const std::optional<quint32> size = header.u32();
    const std::optional<quint32> count = header.u32();
    // The lower bound, 24 + 4 = 28 bytes, keeps the entry area computed below from having a
    // negative length.
    if (!size || !count || *size < layout::kHeaderSize + layout::kChecksumSize ||
        quint64(candidate.size()) < *size)
        return std::nullopt;

    const QByteArrayView bytes = candidate.first(qsizetype(*size));
    const qsizetype checked = bytes.size() - qsizetype(layout::kChecksumSize);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    if (qFromLittleEndian<quint32>(data + checked) != layout::checksum(data, std::size_t(checked)))
        return std::nullopt;

    VersionBlock block;
    // The area between header and checksum: in a block of 100 bytes, 72 bytes from offset 24.
    Reader entries(bytes.sliced(layout::kHeaderSize, checked - qsizetype(layout::kHeaderSize)));
    // A count too high for the area ends at the first failed read, as an entry takes at least 8
    // bytes for its two sizes.
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<QByteArrayView> key = entries.sized();
        const std::optional<QByteArrayView> value = key ? entries.sized() : std::nullopt;
        if (!value)
            return std::nullopt;
        // A key that occurs twice keeps its later value.
        block.m_entries.insert(key->toByteArray(), value->toByteArray());
    }
    // Bytes left over mean that the count and the entries disagree.
    if (entries.position() != checked - qsizetype(layout::kHeaderSize))
        return std::nullopt;
    block.m_bytes = bytes.toByteArray();
    return block;
}

std::optional<QByteArray> VersionBlock::query(QByteArrayView key) const
{
    const auto entry = m_entries.constFind(key.toByteArray());
    if (entry == m_entries.cend())
        return std::nullopt;
    return *entry;
}

QString translationText(quint16 language, quint16 codePage)
{
    // 0x0411 and 0x04B0 give 041104b0, the same form that hex4 writes into the keys.
    return QString::asprintf("%.4x%.4x", unsigned(language), unsigned(codePage));
}

} // namespace zmt::shell
