/*
 * Sorts a picture's bytes by their leading fields and turns them into one LoadedImage, through
 * Qt's image reader or, for metafiles, through SVG and a render onto white. Loading from a path
 * adds reading the file and putting its name into the error text. Failures come back as a result
 * whose error is set, with the other fields left at their defaults. The side limit is tested on
 * both routes before the pixels are made.
 */
#include "metafile/ImageLoader.h"

#include "metafile/LittleEndian.h"
#include "metafile/SvgConversion.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace zmt::metafile {

namespace {

// Larger pictures than this are refused rather than rendered: a damaged
// size field must not ask for gigabytes.
constexpr int kMaxSide = 16384;
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;

// Fields past the end of the bytes read as 0, which matches no signature here, so a file too short
// for a metafile header falls through to Raster and gets its error from the image reader.
ImageKind kindOf(const QByteArray &bytes)
{
    constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
    if (readLittleEndian<quint32>(bytes, 0) == 1 &&
        readLittleEndian<quint32>(bytes, 40) == kEmfSignature)
        return ImageKind::Emf;
    // A placeable file, or a bare metafile header (memory or disk type, nine
    // words long, version 1 or 3).
    const quint16 version = readLittleEndian<quint16>(bytes, 4);
    if (readLittleEndian<quint32>(bytes, 0) == kPlaceableKey ||
        ((readLittleEndian<quint16>(bytes, 0) == 1 || readLittleEndian<quint16>(bytes, 0) == 2) &&
         readLittleEndian<quint16>(bytes, 2) == 9 && (version == 0x0100 || version == 0x0300)))
        return ImageKind::Wmf;
    return ImageKind::Raster;
}

LoadedImage failure(const QString &error)
{
    LoadedImage image;
    image.error = error;
    return image;
}

// The size the file gives its picture, in pixels at 96 dpi: the EMF frame
// (0.01 mm) or the placeable WMF box (units per inch). Empty when the file
// does not say.
QSize declaredSize(ImageKind kind, const QByteArray &bytes)
{
    constexpr double kDpi = 96;
    const auto at = [&bytes](qsizetype offset) { return readLittleEndian<qint32>(bytes, offset); };
    if (kind == ImageKind::Emf) {
        // The frame's edges are inclusive, hence the 1: edges 0 and 2539 make 2540 units, or 96
        // pixels. The subtraction is done in 64 bits because two extreme 32-bit edges would
        // overflow an int; even 2^32 units come to about 162 million pixels, which fits the int
        // again.
        const qint64 width = qint64(at(32)) - at(24) + 1;
        const qint64 height = qint64(at(36)) - at(28) + 1;
        return QSize(qRound(width * kDpi / 2540), qRound(height * kDpi / 2540));
    }
    const auto word = [&bytes](qsizetype offset) {
        return readLittleEndian<qint16>(bytes, offset);
    };
    const int inch = readLittleEndian<quint16>(bytes, 14);
    // The box and the units per inch exist just in a placeable header; in a bare one the same
    // offsets hold other data. Zero units would divide by zero. With 1440 units per inch, a box
    // 2880 wide gives 192 pixels.
    if (readLittleEndian<quint32>(bytes, 0) != kPlaceableKey || inch == 0)
        return {};
    return QSize(qRound((word(10) - word(6)) * kDpi / inch),
                 qRound((word(12) - word(8)) * kDpi / inch));
}

// The converters write the picture's size in pixels into the root element.
QSize svgRootSize(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    // The loop body returns on its first pass, so the root element alone is looked at. "640px"
    // gives 640; a missing or non-numeric value such as "100%" converts to 0 and makes the size
    // empty, which the caller refuses.
    while (xml.readNextStartElement()) {
        const auto number = [&](QLatin1StringView name) {
            QStringView value = xml.attributes().value(name);
            if (value.endsWith(QLatin1StringView("px")))
                value.chop(2);
            return qRound(value.toDouble());
        };
        return QSize(number(QLatin1StringView("width")), number(QLatin1StringView("height")));
    }
    return {};
}

LoadedImage fromMetafile(ImageKind kind, const QByteArray &bytes)
{
    const SvgConversion converted = kind == ImageKind::Emf ? emfToSvg(bytes) : wmfToSvg(bytes);
    if (!converted.error.isEmpty())
        return failure(converted.error);
    QSvgRenderer renderer(converted.svg);
    QSize size = declaredSize(kind, bytes);
    // QSize counts a zero or negative side as empty, so a box with swapped edges also falls back
    // to the SVG's own size.
    if (size.isEmpty())
        size = svgRootSize(converted.svg);
    if (!renderer.isValid() || size.isEmpty() || size.width() > kMaxSide ||
        size.height() > kMaxSide)
        return failure(QStringLiteral("The metafile's picture could not be drawn."));
    LoadedImage image;
    image.kind = kind;
    image.bytes = bytes;
    image.svg = converted.svg;
    image.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the SVG may leave parts of the picture unpainted.
    image.image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is handed on.
        QPainter painter(&image.image);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    return image;
}

LoadedImage fromRaster(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The reader tells the size without decoding the picture. An unrecognised file gives -1 by -1,
    // passes this test and gets its error from read().
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return failure(QStringLiteral("The picture is too large to show."));
    LoadedImage image;
    image.image = reader.read();
    if (image.image.isNull())
        return failure(
            reader.error() == QImageReader::UnsupportedFormatError
                ? QStringLiteral("The file is not a picture that can be shown.")
                : QStringLiteral("The picture could not be read: %1").arg(reader.errorString()));
    image.kind = ImageKind::Raster;
    image.bytes = bytes;
    return image;
}

} // namespace

LoadedImage loadImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return failure(QStringLiteral("The file is empty."));
    const ImageKind kind = kindOf(bytes);
    return kind == ImageKind::Raster ? fromRaster(bytes) : fromMetafile(kind, bytes);
}

LoadedImage loadImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("%1 could not be opened: %2")
                           .arg(QFileInfo(path).fileName(), file.errorString()));
    LoadedImage image = loadImage(file.readAll());
    // The texts from the overload above name no file, so the name is put in front here, as in
    // "a.emf: The file is empty."; the open failure already contains it.
    if (!image.error.isEmpty())
        image.error = QFileInfo(path).fileName() + QStringLiteral(": ") + image.error;
    return image;
}

} // namespace zmt::metafile
