/*
 * Translates between the module's two-letter response codes, their table indices and the numbers
 * their value texts stand for. A position in kCodeTable is the response type itself, and a
 * position in a sub-value row is the number handed on, so the order of both tables matters to the
 * callers. Malformed hexadecimal or decimal text raises DecodeError, which ResponseParser::step()
 * turns into a recovery; an unlisted word does not.
 */
#include "engine/ResponseCodes.h"

#include <array>

namespace zmt::engine {
namespace {

// Positions must match the constants in ResponseType. "FV" stands at 0 and at 39, and the forward
// search in lookupResponseType() gives 0.
constexpr std::array<const char *, ResponseType::Count> kCodeTable = {
    "FV", "DR", "DC", "",   "UI", "AM", "RA", "RS", "PR", "PI", //  0 ..  9
    "",   "GI", "EI", "DI", "DT", "CH", "CS", "MD", "",   "",   // 10 .. 19
    "",   "",   "CT", "RM", "",   "ER", "SG", "IR", "RT", "RI", // 20 .. 29
    "PS", "PO", "PT", "PM", "PF", "PD", "MO", "SF", "SI", "FV", // 30 .. 39
    "",   "BP", "EC", "",   "",   "",   "",   "",   "",         // 40 .. 48
};

struct SubValueRow
{
    std::array<const char *, 2> codes;
    // A word's position is its value: "TX" in the "MD" row gives 1. A row of nulls makes every
    // text of its codes Unknown.
    std::array<const char *, 3> entries;
};

constexpr std::array<SubValueRow, 11> kSubValues = {{
    {{"VR", "SN"}, {nullptr, nullptr, nullptr}},
    {{"MD", nullptr}, {"CD", "TX", "BI"}},
    {{"PB", nullptr}, {"NO", "EV", "OD"}},
    {{"CT", nullptr}, {"ON", "OF", nullptr}},
    {{"RM", nullptr}, {"CD", "TX", nullptr}},
    {{"CS", nullptr}, {"EN", "DI", nullptr}},
    {{"RT", nullptr}, {"NA", nullptr, nullptr}},
    {{"RI", nullptr}, {"ON", "OF", nullptr}},
    {{"SI", nullptr}, {"ON", "OF", nullptr}},
    {{"RR", nullptr}, {"ON", "OF", nullptr}},
    {{"EC", nullptr}, {"ON", "OF", nullptr}},
}};

const SubValueRow *subValueRow(QByteArrayView code)
{
    for (const SubValueRow &row : kSubValues) {
        for (const char *c : row.codes) {
            if (c && code == QByteArrayView(c))
                return &row;
        }
    }
    return nullptr;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Up to eight hexadecimal digits into 32 bits, as the module's values are
// read: "FFFFFFFF" wraps to -1.
int decodeHex(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 8)
        throw DecodeError("not a hexadecimal value");
    // Unsigned, so that shifting in eight digits cannot overflow a signed type; "1B" gives 1 << 4
    // | 11 = 27.
    quint32 value = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            throw DecodeError("not a hexadecimal value");
        value = value << 4 | static_cast<quint32>(digit);
    }
    return static_cast<int>(value);
}

} // namespace

QByteArrayView responseCode(int type)
{
    // Unknown (255) lies outside the table and so gives an empty view.
    if (type < 0 || type >= ResponseType::Count)
        return {};
    return QByteArrayView(kCodeTable[static_cast<size_t>(type)]);
}

int lookupResponseType(char first, char second)
{
    for (size_t i = 0; i < kCodeTable.size(); ++i) {
        const char *code = kCodeTable[i];
        // A received NUL would equal the terminator of an unused entry; the second test stops
        // there, before code[1] reads past its end.
        if (code[0] == first && code[0] != '\0' && code[1] == second)
            return static_cast<int>(i);
    }
    return ResponseType::Unknown;
}

DecodedValue decodeValue(QByteArrayView code, QByteArrayView text)
{
    const QString shown = QString::fromLatin1(text.data(), text.size());
    if (const SubValueRow *row = subValueRow(code)) {
        // A word missing from its row leaves 255 and throws nothing, so the parser still
        // dispatches it.
        int index = ResponseType::Unknown;
        for (size_t i = 0; i < row->entries.size(); ++i) {
            if (row->entries[i] && text == QByteArrayView(row->entries[i])) {
                index = static_cast<int>(i);
                break;
            }
        }
        return {index, QStringLiteral("Value > ") + shown};
    }
    const int value = decodeHex(text);
    return {value, QStringLiteral("Value > $") + shown + QStringLiteral("h ( ") +
                       QString::number(value) + QStringLiteral(" )")};
}

int decodeDecimal(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 3)
        throw DecodeError("not a decimal value");
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            throw DecodeError("not a decimal value");
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace zmt::engine
