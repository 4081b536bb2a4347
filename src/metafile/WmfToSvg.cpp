#include "metafile/SvgConversion.h"

#include <cmath>
#include <dlfcn.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace zmt::metafile {

namespace {

// libUEMF exports a wmf_free of its own, and libwmf calls its wmf_free
// through the dynamic linker, which binds the first one loaded. The link
// order puts libwmflite first; should a build ever get that wrong, refuse
// to read rather than let libwmf free through the wrong function.
bool libwmfOwnsItsFree()
{
    static const bool owns = [] {
        Dl_info info{};
        void *symbol = dlsym(RTLD_DEFAULT, "wmf_free");
        return symbol && dladdr(symbol, &info) && info.dli_fname &&
               QByteArray(info.dli_fname).contains("libwmflite");
    }();
    return owns;
}

QString describe(wmf_error_t error)
{
    switch (error) {
    case wmf_E_InsMem:
        return QStringLiteral("There is not enough memory to read the metafile.");
    case wmf_E_EOF:
        return QStringLiteral("The metafile is truncated.");
    case wmf_E_BadFormat:
    case wmf_E_BadFile:
        return QStringLiteral("The file is not a Windows metafile, or it is damaged.");
    default:
        return QStringLiteral("The Windows metafile could not be converted.");
    }
}

QByteArray escapedText(QByteArrayView ansi)
{
    QString text = QString::fromLatin1(ansi).toHtmlEscaped();
    // XML has no place for control characters.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text.toUtf8();
}

struct Api
{
    wmfAPI *api = nullptr;
    ~Api()
    {
        if (api)
            wmf_api_destroy(api);
    }
};

} // namespace

SvgConversion wmfToSvg(const QByteArray &wmf)
{
    if (!libwmfOwnsItsFree())
        return {{}, QStringLiteral("The Windows metafile reader is not linked correctly.")};
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    Api handle;
    wmf_error_t error = wmf_api_create(&handle.api, flags, &options);
    if (error != wmf_E_None)
        return {{}, describe(error)};
    // libwmf reads the buffer only, but its interface is not const.
    QByteArray copy = wmf;
    error =
        wmf_mem_open(handle.api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size()));
    wmfD_Rect bounds{};
    if (error == wmf_E_None)
        error = wmf_scan(handle.api, 0, &bounds);
    float width = 0;
    float height = 0;
    if (error == wmf_E_None)
        error = wmf_size(handle.api, &width, &height);
    if (error != wmf_E_None)
        return {{}, describe(error)};
    if (!(width > 0 && height > 0 && width < 1e5f && height < 1e5f))
        return {{}, QStringLiteral("The Windows metafile has no usable size.")};

    wmf_svg_t *device = WMF_SVG_GetData(handle.api);
    device->out = wmf_stream_create(handle.api, nullptr);
    device->Description = const_cast<char *>("Windows metafile");
    device->bbox = bounds;
    device->width = unsigned(std::ceil(width));
    device->height = unsigned(std::ceil(height));
    device->flags |= WMF_SVG_INLINE_IMAGES;
    error = wmf_play(handle.api, 0, &bounds);
    char *out = nullptr;
    unsigned long outLength = 0;
    wmf_stream_destroy(handle.api, device->out, &out, &outLength);
    wmf_mem_close(handle.api);
    if (error != wmf_E_None || !out || outLength == 0)
        return {{}, describe(error == wmf_E_None ? wmf_E_Glitch : error)};
    return {repairLibwmfSvg(QByteArray(out, qsizetype(outLength))), {}};
}

QByteArray repairLibwmfSvg(const QByteArray &svg)
{
    QByteArray out = svg;
    out.replace("fill-opacity:0.5; ", "fill-opacity:1.0; ");
    // Each text element ends its start tag with a quote, a line break and a
    // tab before the ">" that opens the text.
    static const QByteArray kOpen = "\"\n\t>";
    static const QByteArray kClose = "</text>\n";
    QByteArray repaired;
    qsizetype done = 0;
    for (qsizetype tag = out.indexOf("<text "); tag >= 0; tag = out.indexOf("<text ", done)) {
        const qsizetype open = out.indexOf(kOpen, tag);
        const qsizetype close = open < 0 ? -1 : out.indexOf(kClose, open);
        if (close < 0)
            break;
        const qsizetype textStart = open + kOpen.size();
        repaired += QByteArrayView(out).sliced(done, textStart - done);
        repaired += escapedText(QByteArrayView(out).sliced(textStart, close - textStart));
        done = close;
    }
    repaired += QByteArrayView(out).sliced(done);
    return repaired;
}

} // namespace zmt::metafile
