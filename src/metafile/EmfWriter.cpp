#include "metafile/EmfWriter.h"

#include "metafile/GdiRecords.h"
#include "metafile/MetafileDevice.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace zmt::metafile {

namespace {

// 96 dpi exactly: 480 pixels are 127 mm.
constexpr int kDevicePixels = 480;
constexpr int kDeviceMillimetres = 127;

U_RECTL rectl(const QRect &r)
{
    return U_RECTL{r.left(), r.top(), r.right(), r.bottom()};
}

// GDI leaves out the right and bottom edge of a rectangle it fills.
U_RECTL emfBox(const QRect &r)
{
    return U_RECTL{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

std::vector<U_POINTL> pointls(const QPolygon &points)
{
    std::vector<U_POINTL> out;
    out.reserve(std::size_t(points.size()));
    for (const QPoint &p : points)
        out.push_back(U_POINTL{p.x(), p.y()});
    return out;
}

U_TRIVERTEX vertex(int x, int y, QRgb colour)
{
    return U_TRIVERTEX{x,
                       y,
                       uint16_t(qRed(colour) << 8),
                       uint16_t(qGreen(colour) << 8),
                       uint16_t(qBlue(colour) << 8),
                       0};
}

} // namespace

EmfWriter::EmfWriter(QSize size) : RecordWriter(size)
{
    // The reference device is a 96 dpi screen at least as large as the
    // picture, so that the header's pixel and millimetre sizes are exact.
    const int kx = std::max(1, (size.width() + kDevicePixels - 1) / kDevicePixels);
    const int ky = std::max(1, (size.height() + kDevicePixels - 1) / kDevicePixels);
    const U_RECTL bounds{0, 0, size.width() - 1, size.height() - 1};
    // The frame is in 0.01 mm and, like the bounds, includes its last unit.
    const U_RECTL frame{0, 0, int(std::lround(size.width() * 2540.0 / MetafileDevice::kDpi)) - 1,
                        int(std::lround(size.height() * 2540.0 / MetafileDevice::kDpi)) - 1};
    append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                           U_SIZEL{kDevicePixels * kx, kDevicePixels * ky},
                           U_SIZEL{kDeviceMillimetres * kx, kDeviceMillimetres * ky}, 0));
    append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP));
}

void EmfWriter::append(char *record)
{
    const RecordPtr owned(record);
    if (!record)
        return;
    m_bytes.append(record, qsizetype(reinterpret_cast<const U_EMR *>(record)->nSize));
    ++m_records;
}

void EmfWriter::polyline(const QPolygon &points)
{
    if (points.size() < 2)
        return;
    const auto pts = pointls(points);
    append(U_EMRPOLYLINE_set(rectl(points.boundingRect()), uint32_t(pts.size()), pts.data()));
}

void EmfWriter::polygon(const QPolygon &points)
{
    if (points.size() < 3)
        return;
    const auto pts = pointls(points);
    append(U_EMRPOLYGON_set(rectl(points.boundingRect()), uint32_t(pts.size()), pts.data()));
}

void EmfWriter::polyPolygon(const QList<QPolygon> &polygons)
{
    std::vector<U_POINTL> pts;
    std::vector<uint32_t> counts;
    QRect bounds;
    for (const QPolygon &p : polygons) {
        if (p.size() < 3)
            continue;
        const auto part = pointls(p);
        pts.insert(pts.end(), part.begin(), part.end());
        counts.push_back(uint32_t(part.size()));
        bounds |= p.boundingRect();
    }
    if (counts.empty())
        return;
    append(U_EMRPOLYPOLYGON_set(rectl(bounds), uint32_t(counts.size()), counts.data(),
                                uint32_t(pts.size()), pts.data()));
}

void EmfWriter::rectangle(const QRect &rect)
{
    append(U_EMRRECTANGLE_set(emfBox(rect)));
}

void EmfWriter::ellipse(const QRect &bounds)
{
    append(U_EMRELLIPSE_set(emfBox(bounds)));
}

void EmfWriter::text(QPoint origin, const QString &text, const QList<int> &advances,
                     const QRect &bounds)
{
    if (text.isEmpty())
        return;
    std::vector<uint16_t> units(text.utf16(), text.utf16() + text.size());
    std::vector<uint32_t> dx(advances.begin(), advances.end());
    dx.resize(units.size(), 0);
    const RecordPtr emrText(emrtext_set(U_POINTL{origin.x(), origin.y()}, uint32_t(units.size()), 2,
                                        units.data(), U_ETO_NONE, rectl(bounds), dx.data()));
    if (!emrText)
        return;
    append(U_EMREXTTEXTOUTW_set(rectl(bounds), U_GM_COMPATIBLE, 0, 0,
                                reinterpret_cast<PU_EMRTEXT>(emrText.get())));
}

void EmfWriter::image(const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    Dib dib = toDib(image);
    append(U_EMRSTRETCHDIBITS_set(rectl(target), U_POINTL{target.x(), target.y()},
                                  U_POINTL{target.width(), target.height()}, U_POINTL{0, 0},
                                  U_POINTL{image.width(), image.height()}, U_DIB_RGB_COLORS,
                                  U_SRCCOPY, reinterpret_cast<PU_BITMAPINFO>(dib.info.data()),
                                  uint32_t(dib.pixels.size()), dib.pixels.data()));
}

bool EmfWriter::gradientRect(const QRect &rect, QRgb from, QRgb to, Qt::Orientation orientation)
{
    U_TRIVERTEX vertices[2] = {vertex(rect.left(), rect.top(), from),
                               vertex(rect.right() + 1, rect.bottom() + 1, to)};
    const uint32_t corners[2] = {0, 1};
    append(U_EMRGRADIENTFILL_set(rectl(rect), 2, 1,
                                 orientation == Qt::Horizontal ? U_GRADIENT_FILL_RECT_H
                                                               : U_GRADIENT_FILL_RECT_V,
                                 vertices, corners));
    return true;
}

void EmfWriter::writeCreatePen(quint32 handle, const PenSpec &pen)
{
    if (pen.style & U_PS_GEOMETRIC) {
        const RecordPtr extPen(reinterpret_cast<char *>(extlogpen_set(
            pen.style, uint32_t(pen.width), U_BS_SOLID, colourRef(pen.colour), 0, 0, nullptr)));
        append(U_EMREXTCREATEPEN_set(handle, nullptr, 0, nullptr,
                                     reinterpret_cast<PU_EXTLOGPEN>(extPen.get())));
        return;
    }
    append(U_EMRCREATEPEN_set(handle,
                              logpen_set(pen.style, U_POINT{pen.width, 0}, colourRef(pen.colour))));
}

void EmfWriter::writeCreateBrush(quint32 handle, const BrushSpec &brush)
{
    uint32_t style = U_BS_NULL;
    if (brush.kind == BrushSpec::Kind::Solid)
        style = U_BS_SOLID;
    else if (brush.kind == BrushSpec::Kind::Hatched)
        style = U_BS_HATCHED;
    append(U_EMRCREATEBRUSHINDIRECT_set(handle,
                                        logbrush_set(style, colourRef(brush.colour), brush.hatch)));
}

void EmfWriter::writeCreateFont(quint32 handle, const FontSpec &font)
{
    uint16_t face[U_LF_FACESIZE] = {};
    const QString family = font.family.left(U_LF_FACESIZE - 1);
    std::memcpy(face, family.utf16(), std::size_t(family.size()) * sizeof(uint16_t));
    U_LOGFONT logFont = logfont_set(-font.height, 0, font.escapement, font.escapement, font.weight,
                                    font.italic, font.underline, font.strikeOut, U_DEFAULT_CHARSET,
                                    U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                    U_DEFAULT_PITCH | U_FF_DONTCARE, face);
    append(
        U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char *>(&logFont), nullptr));
}

void EmfWriter::writeSelect(quint32 handle)
{
    append(U_EMRSELECTOBJECT_set(handle));
}

void EmfWriter::writeDelete(quint32 handle)
{
    append(U_EMRDELETEOBJECT_set(handle));
}

void EmfWriter::writeTextColour(QRgb colour)
{
    append(U_EMRSETTEXTCOLOR_set(colourRef(colour)));
}

void EmfWriter::writeFillRule(Qt::FillRule rule)
{
    append(U_EMRSETPOLYFILLMODE_set(rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE));
}

void EmfWriter::writeSaveDc()
{
    append(U_EMRSAVEDC_set());
}

void EmfWriter::writeRestoreDc()
{
    append(U_EMRRESTOREDC_set(-1));
}

void EmfWriter::writeIntersectClip(const QRect &rect)
{
    append(U_EMRINTERSECTCLIPRECT_set(emfBox(rect)));
}

QByteArray EmfWriter::writeEnd(quint32 objectSlots)
{
    EMFTRACK track{};
    append(U_EMREOF_set(0, nullptr, &track));
    U_EMRHEADER header;
    std::memcpy(&header, m_bytes.constData(), sizeof header);
    header.nBytes = uint32_t(m_bytes.size());
    header.nRecords = m_records;
    header.nHandles = uint16_t(objectSlots + 1); // slot 0 is reserved
    std::memcpy(m_bytes.data(), &header, sizeof header);
    return m_bytes;
}

} // namespace zmt::metafile
