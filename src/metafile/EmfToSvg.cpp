#include "metafile/GdiRecords.h"
#include "metafile/LittleEndian.h"
#include "metafile/SvgConversion.h"

#include <QtEndian>
#include <algorithm>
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

// The EMF records that stand in for one shaded rectangle.
class BandWriter
{
public:
    BandWriter(QByteArray &out, quint32 handle) : m_out(out), m_handle(handle) {}

    void append(char *record)
    {
        const RecordPtr owned(record);
        if (!record)
            return;
        m_out.append(record, qsizetype(reinterpret_cast<const U_EMR *>(record)->nSize));
        ++m_records;
    }
    void band(const U_RECTL &box, QRgb colour)
    {
        append(
            U_EMRCREATEBRUSHINDIRECT_set(m_handle, logbrush_set(U_BS_SOLID, colourRef(colour), 0)));
        append(U_EMRSELECTOBJECT_set(m_handle));
        append(U_EMRRECTANGLE_set(box));
        append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
        append(U_EMRDELETEOBJECT_set(m_handle));
    }
    quint32 records() const { return m_records; }

private:
    QByteArray &m_out;
    quint32 m_handle;
    quint32 m_records = 0;
};

QRgb vertexColour(const QByteArray &data, qsizetype vertex)
{
    return qRgb(readLittleEndian<quint16>(data, vertex + 8) >> 8,
                readLittleEndian<quint16>(data, vertex + 10) >> 8,
                readLittleEndian<quint16>(data, vertex + 12) >> 8);
}

QRgb mix(QRgb a, QRgb b, double f)
{
    const auto lerp = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return qRgb(lerp(qRed(a), qRed(b)), lerp(qGreen(a), qGreen(b)), lerp(qBlue(a), qBlue(b)));
}

// One shaded rectangle of a gradient record as bands about two pixels wide.
void shadedRectangle(BandWriter &writer, const QByteArray &data, qsizetype from, qsizetype to,
                     bool horizontal)
{
    constexpr int kMaxBands = 256;
    const qint32 x0 = readLittleEndian<qint32>(data, from);
    const qint32 y0 = readLittleEndian<qint32>(data, from + 4);
    const qint32 x1 = readLittleEndian<qint32>(data, to);
    const qint32 y1 = readLittleEndian<qint32>(data, to + 4);
    const QRgb c0 = vertexColour(data, from);
    const QRgb c1 = vertexColour(data, to);
    const qint64 length = horizontal ? qint64(x1) - x0 : qint64(y1) - y0;
    const int bands = int(std::clamp<qint64>(std::abs(length) / 2, 1, kMaxBands));
    for (int i = 0; i < bands; ++i) {
        const auto edge = [&](int k) {
            return qint32((horizontal ? x0 : y0) + length * k / bands);
        };
        const QRgb colour = mix(c0, c1, (i + 0.5) / bands);
        writer.band(horizontal ? U_RECTL{edge(i), y0, edge(i + 1), y1}
                               : U_RECTL{x0, edge(i), x1, edge(i + 1)},
                    colour);
    }
}

// libemf2svg skips EMR_GRADIENTFILL. Its shaded rectangles go to it as
// bands of solid rectangles instead, between SaveDC and RestoreDC so that
// the file's own pen and brush come back, with a brush in a slot the file
// does not use; triangles are left as they are. The records are known to
// lie inside the data (checkRecords).
QByteArray withGradientBands(const QByteArray &emf)
{
    constexpr qsizetype kVertexSize = 16;
    constexpr qsizetype kRectangleSize = 8;
    const quint32 spareHandle = readLittleEndian<quint16>(emf, 56);
    QByteArray out;
    BandWriter writer(out, spareHandle);
    quint32 records = 0;
    bool changed = false;
    for (qsizetype at = 0; at < emf.size();) {
        const quint32 type = readLittleEndian<quint32>(emf, at);
        const qsizetype size = readLittleEndian<quint32>(emf, at + 4);
        const quint32 mode = readLittleEndian<quint32>(emf, at + 32);
        const qsizetype vertices = readLittleEndian<quint32>(emf, at + 24);
        const qsizetype shapes = readLittleEndian<quint32>(emf, at + 28);
        if (type != U_EMR_GRADIENTFILL || mode > U_GRADIENT_FILL_RECT_V ||
            36 + vertices * kVertexSize + shapes * kRectangleSize > size) {
            out.append(emf.constData() + at, size);
            ++records;
            at += size;
            if (type == U_EMR_EOF)
                break;
            continue;
        }
        changed = true;
        writer.append(U_EMRSAVEDC_set());
        writer.append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
        const qsizetype firstVertex = at + 36;
        const qsizetype firstShape = firstVertex + vertices * kVertexSize;
        for (qsizetype i = 0; i < shapes; ++i) {
            const qsizetype ul = readLittleEndian<quint32>(emf, firstShape + kRectangleSize * i);
            const qsizetype lr =
                readLittleEndian<quint32>(emf, firstShape + kRectangleSize * i + 4);
            if (ul < vertices && lr < vertices)
                shadedRectangle(writer, emf, firstVertex + ul * kVertexSize,
                                firstVertex + lr * kVertexSize, mode == U_GRADIENT_FILL_RECT_H);
        }
        writer.append(U_EMRRESTOREDC_set(-1));
        at += size;
    }
    if (!changed)
        return emf;
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 48);
    qToLittleEndian<quint32>(records + writer.records(), out.data() + 52);
    qToLittleEndian<quint16>(quint16(spareHandle + 1), out.data() + 56);
    return out;
}

} // namespace

SvgConversion emfToSvg(const QByteArray &emf)
{
    if (QString problem = checkRecords(emf); !problem.isEmpty())
        return {{}, problem};
    // The converter reads the buffer only, but its interface is not const.
    QByteArray copy = withGradientBands(emf);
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
