/*
 * Plays the records of an EMF or WMF file in file order and notes the state each drawing is made
 * in. playEmf and playWmf only decode fields; a Table made for each call keeps the object slots,
 * the current device context and the stack of saved ones, and writes drawings and faults into the
 * Playback returned. A fault is noted and playback goes on, so one run can report several.
 * finish() has to come after the last record, as only then does an unmatched SaveDC show.
 */
#include "Playback.h"

#include <QMap>

using records::field;

namespace playback {

namespace {

quint32 rgbOf(const QByteArray &file, qsizetype at)
{
    // Colours lie in the file as red, green, blue, while QRgb wants alpha on top and blue lowest.
    // The quint8 casts keep bytes above 127 from being sign-extended into the other channels.
    return 0xFF000000u | (quint32(quint8(file[at])) << 16) | (quint32(quint8(file[at + 1])) << 8) |
           quint8(file[at + 2]);
}

// Holds a reference to the Playback it reports to, which must outlive it.
class Table
{
public:
    explicit Table(Playback &out) : m_out(out) {}

    void create(quint32 slot, const Object &object)
    {
        // The new object still replaces the old one, so later records play against what was
        // created last.
        if (m_objects.contains(slot))
            fault(QStringLiteral("object created over live slot %1").arg(slot));
        m_objects[slot] = object;
        m_out.slotsUsed = std::max(m_out.slotsUsed, slot + 1);
    }
    // With slots 0, 1 and 3 live this gives 2, so a deleted slot is reused before the table grows.
    quint32 lowestFree() const
    {
        quint32 slot = 0;
        while (m_objects.contains(slot))
            ++slot;
        return slot;
    }
    void select(quint32 slot)
    {
        if (!m_objects.contains(slot)) {
            fault(QStringLiteral("select of dead slot %1").arg(slot));
            return;
        }
        // The object's kind picks which of the three selections changes; the other two stay as
        // they are.
        const Object &o = m_objects[slot];
        (o.kind == Object::Pen     ? m_dc.pen
         : o.kind == Object::Brush ? m_dc.brush
                                   : m_dc.font) = slot;
    }
    void remove(quint32 slot)
    {
        // Saved contexts count too: if slot 2 was the pen at SaveDC, deleting it is a fault even
        // after another pen is selected, since RestoreDC would bring it back.
        const auto holds = [slot](const Dc &dc) {
            return dc.pen == slot || dc.brush == slot || dc.font == slot;
        };
        if (holds(m_dc) || std::any_of(m_saved.begin(), m_saved.end(), holds))
            fault(QStringLiteral("delete of slot %1 while a device context holds it").arg(slot));
        // remove() returns how many entries went, so zero means the slot was not live. A slot that
        // is still held is removed all the same after its fault.
        if (!m_objects.remove(slot))
            fault(QStringLiteral("delete of dead slot %1").arg(slot));
    }
    void save() { m_saved.append(m_dc); }
    void restore()
    {
        if (m_saved.isEmpty()) {
            fault(QStringLiteral("RestoreDC without SaveDC"));
            return;
        }
        // Brings back selections, text state and clip together, which is how a narrowed clip gets
        // wide again.
        m_dc = m_saved.takeLast();
    }
    void textColour(quint32 colour) { m_dc.textColour = colour; }
    void textAlign(quint32 align) { m_dc.textAlign = align; }
    // Clips only narrow: the first one is taken as it is, later ones are intersected. An empty
    // rectangle means nothing shows, while no value means no clip at all.
    void intersectClip(const QRect &rect) { m_dc.clip = m_dc.clip ? (*m_dc.clip & rect) : rect; }
    void draw(const records::Record &record)
    {
        // Copies the object out of its slot, so that deleting or reusing the slot later does not
        // alter drawings already noted. Nothing selected, or a selection deleted since, gives no
        // object.
        const auto object = [this](std::optional<quint32> slot) -> std::optional<Object> {
            if (!slot || !m_objects.contains(*slot))
                return std::nullopt;
            return m_objects[*slot];
        };
        m_out.drawings.append({record, object(m_dc.pen), object(m_dc.brush), object(m_dc.font),
                               m_dc.textColour, m_dc.textAlign, m_dc.clip});
    }
    void finish()
    {
        if (!m_saved.isEmpty())
            fault(QStringLiteral("SaveDC left open at the end"));
    }
    void fault(const QString &what) { m_out.faults.append(what); }

private:
    // Selections are slot numbers rather than objects, which lets remove() find out who holds a
    // slot. Copied whole by save().
    struct Dc
    {
        std::optional<quint32> pen, brush, font;
        std::optional<quint32> textColour;
        quint32 textAlign = 0;
        std::optional<QRect> clip;
    };
    Playback &m_out;
    QMap<quint32, Object> m_objects;
    Dc m_dc;
    QList<Dc> m_saved;
};

QString utf16At(const QByteArray &file, qsizetype at, int maxUnits)
{
    QString s;
    for (int i = 0; i < maxUnits; ++i) {
        // Past the end of the file field() yields 0, which ends the string just as a terminator
        // does. A name that fills all the units needs no terminator.
        const auto unit = field<quint16>(file, at + 2 * i);
        if (unit == 0)
            break;
        s.append(QChar(unit));
    }
    return s;
}

} // namespace

QList<Drawing> Playback::drawingsOf(quint32 type) const
{
    QList<Drawing> out;
    for (const Drawing &d : drawings) {
        if (d.record.type == type)
            out.append(d);
    }
    return out;
}

QRect emfBox(const QByteArray &file, qsizetype offset)
{
    // Left, top, right and bottom follow the type and size. Right and bottom are stored one past
    // the box, whereas QRect's corner points are inclusive: 10, 20, 50, 60 becomes (10,20) to
    // (49,59), 40 by 40 pixels.
    return QRect(
        QPoint(field<qint32>(file, offset + 8), field<qint32>(file, offset + 12)),
        QPoint(field<qint32>(file, offset + 16) - 1, field<qint32>(file, offset + 20) - 1));
}

QRect wmfBox(const QByteArray &file, qsizetype offset)
{
    // Stored bottom, right, top, left.
    return QRect(QPoint(field<qint16>(file, offset + 12), field<qint16>(file, offset + 10)),
                 QPoint(field<qint16>(file, offset + 8) - 1, field<qint16>(file, offset + 6) - 1));
}

Playback playEmf(const QByteArray &file)
{
    using namespace records;
    Playback out;
    out.records = emfRecords(file);
    Table table(out);
    for (const Record &r : out.records) {
        const qsizetype at = r.offset;
        switch (r.type) {
        case EmfCreatePen:
            // EMF creation records name their own slot, at byte 8.
            table.create(field<quint32>(file, at + 8),
                         Object::pen(field<quint32>(file, at + 12), rgbOf(file, at + 24),
                                     field<qint32>(file, at + 16)));
            break;
        case EmfExtCreatePen:
            // Four 32-bit bitmap fields sit between the slot and the pen, so style, width and
            // colour start at 28 instead of 12.
            table.create(field<quint32>(file, at + 8),
                         Object::pen(field<quint32>(file, at + 28), rgbOf(file, at + 40),
                                     field<qint32>(file, at + 32)));
            break;
        case EmfCreateBrushIndirect:
            table.create(field<quint32>(file, at + 8),
                         Object::brush(field<quint32>(file, at + 12), rgbOf(file, at + 16)));
            break;
        case EmfExtCreateFontIndirectW: {
            Object font;
            font.kind = Object::Font;
            font.height = field<qint32>(file, at + 12);
            font.escapement = field<qint32>(file, at + 20);
            font.weight = field<qint32>(file, at + 28);
            // The face has room for 32 UTF-16 units.
            font.face = utf16At(file, at + 40, 32);
            table.create(field<quint32>(file, at + 8), font);
            break;
        }
        case EmfSelectObject:
            table.select(field<quint32>(file, at + 8));
            break;
        case EmfDeleteObject:
            table.remove(field<quint32>(file, at + 8));
            break;
        case EmfSaveDc:
            table.save();
            break;
        case EmfRestoreDc:
            table.restore();
            break;
        case EmfSetTextColor:
            table.textColour(rgbOf(file, at + 8));
            break;
        case EmfSetTextAlign:
            table.textAlign(field<quint32>(file, at + 8));
            break;
        case EmfIntersectClipRect:
            table.intersectClip(emfBox(file, at));
            break;
        case EmfPolygon:
        case EmfPolyline:
        case EmfPolyPolygon:
        case EmfEllipse:
        case EmfRectangle:
        case EmfExtTextOutW:
        case EmfStretchDiBits:
        case EmfGradientFill:
            table.draw(r);
            break;
        // Other types change nothing here but stay in out.records.
        default:
            break;
        }
    }
    table.finish();
    return out;
}

Playback playWmf(const QByteArray &file)
{
    using namespace records;
    Playback out;
    out.records = wmfRecords(file);
    Table table(out);
    for (const Record &r : out.records) {
        const qsizetype at = r.offset;
        switch (r.type) {
        case WmfCreatePenIndirect:
            // WMF creation records carry no slot number. The slot follows from the order of
            // creations and deletions, so a creation left out here would shift the numbers that
            // later selects and deletes refer to.
            table.create(table.lowestFree(),
                         Object::pen(field<quint16>(file, at + 6), rgbOf(file, at + 12),
                                     field<qint16>(file, at + 8)));
            break;
        case WmfCreateBrushIndirect:
            table.create(table.lowestFree(),
                         Object::brush(field<quint16>(file, at + 6), rgbOf(file, at + 8)));
            break;
        case WmfCreateFontIndirect: {
            Object font;
            font.kind = Object::Font;
            font.height = field<qint16>(file, at + 6);
            font.escapement = field<qint16>(file, at + 10);
            font.weight = field<qint16>(file, at + 14);
            // The face is a field of up to 32 single-byte characters; what follows the first zero
            // byte is not part of it.
            font.face = QString::fromLatin1(file.mid(at + 24, 32).split('\0').first());
            table.create(table.lowestFree(), font);
            break;
        }
        case WmfSelectObject:
            table.select(field<quint16>(file, at + 6));
            break;
        case WmfDeleteObject:
            table.remove(field<quint16>(file, at + 6));
            break;
        case WmfSaveDc:
            table.save();
            break;
        case WmfRestoreDc:
            table.restore();
            break;
        case WmfSetTextColor:
            table.textColour(rgbOf(file, at + 6));
            break;
        case WmfSetTextAlign:
            table.textAlign(field<quint16>(file, at + 6));
            break;
        case WmfIntersectClipRect:
            table.intersectClip(wmfBox(file, at));
            break;
        case WmfPolygon:
        case WmfPolyline:
        case WmfPolyPolygon:
        case WmfEllipse:
        case WmfRectangle:
        case WmfExtTextOut:
        case WmfStretchDib:
            table.draw(r);
            break;
        default:
            break;
        }
    }
    table.finish();
    return out;
}

} // namespace playback
