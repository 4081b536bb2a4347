/*
 * Splits the text at blanks and decodes each group pair by pair into one shared byte array; the
 * first bad group ends the parse and discards what was decoded before it.
 */
#include "console/HexBytes.h"

namespace zmt::console {
namespace {

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

bool appendGroup(QStringView group, QByteArray &bytes)
{
    if (group.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < group.size(); i += 2) {
        const int high = digitValue(group[i]);
        const int low = digitValue(group[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "4F" gives 4 * 16 + 15 = 79.
        bytes.append(char(high * 16 + low));
    }
    return true;
}

} // namespace

std::optional<QByteArray> parseHexBytes(QStringView text, QString *offending)
{
    QByteArray bytes;
    for (const QStringView group : text.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (!appendGroup(group, bytes)) {
            if (offending)
                *offending = group.toString();
            return std::nullopt;
        }
    }
    // Empty or all-blank text ends here with an empty array, not nullopt, so callers must tell the
    // two apart.
    return bytes;
}

} // namespace zmt::console
