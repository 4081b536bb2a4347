/*
 * Renders a chart as a bitmap, metafile, SVG or PDF and writes the result to disk. Each format is
 * first built completely in memory, then writeImageBytes() puts the bytes in place in one step, so
 * a failed encoding never reaches the file. saveChartImage() chooses the route by type, with the
 * bitmap types going through chartBitmap() and saveBitmapFile(). printChart() does the page
 * fitting for both a printer and the PDF.
 */
#include "graphimages/widgets/ChartImage.h"

#include "airmonitor/widgets/RssiChart.h"
#include "core/RegularFile.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace zmt::graphimages {
namespace {

// The new file takes the old one's place, so never a device's or a FIFO's:
// it would replace the node itself (/dev/null, for root).
bool writeImageBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // An empty reason means the path may be replaced; otherwise the text goes straight into the
    // error message.
    QString reason = core::checkReplaceable(path);
    if (reason.isEmpty()) {
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and commit() moves it over the target. If opening,
        // a short write or the commit fails, the old file stays and errorString() holds the cause.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return true;
        reason = file.errorString();
    }
    if (error)
        *error = QStringLiteral("The graph image could not be written to %1: %2").arg(path, reason);
    return false;
}

const char *bitmapFormat(ImageFileType type)
{
    switch (type) {
    case ImageFileType::Bmp:
        return "BMP";
    case ImageFileType::Jpg:
        return "JPG";
    default:
        return "PNG";
    }
}

QByteArray chartSvg(airmonitor::RssiChart &chart, const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // The view box equals the size, so one SVG unit is one chart pixel.
    svg.setViewBox(QRect(QPoint(), size));
    svg.setResolution(metafile::MetafileDevice::kDpi);
    svg.setTitle(chart.titleLine(0));
    chart.renderTo(svg, size);
    return bytes;
}

QByteArray chartPdf(airmonitor::RssiChart &chart, const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has its own block so that it is destroyed, and the document finished, before
        // the bytes are returned.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(chart.titleLine(0));
        // Page size and orientation come before printChart(), which takes its scale from the
        // device's width and height.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        printChart(chart, size, pdf);
    }
    return bytes;
}

} // namespace

QImage chartBitmap(airmonitor::RssiChart &chart, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    chart.renderTo(image, size);
    return image;
}

QByteArray chartMetafile(airmonitor::RssiChart &chart, metafile::MetafileDevice::Format format,
                         const QSize &size)
{
    metafile::MetafileDevice device(format, size);
    chart.renderTo(device, size);
    return device.data();
}

// Across the page's width, or its height for a tall chart, from the top.
void printChart(airmonitor::RssiChart &chart, const QSize &size, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    // The smaller ratio keeps the whole chart on the page. On a device of 3000 x 2000, a 1000 x
    // 500 chart gets min(3, 4) = 3 and fills the width; a 500 x 1000 chart gets min(6, 2) = 2 and
    // fills the height. Both sides of the size must be above zero.
    const double scale =
        std::min(device.width() / double(size.width()), device.height() / double(size.height()));
    // Centres the chart sideways: the tall chart above is 1000 wide once scaled and starts at
    // (3000 - 1000) / 2 = 1000. The shift precedes scale() because it is in device units.
    painter.translate((device.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    chart.paint(painter, QRect(QPoint(), size));
}

bool saveChartImage(airmonitor::RssiChart &chart, const QSize &size, ImageFileType type,
                    const QString &path, QString *error)
{
    switch (type) {
    case ImageFileType::Emf:
        return writeImageBytes(
            path, chartMetafile(chart, metafile::MetafileDevice::Format::Emf, size), error);
    case ImageFileType::Wmf:
        return writeImageBytes(
            path, chartMetafile(chart, metafile::MetafileDevice::Format::Wmf, size), error);
    case ImageFileType::Svg:
        return writeImageBytes(path, chartSvg(chart, size), error);
    case ImageFileType::Pdf:
        return writeImageBytes(path, chartPdf(chart, size), error);
    case ImageFileType::Bmp:
    case ImageFileType::Jpg:
    case ImageFileType::Png:
        break;
    }
    return saveBitmapFile(chartBitmap(chart, size), type, path, error);
}

bool saveBitmapFile(const QImage &image, ImageFileType type, const QString &path, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into the buffer fails before the target path is touched, and has its own message.
    if (!image.save(&buffer, bitmapFormat(type))) {
        if (error)
            *error = QStringLiteral("The graph image for %1 could not be encoded as %2")
                         .arg(path, QLatin1String(bitmapFormat(type)));
        return false;
    }
    return writeImageBytes(path, bytes, error);
}

} // namespace zmt::graphimages
