#pragma once

#include <QByteArray>
#include <QString>

namespace zmt::metafile {

// A metafile turned into SVG by a packaged converter: svg on success,
// otherwise error says what went wrong.
struct SvgConversion
{
    QByteArray svg;
    QString error;
};

// libemf2svg, after libUEMF has checked that every record lies inside the
// data, so that a damaged file cannot lead the converter astray, and with
// the gradient records it skips handed to it as bands.
SvgConversion emfToSvg(const QByteArray &emf);

// libwmf's SVG device, with its output repaired (repairLibwmfSvg).
SvgConversion wmfToSvg(const QByteArray &wmf);

// libwmf's SVG device (wmf2svg too) writes text unescaped in code page 1252,
// so "<" or a byte above 0x7F leaves the SVG unreadable, and it draws every
// fill at half opacity when the background mode is transparent, which in
// GDI concerns only hatches and text. This escapes the text as UTF-8 and
// makes the fills opaque again.
QByteArray repairLibwmfSvg(const QByteArray &svg);

} // namespace zmt::metafile
