#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zmt::metafile {

enum class ImageKind { None, Emf, Wmf, Raster };

// A picture file as the image viewer shows it. Metafiles are converted to
// SVG by packaged readers (libemf2svg, libwmf) and drawn by Qt's SVG
// renderer; bitmaps, JPEG and PNG files are read by QImageReader.
struct LoadedImage
{
    ImageKind kind = ImageKind::None;
    QImage image;     // at the picture's own size, metafiles at 96 dpi
    QByteArray svg;   // metafiles: the picture as SVG, to draw sharp at any scale
    QByteArray bytes; // the file as read, to copy in its own format
    QString error;    // why the file could not be shown; the rest is empty then

    bool isValid() const { return error.isEmpty() && !image.isNull(); }
};

// The kind is told by the file's content, whatever its name says.
LoadedImage loadImage(const QString &path);
LoadedImage loadImage(const QByteArray &bytes);

} // namespace zmt::metafile
