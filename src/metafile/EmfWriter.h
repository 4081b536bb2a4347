#pragma once

#include "metafile/RecordWriter.h"

namespace zmt::metafile {

// Enhanced metafile records through libUEMF. Logical units are device
// pixels (MM_TEXT); the header's reference device is a 96 dpi one.
class EmfWriter final : public RecordWriter
{
public:
    explicit EmfWriter(QSize size);

    void polyline(const QPolygon &points) override;
    void polygon(const QPolygon &points) override;
    void polyPolygon(const QList<QPolygon> &polygons) override;
    void rectangle(const QRect &rect) override;
    void ellipse(const QRect &bounds) override;
    void text(QPoint origin, const QString &text, const QList<int> &advances,
              const QRect &bounds) override;
    void image(const QRect &target, const QImage &image) override;
    bool gradientRect(const QRect &rect, QRgb from, QRgb to, Qt::Orientation orientation) override;

protected:
    quint32 firstHandle() const override { return 1; }
    void writeCreatePen(quint32 handle, const PenSpec &pen) override;
    void writeCreateBrush(quint32 handle, const BrushSpec &brush) override;
    void writeCreateFont(quint32 handle, const FontSpec &font) override;
    void writeSelect(quint32 handle) override;
    void writeDelete(quint32 handle) override;
    void writeTextColour(QRgb colour) override;
    void writeFillRule(Qt::FillRule rule) override;
    void writeSaveDc() override;
    void writeRestoreDc() override;
    void writeIntersectClip(const QRect &rect) override;
    QByteArray writeEnd(quint32 objectSlots) override;

private:
    void append(char *record);

    QByteArray m_bytes;
    quint32 m_records = 0;
};

} // namespace zmt::metafile
