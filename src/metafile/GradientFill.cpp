#include "metafile/GradientFill.h"

#include "metafile/PaintMapping.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace zmt::metafile {

namespace {

// Bands about two pixels wide look smooth on screen and in print, and the
// bound keeps a large background to a few hundred records.
constexpr qreal kBandPixels = 2.0;
constexpr int kMaxBands = 256;

QColor mix(const QColor &a, const QColor &b, qreal f)
{
    const auto lerp = [f](int x, int y) { return qRound(x + (y - x) * f); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

qreal dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

struct Axis
{
    QPointF origin;
    QPointF direction; // finalStop - start
    qreal lengthSquared;

    qreal at(QPointF p) const { return dot(p - origin, direction) / lengthSquared; }
    QPointF point(qreal t) const { return origin + direction * t; }
};

// The range of gradient positions the shape covers.
std::pair<qreal, qreal> span(const Axis &axis, const QRectF &bounds)
{
    const qreal ts[] = {axis.at(bounds.topLeft()), axis.at(bounds.topRight()),
                        axis.at(bounds.bottomLeft()), axis.at(bounds.bottomRight())};
    return {*std::min_element(std::begin(ts), std::end(ts)),
            *std::max_element(std::begin(ts), std::end(ts))};
}

// Pieces of an upright rectangle along x (horizontal) or y between two
// gradient positions, in whole pixels.
QRect slice(const QRect &rect, const Axis &axis, Qt::Orientation orientation, qreal ta, qreal tb)
{
    const auto along = [&](qreal t) {
        const QPointF p = axis.point(t);
        return qRound(orientation == Qt::Horizontal ? p.x() : p.y());
    };
    int a = along(ta);
    int b = along(tb);
    if (a > b)
        std::swap(a, b);
    if (orientation == Qt::Horizontal) {
        a = std::max(a, rect.left());
        b = std::min(b, rect.right() + 1);
        return a < b ? QRect(a, rect.top(), b - a, rect.height()) : QRect();
    }
    a = std::max(a, rect.top());
    b = std::min(b, rect.bottom() + 1);
    return a < b ? QRect(rect.left(), a, rect.width(), b - a) : QRect();
}

bool gradientRecords(RecordWriter &writer, const LinearShade &shade, const Axis &axis,
                     const QRect &rect, Qt::Orientation orientation, qreal opacity)
{
    if (shade.spread != QGradient::PadSpread)
        return false;
    const auto [tmin, tmax] = span(axis, QRectF(rect));
    std::vector<qreal> knots{tmin, tmax};
    for (const auto &stop : shade.stops) {
        if (stop.first > tmin && stop.first < tmax)
            knots.push_back(stop.first);
    }
    std::sort(knots.begin(), knots.end());
    struct Piece
    {
        QRect rect;
        QRgb from;
        QRgb to;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        const QRect piece = slice(rect, axis, orientation, knots[i], knots[i + 1]);
        const auto a = flattenColour(shade.colourAt(knots[i]), opacity);
        const auto b = flattenColour(shade.colourAt(knots[i + 1]), opacity);
        if (!a || !b)
            return false; // a transparent part: bands leave it out
        if (piece.isEmpty())
            continue;
        // The record shades from the left or top edge; which knot lies there
        // depends on the direction of the gradient.
        const bool forward =
            orientation == Qt::Horizontal ? axis.direction.x() > 0 : axis.direction.y() > 0;
        pieces.push_back({piece, forward ? *a : *b, forward ? *b : *a});
    }
    for (const Piece &p : pieces) {
        if (!writer.gradientRect(p.rect, p.from, p.to, orientation))
            return false;
    }
    return true;
}

void fillPolygons(RecordWriter &writer, const QPainterPath &shape)
{
    QList<QPolygon> polygons;
    for (const QPolygonF &p : shape.toFillPolygons())
        polygons.append(p.toPolygon());
    writer.polyPolygon(polygons);
}

QPolygonF strip(const Axis &axis, qreal ta, qreal tb, qreal reach)
{
    const QPointF normal =
        QPointF(-axis.direction.y(), axis.direction.x()) / std::sqrt(axis.lengthSquared) * reach;
    const QPointF a = axis.point(ta);
    const QPointF b = axis.point(tb);
    return QPolygonF({a - normal, b - normal, b + normal, a + normal, a - normal});
}

void fillBand(RecordWriter &writer, const QPainterPath &shape, const std::optional<QRect> &upright,
              const Axis &axis, Qt::Orientation orientation, bool alongAxis, qreal ta, qreal tb,
              QRgb colour)
{
    writer.useBrush(BrushSpec{BrushSpec::Kind::Solid, colour, 0});
    if (upright && alongAxis) {
        const QRect piece = slice(*upright, axis, orientation, ta, tb);
        if (!piece.isEmpty())
            writer.rectangle(piece);
        return;
    }
    const qreal reach =
        QLineF(shape.boundingRect().topLeft(), shape.boundingRect().bottomRight()).length() + 1;
    QPainterPath band;
    band.addPolygon(strip(axis, ta, tb, reach));
    fillPolygons(writer, shape.intersected(band));
}

void fillBands(RecordWriter &writer, const LinearShade &shade, const Axis &axis,
               const QPainterPath &shape, const std::optional<QRect> &upright,
               Qt::Orientation orientation, bool alongAxis, qreal opacity)
{
    const auto [tmin, tmax] = span(axis, upright ? QRectF(*upright) : shape.boundingRect());
    const qreal pixels = (tmax - tmin) * std::sqrt(axis.lengthSquared);
    const int bands = std::clamp(int(std::ceil(pixels / kBandPixels)), 1, kMaxBands);
    const qreal step = (tmax - tmin) / bands;
    writer.useFillRule(shape.fillRule());
    // Neighbouring bands of one colour are drawn as one.
    qreal runStart = tmin;
    std::optional<QRgb> runColour = flattenColour(shade.colourAt(tmin + step / 2), opacity);
    for (int i = 1; i <= bands; ++i) {
        const qreal t = tmin + step * i;
        const auto next = i < bands ? flattenColour(shade.colourAt(t + step / 2), opacity)
                                    : std::optional<QRgb>();
        if (i < bands && next == runColour)
            continue;
        if (runColour)
            fillBand(writer, shape, upright, axis, orientation, alongAxis, runStart, t, *runColour);
        runStart = t;
        runColour = next;
    }
}

} // namespace

QColor LinearShade::colourAt(qreal t) const
{
    if (stops.isEmpty())
        return Qt::black;
    if (spread == QGradient::RepeatSpread) {
        t -= std::floor(t);
    } else if (spread == QGradient::ReflectSpread) {
        t = std::fmod(std::abs(t), 2.0);
        if (t > 1)
            t = 2 - t;
    }
    if (t <= stops.first().first)
        return stops.first().second;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const auto &[pos, colour] = stops[i];
        if (t <= pos) {
            const auto &[prevPos, prevColour] = stops[i - 1];
            const qreal width = pos - prevPos;
            return width <= 0 ? colour : mix(prevColour, colour, (t - prevPos) / width);
        }
    }
    return stops.last().second;
}

std::optional<LinearShade> linearShade(const QBrush &brush, const QTransform &toDevice,
                                       const QRectF &logicalBounds, QSize deviceSize)
{
    const QGradient *gradient = brush.gradient();
    if (!gradient || gradient->type() != QGradient::LinearGradient)
        return std::nullopt;
    const auto *linear = static_cast<const QLinearGradient *>(gradient);
    QTransform map = brush.transform() * toDevice;
    switch (gradient->coordinateMode()) {
    case QGradient::ObjectBoundingMode:
    case QGradient::ObjectMode:
        map = QTransform::fromScale(logicalBounds.width(), logicalBounds.height()) *
              QTransform::fromTranslate(logicalBounds.x(), logicalBounds.y()) * map;
        break;
    case QGradient::StretchToDeviceMode:
        map = QTransform::fromScale(deviceSize.width(), deviceSize.height()) * brush.transform();
        break;
    case QGradient::LogicalMode:
        break;
    }
    return LinearShade{map.map(linear->start()), map.map(linear->finalStop()), linear->stops(),
                       linear->spread()};
}

void fillShade(RecordWriter &writer, const LinearShade &shade, const QPainterPath &deviceShape,
               const std::optional<QRect> &uprightRect, qreal opacity)
{
    writer.usePen(nullPen());
    const QPointF direction = shade.finalStop - shade.start;
    const Axis axis{shade.start, direction, dot(direction, direction)};
    if (axis.lengthSquared < 1e-9) {
        // No direction: Qt paints the colour the gradient ends in.
        const auto colour = flattenColour(
            shade.stops.isEmpty() ? QColor(Qt::black) : shade.stops.last().second, opacity);
        if (!colour)
            return;
        writer.useBrush(BrushSpec{BrushSpec::Kind::Solid, *colour, 0});
        if (uprightRect)
            writer.rectangle(*uprightRect);
        else
            fillPolygons(writer, deviceShape);
        return;
    }
    const bool horizontal = std::abs(direction.y()) < 1e-6 * std::abs(direction.x());
    const bool vertical = std::abs(direction.x()) < 1e-6 * std::abs(direction.y());
    const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    const bool alongAxis = horizontal || vertical;
    if (uprightRect && alongAxis &&
        gradientRecords(writer, shade, axis, *uprightRect, orientation, opacity))
        return;
    fillBands(writer, shade, axis, deviceShape, uprightRect, orientation, alongAxis, opacity);
}

} // namespace zmt::metafile
