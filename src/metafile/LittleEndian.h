#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace zmt::metafile {

// A little-endian field of a file, or 0 where the file is too short for it.
template <typename T> T readLittleEndian(const QByteArray &data, qsizetype at)
{
    T value{};
    if (at >= 0 && at + qsizetype(sizeof(T)) <= data.size())
        std::memcpy(&value, data.constData() + at, sizeof value);
    return qFromLittleEndian(value);
}

} // namespace zmt::metafile
