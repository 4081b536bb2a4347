#pragma once

#include "metafile/MetafileDevice.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <memory>

class QMimeData;

namespace zmt::airmonitor {
class RssiChart;
}

namespace zmt::graphimages {

// The options dialog's "Clipboard image type", by its index.
enum class ClipboardImageType { Emf = 0, Wmf = 1, Bitmap = 2 };

// The MIME types a metafile travels under on a desktop without metafile
// clipboards: the usual image types and the Windows clipboard format that
// Qt names for it.
QStringList metafileMimeTypes(metafile::MetafileDevice::Format format);

// A metafile under its MIME types with a bitmap of the same picture beside
// it, so that a program that takes no metafile pastes the bitmap.
std::unique_ptr<QMimeData> metafileMimeData(const QByteArray &metafile,
                                            metafile::MetafileDevice::Format format,
                                            const QImage &bitmap);

// Puts the chart, as drawn at `size`, on the clipboard.
void copyChartToClipboard(airmonitor::RssiChart &chart, const QSize &size, ClipboardImageType type);

} // namespace zmt::graphimages
