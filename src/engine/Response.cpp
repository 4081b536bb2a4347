#include "engine/Response.h"

#include "engine/ResponseCodes.h"

namespace zmt::engine {

QString describe(const Response &r)
{
    QString line = QString::number(r.type) + QLatin1Char(' ') + QLatin1String(r.code.data(), 2) +
                   QLatin1Char(' ');
    if (r.type == ResponseType::PR) {
        line += QString::fromLatin1(r.fields[0]) + QLatin1Char(' ') +
                QString::fromLatin1(r.fields[1]) + QLatin1Char(' ') +
                QString::fromLatin1(r.fields[2]);
    } else if (r.type == ResponseType::PI) {
        line += QString::fromLatin1(r.text);
    } else {
        line += QString::number(r.value);
    }
    return line;
}

} // namespace zmt::engine
