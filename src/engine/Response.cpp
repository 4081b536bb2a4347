#include "engine/Response.h"

#include "engine/ResponseCodes.h"

namespace zmt::engine {
namespace {

// The characters as received, but a line stays one line: control and
// non-ASCII bytes are written as escapes (\r, \n, \t, \xNN), and so is the
// backslash, so that an escape cannot be mistaken for received text.
QString printable(const QByteArray &chars)
{
    QString text;
    for (const char c : chars) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            text += QLatin1String("\\\\");
        else if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (c == '\t')
            text += QLatin1String("\\t");
        else if (byte < 0x20 || byte > 0x7E)
            text += QLatin1String("\\x") +
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace

QString describe(const Response &r)
{
    QString line = QString::number(r.type) + QLatin1Char(' ') + QLatin1String(r.code.data(), 2) +
                   QLatin1Char(' ');
    if (r.type == ResponseType::PR) {
        line += printable(r.fields[0]) + QLatin1Char(' ') + printable(r.fields[1]) +
                QLatin1Char(' ') + printable(r.fields[2]);
    } else if (r.type == ResponseType::PI) {
        line += printable(r.text);
    } else {
        line += QString::number(r.value);
    }
    return line;
}

} // namespace zmt::engine
