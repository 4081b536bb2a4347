/*
 * Walks the record chain of an EMF or WMF file by each record's own size field, dropping the whole
 * list when a size cannot be right.
 */
#include "MetafileRecords.h"

namespace records {

QList<Record> emfRecords(const QByteArray &file)
{
    QList<Record> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const quint32 type = field<quint32>(file, at);
        const qsizetype size = field<quint32>(file, at + 4);
        // A size under 8 could not hold type and size, and zero would keep the loop in place.
        if (size < 8 || at + size > file.size())
            return {};
        out.append({type, at, size});
        at += size;
    }
    return out;
}

QList<Record> wmfRecords(const QByteArray &file)
{
    QList<Record> out;
    qsizetype at = 22 + 18;
    while (at + 6 <= file.size()) {
        // Sizes count 16-bit words: a stored 3 is 6 bytes, the smallest record accepted.
        const qsizetype size = 2 * qsizetype(field<quint32>(file, at));
        if (size < 6 || at + size > file.size())
            return {};
        out.append({field<quint16>(file, at + 4), at, size});
        at += size;
    }
    return out;
}

} // namespace records
