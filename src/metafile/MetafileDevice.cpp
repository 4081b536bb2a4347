/*
 * Gives QPainter the picture's fixed size and 96 dpi resolution and leaves the painting to one
 * engine that lives as long as the device. The engine stores its result when a painter ends, so
 * data() and save() belong after that; the next painter to begin clears it.
 */
#include "metafile/MetafileDevice.h"

#include "metafile/MetafilePaintEngine.h"

#include <QSaveFile>

namespace zmt::metafile {

MetafileDevice::MetafileDevice(Format format, QSize size)
    : m_format(format), m_size(size.expandedTo(QSize(1, 1))),
      m_engine(std::make_unique<MetafilePaintEngine>(format))
{}

// Defined here because the unique_ptr needs the complete engine type to delete it.
MetafileDevice::~MetafileDevice() = default;

QPaintEngine *MetafileDevice::paintEngine() const
{
    return m_engine.get();
}

QByteArray MetafileDevice::data() const
{
    return m_engine->result();
}

bool MetafileDevice::save(const QString &path, QString *error) const
{
    const QByteArray bytes = data();
    QSaveFile file(path);
    // The tests run in order, so with nothing drawn the file is not even opened. QSaveFile
    // replaces the target in commit(), so a failed write leaves an existing file as it was.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        if (error)
            *error =
                bytes.isEmpty() ? QStringLiteral("Nothing has been drawn.") : file.errorString();
        return false;
    }
    return true;
}

QString MetafileDevice::fileSuffix(Format format)
{
    return format == Format::Emf ? QStringLiteral("emf") : QStringLiteral("wmf");
}

int MetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // 960 pixels give 254 mm.
        return qRound(m_size.width() * 25.4 / kDpi);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / kDpi);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace zmt::metafile
