#include "metafile/RecordWriter.h"

#include <algorithm>

namespace zmt::metafile {

namespace {

// A chart uses a few dozen pens and brushes (one per bar colour at most);
// keeping that many alive spares re-creating them for every bar, and the
// bound keeps the object table of a reader small.
constexpr std::size_t kCachedPerKind = 24;

} // namespace

RecordWriter::RecordWriter(QSize size) : m_size(size) {}

RecordWriter::~RecordWriter() = default;

bool RecordWriter::gradientRect(const QRect &, QRgb, QRgb, Qt::Orientation)
{
    return false;
}

void RecordWriter::usePen(const PenSpec &pen)
{
    useObject(
        Pen, [&](const CachedObject &o) { return o.pen == pen; },
        [&](quint32 handle, CachedObject &o) {
            o.pen = pen;
            writeCreatePen(handle, pen);
        });
}

void RecordWriter::useBrush(const BrushSpec &brush)
{
    useObject(
        Brush, [&](const CachedObject &o) { return o.brush == brush; },
        [&](quint32 handle, CachedObject &o) {
            o.brush = brush;
            writeCreateBrush(handle, brush);
        });
}

void RecordWriter::useFont(const FontSpec &font)
{
    useObject(
        Font, [&](const CachedObject &o) { return o.font == font; },
        [&](quint32 handle, CachedObject &o) {
            o.font = font;
            writeCreateFont(handle, font);
        });
}

template <typename Match, typename Create>
void RecordWriter::useObject(ObjectKind kind, Match matches, Create create)
{
    ++m_useCounter;
    const auto found = std::find_if(m_objects.begin(), m_objects.end(), [&](const CachedObject &o) {
        return o.kind == kind && matches(o);
    });
    if (found != m_objects.end()) {
        found->lastUse = m_useCounter;
        if (m_dc.selected[kind] != found->handle) {
            writeSelect(found->handle);
            m_dc.selected[kind] = found->handle;
        }
        return;
    }
    if (std::count_if(m_objects.begin(), m_objects.end(), [&](const CachedObject &o) {
            return o.kind == kind;
        }) >= std::ptrdiff_t(kCachedPerKind))
        evictOne(kind);
    CachedObject object{kind, {}, {}, {}, allocateHandle(), m_useCounter};
    create(object.handle, object);
    writeSelect(object.handle);
    m_dc.selected[kind] = object.handle;
    m_objects.push_back(object);
}

// WMF readers place a new object in the lowest free slot of their table,
// so handles are given out the same way for both formats.
quint32 RecordWriter::allocateHandle()
{
    const auto freeSlot = std::find(m_slotUsed.begin(), m_slotUsed.end(), false);
    const auto slot = quint32(freeSlot - m_slotUsed.begin());
    if (freeSlot == m_slotUsed.end())
        m_slotUsed.push_back(true);
    else
        *freeSlot = true;
    m_peakSlots = std::max(m_peakSlots, quint32(m_slotUsed.size()));
    return slot + firstHandle();
}

// An object still selected, now or in the saved device context that the
// clip scope's RestoreDC brings back, must outlive the scope.
bool RecordWriter::isHeld(quint32 handle) const
{
    const auto holds = [handle](const DcState &dc) {
        return std::find(dc.selected.begin(), dc.selected.end(), handle) != dc.selected.end();
    };
    return holds(m_dc) || (m_savedDc && holds(*m_savedDc));
}

void RecordWriter::evictOne(ObjectKind kind)
{
    auto oldest = m_objects.end();
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (it->kind == kind && !isHeld(it->handle) &&
            (oldest == m_objects.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    }
    if (oldest == m_objects.end())
        return;
    writeDelete(oldest->handle);
    m_slotUsed[oldest->handle - firstHandle()] = false;
    m_objects.erase(oldest);
}

void RecordWriter::useTextColour(QRgb colour)
{
    if (m_dc.textColour == colour)
        return;
    writeTextColour(colour);
    m_dc.textColour = colour;
}

void RecordWriter::useFillRule(Qt::FillRule rule)
{
    if (m_dc.fillRule == rule)
        return;
    writeFillRule(rule);
    m_dc.fillRule = rule;
}

// GDI can only narrow a clip, so each clip is a SaveDC / IntersectClipRect
// scope that the next change closes with RestoreDC; both formats and all
// their readers know these records.
void RecordWriter::setClip(const std::optional<QRect> &clip)
{
    if (m_savedDc) {
        writeRestoreDc();
        m_dc = *m_savedDc;
        m_savedDc.reset();
    }
    if (!clip)
        return;
    writeSaveDc();
    m_savedDc = m_dc;
    writeIntersectClip(*clip);
}

QByteArray RecordWriter::finish()
{
    setClip(std::nullopt);
    return writeEnd(m_peakSlots);
}

} // namespace zmt::metafile
