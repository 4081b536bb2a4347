#include "metafile/LittleEndian.h"
#include "metafile/SvgConversion.h"

#include <cstdlib>
#include <emf2svg.h>
#include <uemf.h>
#include <uemf_safe.h>

namespace zmt::metafile {

namespace {

// Walks the records from the header to the end record.
QString checkRecords(const QByteArray &data)
{
    constexpr qsizetype kRecordHead = 8;
    if (data.size() < qsizetype(U_SIZE_EMRHEADER_MIN) ||
        readLittleEndian<quint32>(data, 0) != U_EMR_HEADER ||
        readLittleEndian<quint32>(data, 40) != U_ENHMETA_SIGNATURE)
        return QStringLiteral("The file is not an enhanced metafile.");
    qsizetype at = 0;
    while (at + kRecordHead <= data.size()) {
        const quint32 type = readLittleEndian<quint32>(data, at);
        const quint32 size = readLittleEndian<quint32>(data, at + 4);
        if (size < kRecordHead || size % 4 != 0 || qsizetype(size) > data.size() - at)
            return QStringLiteral("The metafile is truncated or damaged.");
        if (!U_emf_record_safe(data.constData() + at))
            return QStringLiteral("The metafile holds a damaged record.");
        if (type == U_EMR_EOF)
            return {};
        at += size;
    }
    return QStringLiteral("The metafile is truncated or damaged.");
}

} // namespace

SvgConversion emfToSvg(const QByteArray &emf)
{
    if (QString problem = checkRecords(emf); !problem.isEmpty())
        return {{}, problem};
    // The converter reads the buffer only, but its interface is not const.
    QByteArray copy = emf;
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t outLength = 0;
    const int status = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    SvgConversion result;
    if (status != 0 && out && outLength > 0)
        result.svg = QByteArray(out, qsizetype(outLength));
    else
        result.error = QStringLiteral("The enhanced metafile could not be converted.");
    std::free(out);
    return result;
}

} // namespace zmt::metafile
