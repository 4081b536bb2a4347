#pragma once

#include "metafile/GdiObjects.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPolygon>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

namespace zmt::metafile {

// The format-neutral half of a metafile writer: it keeps the object table
// (create once, select when needed, delete only what no device context
// still holds) and the clip scope, and leaves the bytes of each record to
// the EMF or WMF writer below it. All coordinates are device pixels.
class RecordWriter
{
public:
    explicit RecordWriter(QSize size);
    virtual ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    QSize size() const { return m_size; }

    void usePen(const PenSpec &pen);
    void useBrush(const BrushSpec &brush);
    void useFont(const FontSpec &font);
    void useTextColour(QRgb colour);
    void useFillRule(Qt::FillRule rule);
    // Replaces the clip; nullopt draws unclipped again. The rectangle
    // includes its right and bottom pixels, as a QRect does.
    void setClip(const std::optional<QRect> &clip);

    virtual void polyline(const QPolygon &points) = 0;
    virtual void polygon(const QPolygon &points) = 0;
    virtual void polyPolygon(const QList<QPolygon> &polygons) = 0;
    // The rectangles of these two include their right and bottom pixels, as a
    // QRect does; the writers widen them for GDI, which leaves those out.
    virtual void rectangle(const QRect &rect) = 0;
    virtual void ellipse(const QRect &bounds) = 0;
    // One run of text on its baseline, left aligned at the origin, in the
    // selected font and text colour; advances holds one per UTF-16 unit and
    // bounds is the box the glyphs cover.
    virtual void text(QPoint origin, const QString &text, const QList<int> &advances,
                      const QRect &bounds) = 0;
    virtual void image(const QRect &target, const QImage &image) = 0;
    // A rectangle shaded from one colour to the other along the
    // orientation, if the format has a gradient record; false otherwise.
    virtual bool gradientRect(const QRect &rect, QRgb from, QRgb to, Qt::Orientation orientation);

    // Closes every open scope, appends the end record and returns the file.
    QByteArray finish();

protected:
    enum ObjectKind { Pen, Brush, Font, ObjectKindCount };

    virtual quint32 firstHandle() const = 0;
    virtual void writeCreatePen(quint32 handle, const PenSpec &pen) = 0;
    virtual void writeCreateBrush(quint32 handle, const BrushSpec &brush) = 0;
    virtual void writeCreateFont(quint32 handle, const FontSpec &font) = 0;
    virtual void writeSelect(quint32 handle) = 0;
    virtual void writeDelete(quint32 handle) = 0;
    virtual void writeTextColour(QRgb colour) = 0;
    virtual void writeFillRule(Qt::FillRule rule) = 0;
    virtual void writeSaveDc() = 0;
    virtual void writeRestoreDc() = 0;
    virtual void writeIntersectClip(const QRect &rect) = 0;
    // Appends the end record and fills in the header's totals: objectSlots
    // is the largest number of object slots in use at once.
    virtual QByteArray writeEnd(quint32 objectSlots) = 0;

private:
    struct CachedObject
    {
        ObjectKind kind;
        PenSpec pen;
        BrushSpec brush;
        FontSpec font;
        quint32 handle;
        quint64 lastUse;
    };
    // What SaveDC stores and RestoreDC brings back.
    struct DcState
    {
        std::array<std::optional<quint32>, ObjectKindCount> selected;
        std::optional<QRgb> textColour;
        std::optional<Qt::FillRule> fillRule;
    };

    template <typename Match, typename Create>
    void useObject(ObjectKind kind, Match matches, Create create);
    quint32 allocateHandle();
    void evictOne(ObjectKind kind);
    bool isHeld(quint32 handle) const;

    QSize m_size;
    std::vector<CachedObject> m_objects;
    std::vector<bool> m_slotUsed;
    quint32 m_peakSlots = 0;
    quint64 m_useCounter = 0;
    DcState m_dc;
    std::optional<DcState> m_savedDc; // set while a clip scope is open
};

} // namespace zmt::metafile
