/*
 * Turns QPainter's calls into records of a metafile. begin() creates the writer for the format,
 * updateState() copies the painter's changed state, the drawing methods map their input to device
 * pixels and pass it on, and end() takes the finished bytes and drops the writer. Rectangles,
 * ellipses, polygons and paths meet in drawShape(), lines in strokePolyline(), pixmaps in
 * drawImage(). Each drawing first brings the clip up to date, then selects pen, brush or font,
 * then emits its primitive, since the records rely on what is selected before them.
 */
#include "metafile/MetafilePaintEngine.h"

#include "metafile/EmfWriter.h"
#include "metafile/GradientFill.h"
#include "metafile/PaintMapping.h"
#include "metafile/WmfWriter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <cmath>

namespace zmt::metafile {

namespace {

// How far the transform stretches a unit step along x or y.
qreal stretch(const QTransform &t, QPointF step)
{
    return QLineF(t.map(QPointF(0, 0)), t.map(step)).length();
}

QList<QPolygon> toPolygons(const QList<QPolygonF> &polygons)
{
    QList<QPolygon> out;
    out.reserve(polygons.size());
    for (const QPolygonF &p : polygons)
        out.append(p.toPolygon());
    return out;
}

bool isClosed(const QPolygonF &p)
{
    return p.size() > 2 && p.first() == p.last();
}

// Pixel advances of each UTF-16 unit, rounded so that the run ends where
// Qt's own layout ends; the second unit of a surrogate pair advances 0.
QList<int> advances(const QString &text, const QFontMetricsF &metrics, qreal scale)
{
    QList<int> out;
    out.reserve(text.size());
    int placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype next = text.at(i).isHighSurrogate() && i + 1 < text.size() ? i + 2 : i + 1;
        // Each end is rounded from the width of the whole text so far, so rounding errors do not
        // add up: ends at 4.4, 8.8 and 13.2 become 4, 9 and 13, with advances 4, 5 and 4. Rounding
        // each advance alone would end the run at 12.
        const int end = qRound(metrics.horizontalAdvance(text.left(next)) * scale);
        out.append(end - placed);
        placed = end;
        // The pair's second unit gets its own entry, keeping one advance for each UTF-16 unit of
        // the text; the extra step then skips it.
        if (next == i + 2) {
            out.append(0);
            ++i;
        }
    }
    return out;
}

} // namespace

MetafilePaintEngine::MetafilePaintEngine(MetafileDevice::Format format)
    : QPaintEngine(AllFeatures), m_format(format)
{}

MetafilePaintEngine::~MetafilePaintEngine() = default;

bool MetafilePaintEngine::begin(QPaintDevice *device)
{
    m_deviceSize = QSize(device->width(), device->height());
    if (m_format == MetafileDevice::Format::Emf)
        m_writer = std::make_unique<EmfWriter>(m_deviceSize);
    else
        m_writer = std::make_unique<WmfWriter>(m_deviceSize);
    // The engine outlives its painters, so the last picture and all copied state are reset here.
    // The empty m_clip matches a new writer that has been sent no clip.
    m_result.clear();
    m_pen = QPen();
    m_brush = QBrush();
    m_font = QFont();
    m_transform = QTransform();
    m_opacity = 1;
    m_clip.reset();
    m_clipDirty = false;
    return true;
}

bool MetafilePaintEngine::end()
{
    // The bytes are taken before the writer goes. From then on its absence makes the drawing
    // methods return early.
    if (m_writer)
        m_result = m_writer->finish();
    m_writer.reset();
    return true;
}

void MetafilePaintEngine::updateState(const QPaintEngineState &newState)
{
    const DirtyFlags flags = newState.state();
    if (flags & DirtyPen)
        m_pen = newState.pen();
    if (flags & DirtyBrush)
        m_brush = newState.brush();
    if (flags & DirtyFont)
        m_font = newState.font();
    if (flags & DirtyTransform)
        m_transform = newState.transform();
    if (flags & DirtyOpacity)
        m_opacity = newState.opacity();
    // The clip is just marked here and fetched by applyClip(). A changed transform does not mark
    // it, because a clip already set stays where it is in device pixels.
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
        m_clipDirty = true;
}

bool MetafilePaintEngine::isUpright() const
{
    // The transform types are ordered, so this accepts none, translation and scaling, mirroring
    // included. A quarter turn counts as a rotation, and its rectangles are drawn as polygons.
    return m_transform.type() <= QTransform::TxScale;
}

// The clip is taken from the painter when something is drawn, as the
// rectangle around it in device pixels.
void MetafilePaintEngine::applyClip()
{
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    std::optional<QRect> clip;
    // The painter gives the clip's bounds in logical coordinates under the current transform, so
    // the same transform takes them back to device pixels.
    if (painter()->hasClipping())
        clip = pixelRect(m_transform.mapRect(painter()->clipBoundingRect()));
    // State changes often leave the same rectangle; comparing first avoids a needless clip change
    // in the file.
    if (clip == m_clip)
        return;
    m_clip = clip;
    m_writer->setClip(clip);
}

void MetafilePaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        drawShape(Shape::Rectangle, path, rects[i]);
    }
}

void MetafilePaintEngine::drawEllipse(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    drawShape(Shape::Ellipse, path, rect);
}

void MetafilePaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    const QPolygonF polygon(QList<QPointF>(points, points + pointCount));
    if (mode == PolylineMode) {
        strokePolyline(polygon);
        return;
    }
    QPainterPath path;
    path.addPolygon(polygon);
    // Closing adds the last edge, so emitShape() sees a closed figure and can fill and outline it
    // in one record.
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    drawShape(Shape::Polygons, path);
}

void MetafilePaintEngine::drawPath(const QPainterPath &path)
{
    drawShape(Shape::Polygons, path);
}

void MetafilePaintEngine::drawShape(Shape kind, const QPainterPath &logical,
                                    const QRectF &logicalRect)
{
    if (!m_writer)
        return;
    applyClip();
    const QPainterPath device = m_transform.map(logical);
    std::optional<QRect> upright;
    // The shape keeps its own kind as long as its sides stay parallel to the axes; otherwise the
    // mapped path is drawn as polygons. From here on, a set upright means a rectangle or ellipse.
    if (kind != Shape::Polygons && isUpright())
        upright = pixelRect(m_transform.mapRect(logicalRect));
    else
        kind = Shape::Polygons;
    const PenSpec pen = penSpec(m_pen, m_transform, m_opacity);

    if (const auto shade =
            linearShade(m_brush, m_transform, logical.boundingRect(), m_deviceSize)) {
        // An ellipse passes no rectangle, as its bounding box would otherwise be shaded as though
        // it were the shape. The outline follows the shade so that it lies on top.
        fillShade(*m_writer, *shade, device,
                  kind == Shape::Rectangle ? upright : std::optional<QRect>(), m_opacity);
        if (pen == nullPen())
            return;
        m_writer->usePen(pen);
        m_writer->useBrush(BrushSpec{});
        emitShape(kind, device, upright, false);
        return;
    }
    const BrushSpec brush = brushSpec(m_brush, m_opacity);
    const bool filled = brush.kind != BrushSpec::Kind::Null;
    if (pen == nullPen() && !filled)
        return;
    m_writer->usePen(pen);
    m_writer->useBrush(brush);
    emitShape(kind, device, upright, filled);
}

// With the pen and brush selected: one record that fills and outlines,
// except for open figures of a path, which are filled without an outline
// and then stroked open.
void MetafilePaintEngine::emitShape(Shape kind, const QPainterPath &device,
                                    const std::optional<QRect> &upright, bool filled)
{
    if (upright) {
        if (upright->isEmpty())
            return;
        if (kind == Shape::Rectangle)
            m_writer->rectangle(*upright);
        else
            m_writer->ellipse(*upright);
        return;
    }
    // The path is already in device pixels, so curves are flattened at the scale they are drawn
    // at.
    const QList<QPolygonF> figures = device.toSubpathPolygons();
    const bool allClosed = std::all_of(figures.begin(), figures.end(), isClosed);
    m_writer->useFillRule(device.fillRule());
    if (allClosed) {
        if (figures.size() == 1)
            m_writer->polygon(figures.first().toPolygon());
        else
            m_writer->polyPolygon(toPolygons(figures));
        return;
    }
    const PenSpec pen = penSpec(m_pen, m_transform, m_opacity);
    if (filled) {
        // GDI closes each polygon it fills, so with the pen still selected an open figure would
        // get an outline along its closing edge. The brush is the one drawShape() selected.
        m_writer->usePen(nullPen());
        m_writer->polyPolygon(toPolygons(figures));
    }
    if (pen == nullPen())
        return;
    m_writer->usePen(pen);
    // Closed figures among the open ones come out right too, since their last point repeats the
    // first.
    for (const QPolygonF &figure : figures)
        m_writer->polyline(figure.toPolygon());
}

void MetafilePaintEngine::strokePolyline(const QPolygonF &logical)
{
    if (!m_writer)
        return;
    applyClip();
    const PenSpec pen = penSpec(m_pen, m_transform, m_opacity);
    if (pen == nullPen())
        return;
    m_writer->usePen(pen);
    m_writer->polyline(m_transform.map(logical).toPolygon());
}

void MetafilePaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i)
        strokePolyline(QPolygonF({lines[i].p1(), lines[i].p2()}));
}

void MetafilePaintEngine::drawPoints(const QPointF *points, int pointCount)
{
    if (!m_writer)
        return;
    applyClip();
    const PenSpec pen = penSpec(m_pen, m_transform, m_opacity);
    if (pen == nullPen())
        return;
    // Points become filled squares in the pen's colour, as wide as the pen. The null pen keeps an
    // outline from enlarging them. With width 3, a point at (10, 20) starts at 8.5 and 18.5,
    // rounded to 9 and 19, and covers 9 to 11 by 19 to 21.
    m_writer->usePen(nullPen());
    m_writer->useBrush(BrushSpec{BrushSpec::Kind::Solid, pen.colour, 0});
    for (int i = 0; i < pointCount; ++i) {
        const QPointF p = m_transform.map(points[i]);
        m_writer->rectangle(QRect(qRound(p.x() - pen.width / 2.0), qRound(p.y() - pen.width / 2.0),
                                  pen.width, pen.width));
    }
}

void MetafilePaintEngine::drawTextItem(const QPointF &origin, const QTextItem &textItem)
{
    const QString text = textItem.text();
    const auto colour = flattenColour(m_pen.color(), m_opacity);
    if (!m_writer || text.isEmpty() || m_pen.style() == Qt::NoPen || !colour)
        return;
    applyClip();
    const QFont font = textItem.font();
    // Measuring against the device uses its 96 dpi, so widths in points match the picture and not
    // the screen.
    const QFontMetricsF metrics(font, painter()->device());
    const qreal scaleX = stretch(m_transform, QPointF(1, 0));
    const qreal scaleY = stretch(m_transform, QPointF(0, 1));
    const QPointF run = m_transform.map(QPointF(1, 0)) - m_transform.map(QPointF(0, 0));
    // GDI turns text counter-clockwise in tenths of a degree, with y up.
    int escapement = qRound(std::atan2(-run.y(), run.x()) * 1800 / M_PI);
    if (escapement < 0)
        escapement += 3600;
    // A font set in points reports a pixel size of -1, so it is converted: 12 points at 96 dpi are
    // 16 pixels.
    const qreal pixelSize =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * MetafileDevice::kDpi / 72;

    FontSpec spec;
    // The family Qt really matched, which may differ from the one asked for, since the advances
    // are measured with that font.
    spec.family = QFontInfo(font).family();
    // At least 1, because GDI takes a height of 0 as a request for its default size.
    spec.height = std::max(1, qRound(pixelSize * scaleY));
    spec.weight = std::clamp(int(font.weight()), 100, 900);
    spec.escapement = escapement;
    spec.italic = font.italic();
    spec.underline = font.underline() || textItem.renderFlags().testFlag(QTextItem::Underline);
    spec.strikeOut = font.strikeOut() || textItem.renderFlags().testFlag(QTextItem::StrikeOut);
    m_writer->useFont(spec);
    m_writer->useTextColour(*colour);

    // The origin lies on the baseline, so the box starts one ascent above it. Advances scale with
    // the step along x and the height with the step along y, so uneven scaling keeps the run's
    // length.
    const QRectF box(origin.x(), origin.y() - textItem.ascent(), textItem.width(),
                     textItem.ascent() + textItem.descent());
    const QPointF at = m_transform.map(origin);
    m_writer->text(QPoint(qRound(at.x()), qRound(at.y())), text, advances(text, metrics, scaleX),
                   m_transform.mapRect(box).toAlignedRect());
}

void MetafilePaintEngine::drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                                    Qt::ImageConversionFlags)
{
    if (!m_writer || image.isNull())
        return;
    applyClip();
    // Partly covered pixels are included and the result is kept inside the image: a source from x
    // 0.5 to 2.5 takes columns 0 to 2.
    const QRect part = source.toAlignedRect() & image.rect();
    m_writer->image(pixelRect(m_transform.mapRect(rect)),
                    part == image.rect() ? image : image.copy(part));
}

void MetafilePaintEngine::drawPixmap(const QRectF &rect, const QPixmap &pixmap,
                                     const QRectF &source)
{
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void MetafilePaintEngine::drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap,
                                          const QPointF &offset)
{
    // The tiles are painted once into an image with one pixel for each logical unit, at least 1 by
    // 1, which then goes through drawImage() as a single picture. Areas the pixmap leaves clear
    // stay transparent.
    QImage tiles(rect.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    tiles.fill(Qt::transparent);
    {
        QPainter painter(&tiles);
        painter.drawTiledPixmap(tiles.rect(), pixmap, offset);
    }
    drawImage(rect, tiles, tiles.rect(), Qt::AutoColor);
}

} // namespace zmt::metafile
