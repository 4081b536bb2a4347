/*
 * Draws a chart at a given size and places it on the system clipboard, either as a plain bitmap or
 * as a metafile with that bitmap beside it.
 */
#include "graphimages/widgets/ChartClipboard.h"

#include "graphimages/widgets/ChartImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zmt::graphimages {

using metafile::MetafileDevice;

QStringList metafileMimeTypes(MetafileDevice::Format format)
{
    if (format == MetafileDevice::Format::Emf)
        return {QStringLiteral("image/x-emf"), QStringLiteral("image/emf"),
                QStringLiteral("application/x-qt-windows-mime;value=\"Enhanced Metafile\"")};
    return {QStringLiteral("image/x-wmf"), QStringLiteral("image/wmf"),
            QStringLiteral("application/x-qt-windows-mime;value=\"Windows Metafile\"")};
}

std::unique_ptr<QMimeData> metafileMimeData(const QByteArray &metafile,
                                            MetafileDevice::Format format, const QImage &bitmap)
{
    auto data = std::make_unique<QMimeData>();
    // The same bytes are stored under each name, so a program finds them by whichever one it asks
    // for.
    for (const QString &type : metafileMimeTypes(format))
        data->setData(type, metafile);
    data->setImageData(bitmap);
    return data;
}

void copyChartToClipboard(airmonitor::RssiChart &chart, const QSize &size, ClipboardImageType type)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Drawn for every type, since the metafile types carry it as their fallback.
    const QImage bitmap = chartBitmap(chart, size);
    if (type == ClipboardImageType::Bitmap) {
        clipboard->setImage(bitmap);
        return;
    }
    const MetafileDevice::Format format =
        type == ClipboardImageType::Emf ? MetafileDevice::Format::Emf : MetafileDevice::Format::Wmf;
    // The clipboard takes ownership of the object given to setMimeData(), hence release(); keeping
    // the unique_ptr would delete it twice.
    clipboard->setMimeData(
        metafileMimeData(chartMetafile(chart, format, size), format, bitmap).release());
}

} // namespace zmt::graphimages
