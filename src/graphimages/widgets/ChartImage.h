#pragma once

#include "graphimages/ImageFileDialogs.h"
#include "metafile/MetafileDevice.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

namespace zmt::airmonitor {
class RssiChart;
}

namespace zmt::graphimages {

// The chart as the screen shows it, titles and overlays included, drawn at
// `size` pixels of the screen (the chart's own size in the window).
QImage chartBitmap(airmonitor::RssiChart &chart, const QSize &size);
// The same drawing recorded as a vector metafile.
QByteArray chartMetafile(airmonitor::RssiChart &chart, metafile::MetafileDevice::Format format,
                         const QSize &size);
// The same drawing fitted into the page of a printer or a PDF writer, as
// vectors at the device's own resolution.
void printChart(airmonitor::RssiChart &chart, const QSize &size, QPagedPaintDevice &device);

// Writes the chart as a file of the given type; the file is replaced only
// once the whole picture is ready. False with the reason, naming the file,
// in *error when it cannot be written.
bool saveChartImage(airmonitor::RssiChart &chart, const QSize &size, ImageFileType type,
                    const QString &path, QString *error = nullptr);
// A bitmap encoded as BMP, JPEG (at the encoder's default quality) or PNG.
bool saveBitmapFile(const QImage &image, ImageFileType type, const QString &path,
                    QString *error = nullptr);

} // namespace zmt::graphimages
