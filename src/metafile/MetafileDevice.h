#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace zmt::metafile {

class MetafilePaintEngine;

// A paint device whose pictures are Windows metafiles, so that a chart is
// drawn by one piece of code for the screen, the image files and the
// printer: paint on it with a QPainter, end the painter, take data().
//
// Design. Linux has no GDI to record a metafile, so the device brings its
// own small one. MetafilePaintEngine receives QPainter's primitives in
// logical coordinates with the painter's state (it claims every paint
// engine feature, so QPainter never rasterises on its behalf), maps them
// through the painter's transform to device pixels, and reduces Qt's pens,
// brushes and fonts to GDI objects (PaintMapping). RecordWriter keeps what
// GDI keeps: the object table, the selected objects and the clip, and
// emits an object record only when the drawing needs a different one.
// EmfWriter and WmfWriter build the bytes of each record with libUEMF.
//
// Units. One logical unit is one pixel of the chart at 96 dpi, the
// resolution the chart has on screen, so a file and a screen capture of the
// same chart measure alike. The EMF header gives the bounds in pixels, the
// frame in 0.01 mm and a 96 dpi reference device; the WMF file starts with
// a placeable header of 96 units per inch.
//
// What GDI cannot say is approximated where the chart could need it:
// alpha is laid over white, a linear gradient becomes gradient records
// (EMF, upright rectangles shaded along an axis) or bands of solid colour,
// radial and conical gradients their mean colour, a clip the rectangle
// around it (each clip is a SaveDC / IntersectClipRect scope), text a run of
// positioned characters in a font turned by the transform's angle (UTF-16
// in EMF, code page 1252 in WMF), an image a 24-bit bitmap stretched
// upright over the box the transform gives it.
class MetafileDevice : public QPaintDevice
{
public:
    enum class Format { Emf, Wmf };
    // Logical units per inch: pixels of the chart as it is on screen.
    static constexpr int kDpi = 96;

    MetafileDevice(Format format, QSize size);
    ~MetafileDevice() override;
    MetafileDevice(const MetafileDevice &) = delete;
    MetafileDevice &operator=(const MetafileDevice &) = delete;

    Format format() const { return m_format; }
    QSize size() const { return m_size; }

    QPaintEngine *paintEngine() const override;

    // The file drawn by the last painter that ended on this device; empty
    // before that.
    QByteArray data() const;
    // Writes data() to the file; on failure returns false and says why.
    bool save(const QString &path, QString *error = nullptr) const;

    static QString fileSuffix(Format format);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    Format m_format;
    QSize m_size;
    std::unique_ptr<MetafilePaintEngine> m_engine;
};

} // namespace zmt::metafile
