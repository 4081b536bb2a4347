/*
 * Builds a Windows metafile in memory, record by record. The constructor lays down the headers and
 * the initial drawing state, the drawing calls and the hooks called by RecordWriter add records
 * through append(), and writeEnd() closes the file and patches the totals into the header. Records
 * must therefore be appended in playing order, and writeEnd() comes last. Coordinates are narrowed
 * to 16 bits on the way.
 */
#include "metafile/WmfWriter.h"

#include "metafile/GdiRecords.h"
#include "metafile/MetafileDevice.h"

#include <algorithm>
#include <cstring>
#include <uwmf.h>
#include <vector>

namespace zmt::metafile {

namespace {

// One logical unit is one device pixel, so device coordinates go into the records unscaled.
constexpr int kUnitsPerInch = MetafileDevice::kDpi;
// The placeable header comes first, then the metafile header; offsets of
// the totals that are known only at the end.
constexpr qsizetype kHeaderAt = U_SIZE_WMRPLACEABLE;
// Total size in 16-bit words, itself a 32-bit field.
constexpr qsizetype kSizeWordsAt = kHeaderAt + 6;
// Number of object slots, a 16-bit field.
constexpr qsizetype kObjectsAt = kHeaderAt + 10;
// Length of the longest record in words, a 32-bit field.
constexpr qsizetype kMaxRecordAt = kHeaderAt + 12;

constexpr uint16_t kTextAlign = U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP;

int16_t coordinate(int v)
{
    // Clamping pins far-off points to the edge of the range; a bare cast would wrap 40000 round to
    // -25536.
    return int16_t(std::clamp(v, -32767, 32767));
}

U_POINT16 point16(int x, int y)
{
    return U_POINT16{coordinate(x), coordinate(y)};
}

// GDI leaves out the right and bottom edge of a rectangle it fills.
U_RECT16 wmfBox(const QRect &r)
{
    // A QRect at x = 0 with width 10 has right() == 9, so the box ends at 10 and pixel 9 is still
    // painted.
    return U_RECT16{coordinate(r.left()), coordinate(r.top()), coordinate(r.right() + 1),
                    coordinate(r.bottom() + 1)};
}

std::vector<U_POINT16> points16(const QPolygon &points)
{
    std::vector<U_POINT16> out;
    out.reserve(std::size_t(points.size()));
    for (const QPoint &p : points)
        out.push_back(point16(p.x(), p.y()));
    return out;
}

// A Windows metafile carries 8-bit text in the font's character set; the
// fonts here are ANSI (code page 1252), whose printable range above 0x9F is
// Latin-1. Anything else shows as a question mark.
QByteArray ansiText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each UTF-16 unit gives exactly one byte, which keeps the bytes in step with the advances
        // in text(). A character outside the BMP becomes two question marks.
        out.append(u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? char(u) : '?');
    }
    return out;
}

template <typename T> void put(QByteArray &bytes, qsizetype at, T value)
{
    // Overwrites bytes that must already exist; the size of T decides how many. memcpy is used
    // because the offset need not be aligned for T.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

} // namespace

WmfWriter::WmfWriter(QSize size) : RecordWriter(size)
{
    U_PAIRF inches{float(size.width()) / kUnitsPerInch, float(size.height()) / kUnitsPerInch};
    // The headers bypass append(), so they do not count towards the longest record.
    const RecordPtr header(U_WMRHEADER_set(&inches, kUnitsPerInch));
    if (header)
        m_bytes.append(header.get(), U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
    // The window, but no mapping mode: the program that plays the file
    // maps the window onto its own viewport (with MM_ANISOTROPIC, as the
    // placeable header asks).
    append(U_WMRSETWINDOWORG_set(point16(0, 0)));
    append(U_WMRSETWINDOWEXT_set(point16(size.width(), size.height())));
    // With a transparent background, the gaps in hatches and the boxes around text let the drawing
    // beneath show through.
    append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    append(U_WMRSETTEXTALIGN_set(kTextAlign));
}

// Takes over a record built by libUEMF and copies it into the file; a null record adds nothing.
// Sizes come in bytes but the header wants words, so a 20-byte record counts as 10.
void WmfWriter::append(char *record)
{
    const RecordPtr owned(record);
    if (!record)
        return;
    const uint32_t bytes = U_wmr_size(reinterpret_cast<const U_METARECORD *>(record));
    m_bytes.append(record, qsizetype(bytes));
    m_largestRecordWords = std::max(m_largestRecordWords, bytes / 2);
}

void WmfWriter::polyline(const QPolygon &points)
{
    if (points.size() < 2)
        return;
    const auto pts = points16(points);
    append(U_WMRPOLYLINE_set(uint16_t(pts.size()), pts.data()));
}

void WmfWriter::polygon(const QPolygon &points)
{
    if (points.size() < 3)
        return;
    const auto pts = points16(points);
    append(U_WMRPOLYGON_set(uint16_t(pts.size()), pts.data()));
}

void WmfWriter::polyPolygon(const QList<QPolygon> &polygons)
{
    // The record wants all points in one flat array plus a count for each polygon: a square and a
    // triangle give counts 4 and 3 and seven points. A part that is too short must be left out of
    // both. Keeping the parts in one record lets the fill rule act across them, which is how holes
    // stay open.
    std::vector<U_POINT16> pts;
    std::vector<uint16_t> counts;
    for (const QPolygon &p : polygons) {
        if (p.size() < 3)
            continue;
        const auto part = points16(p);
        pts.insert(pts.end(), part.begin(), part.end());
        counts.push_back(uint16_t(part.size()));
    }
    if (counts.empty())
        return;
    append(U_WMRPOLYPOLYGON_set(uint16_t(counts.size()), counts.data(), pts.data()));
}

void WmfWriter::rectangle(const QRect &rect)
{
    append(U_WMRRECTANGLE_set(wmfBox(rect)));
}

void WmfWriter::ellipse(const QRect &bounds)
{
    append(U_WMRELLIPSE_set(wmfBox(bounds)));
}

void WmfWriter::text(QPoint origin, const QString &text, const QList<int> &advances, const QRect &)
{
    const QByteArray bytes = ansiText(text);
    if (bytes.isEmpty())
        return;
    std::vector<int16_t> dx;
    for (int a : advances)
        dx.push_back(int16_t(std::clamp(a, 0, 32767)));
    // The record needs one advance per byte: missing ones become 0 and surplus ones are dropped.
    dx.resize(std::size_t(bytes.size()), 0);
    append(U_WMREXTTEXTOUT_set(point16(origin.x(), origin.y()), int16_t(bytes.size()), U_ETO_NONE,
                               bytes.constData(), dx.data(), U_RECT16{0, 0, 0, 0}));
}

void WmfWriter::image(const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    const Dib dib = toDib(image);
    // The whole image is stretched onto the target. width() and height() already count the last
    // pixel, so nothing is added here as wmfBox() does.
    append(U_WMRSTRETCHDIB_set(point16(target.x(), target.y()),
                               point16(target.width(), target.height()), point16(0, 0),
                               point16(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY,
                               reinterpret_cast<const U_BITMAPINFO *>(dib.info.constData()),
                               uint32_t(dib.pixels.size()), dib.pixels.constData()));
}

// The handle goes unused here and in the other two create hooks, because WMF create records have
// no field for it. The object's slot follows from the order of create and delete records alone.
void WmfWriter::writeCreatePen(quint32, const PenSpec &pen)
{
    // The geometric bit does not fit the 16-bit style; WMF pens wider than a
    // pixel are geometric anyway.
    append(U_WMRCREATEPENINDIRECT_set(
        U_PEN_set(uint16_t(pen.style & 0xFFFF), uint16_t(pen.width), colourRef(pen.colour))));
}

void WmfWriter::writeCreateBrush(quint32, const BrushSpec &brush)
{
    // A kind that is neither solid nor hatched ends up as a null brush, which fills nothing.
    uint16_t style = U_BS_NULL;
    if (brush.kind == BrushSpec::Kind::Solid)
        style = U_BS_SOLID;
    else if (brush.kind == BrushSpec::Kind::Hatched)
        style = U_BS_HATCHED;
    append(U_WMRCREATEBRUSHINDIRECT_set(
        U_WLOGBRUSH_set(style, colourRef(brush.colour), uint16_t(brush.hatch))));
}

void WmfWriter::writeCreateFont(quint32, const FontSpec &font)
{
    // One place is kept for the terminating zero. Cutting before the conversion is enough, as
    // ansiText() gives one byte per unit.
    QByteArray face = ansiText(font.family.left(U_LF_FACESIZE - 1));
    // A negative height asks GDI for the character height rather than the cell height. The
    // escapement is passed twice, the second time as the orientation, so the glyphs turn with
    // their baseline.
    const RecordPtr logFont(reinterpret_cast<char *>(
        U_FONT_set(int16_t(-font.height), 0, int16_t(font.escapement), int16_t(font.escapement),
                   int16_t(font.weight), font.italic, font.underline, font.strikeOut,
                   U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                   U_DEFAULT_PITCH | U_FF_DONTCARE, face.data())));
    if (logFont)
        append(U_WMRCREATEFONTINDIRECT_set(reinterpret_cast<U_FONT *>(logFont.get())));
}

void WmfWriter::writeSelect(quint32 handle)
{
    append(U_WMRSELECTOBJECT_set(uint16_t(handle)));
}

void WmfWriter::writeDelete(quint32 handle)
{
    append(U_WMRDELETEOBJECT_set(uint16_t(handle)));
}

void WmfWriter::writeTextColour(QRgb colour)
{
    append(U_WMRSETTEXTCOLOR_set(colourRef(colour)));
}

void WmfWriter::writeFillRule(Qt::FillRule rule)
{
    append(U_WMRSETPOLYFILLMODE_set(rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE));
}

void WmfWriter::writeSaveDc()
{
    append(U_WMRSAVEDC_set());
    // GDI keeps the text alignment in the saved context; libwmf's copy of
    // the context loses it, so it is said again.
    append(U_WMRSETTEXTALIGN_set(kTextAlign));
}

void WmfWriter::writeRestoreDc()
{
    // -1 means the most recently saved context; setClip() keeps at most one open.
    append(U_WMRRESTOREDC_set(-1));
}

void WmfWriter::writeIntersectClip(const QRect &rect)
{
    append(U_WMRINTERSECTCLIPRECT_set(wmfBox(rect)));
}

QByteArray WmfWriter::writeEnd(quint32 objectSlots)
{
    // The end record goes in first so that both the size and the longest record take it into
    // account.
    append(U_WMREOF_set());
    // The size leaves out the placeable header: with its 22 bytes, a file of 1022 bytes is entered
    // as 500 words.
    put(m_bytes, kSizeWordsAt, uint32_t((m_bytes.size() - kHeaderAt) / 2));
    put(m_bytes, kObjectsAt, uint16_t(objectSlots));
    put(m_bytes, kMaxRecordAt, m_largestRecordWords);
    return m_bytes;
}

} // namespace zmt::metafile
