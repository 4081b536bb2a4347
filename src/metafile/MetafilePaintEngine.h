#pragma once

#include "metafile/MetafileDevice.h"
#include "metafile/RecordWriter.h"

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <memory>
#include <optional>

namespace zmt::metafile {

// QPainter's side of MetafileDevice (its header tells the design): maps
// each primitive to device pixels and hands it to the format's writer.
class MetafilePaintEngine final : public QPaintEngine
{
public:
    explicit MetafilePaintEngine(MetafileDevice::Format format);
    ~MetafilePaintEngine() override;

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawEllipse(const QRectF &rect) override;
    void drawPath(const QPainterPath &path) override;
    void drawPoints(const QPointF *points, int pointCount) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF &origin, const QTextItem &textItem) override;
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override;
    Type type() const override { return User; }

    QByteArray result() const { return m_result; }

private:
    bool isUpright() const;
    void applyClip();
    // Fills and outlines a closed shape given in logical coordinates; rect
    // and ellipse shapes come out as their own records when the transform
    // keeps them upright.
    enum class Shape { Rectangle, Ellipse, Polygons };
    void drawShape(Shape kind, const QPainterPath &logical, const QRectF &logicalRect = {});
    void emitShape(Shape kind, const QPainterPath &device, const std::optional<QRect> &upright,
                   bool filled);
    void strokePolyline(const QPolygonF &logical);

    MetafileDevice::Format m_format;
    std::unique_ptr<RecordWriter> m_writer;
    QByteArray m_result;
    QSize m_deviceSize;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    qreal m_opacity = 1;
    std::optional<QRect> m_clip;
    bool m_clipDirty = false;
};

} // namespace zmt::metafile
