#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>
#include <string_view>

namespace zmt::shell {

// The version block of an executable (layout in VersionBlockLayout.h),
// answering queries by key as a version resource does.
class VersionBlock
{
public:
    // The first intact block in the bytes of a file: a marker whose size,
    // entries and checksum all agree, so that a stray copy of the marker (the
    // reader's own, or one in debug information) is passed over.
    static std::optional<VersionBlock> find(QByteArrayView fileBytes);

    // The whole block as it stands in the file.
    QByteArray bytes() const { return m_bytes; }
    // The value stored under the key, compared exactly; nothing when absent.
    std::optional<QByteArray> query(QByteArrayView key) const;

private:
    static std::optional<VersionBlock> parse(QByteArrayView candidate);

    QByteArray m_bytes;
    QHash<QByteArray, QByteArray> m_entries;
};

// The language and code page of a translation as they stand in the keys of
// the string table: "%.4x%.4x".
// The layout's constants as the bytes they stand for.
inline QByteArrayView asBytes(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

QString translationText(quint16 language, quint16 codePage);

} // namespace zmt::shell
