#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace zmt::engine {

// Index of a response code in the module's code table. Only the types the
// engine itself branches on are named; every index 0 to 48 is a type.
namespace ResponseType {
constexpr int FV = 0;
constexpr int DR = 1;
constexpr int DC = 2;
constexpr int UI = 4;
constexpr int AM = 5;
constexpr int RA = 6;
constexpr int RS = 7;
constexpr int PR = 8;
constexpr int PI = 9;
constexpr int EI = 12;
constexpr int CH = 15;
constexpr int MD = 17;
constexpr int RT = 28;
constexpr int RI = 29;
constexpr int PS = 30;
constexpr int PO = 31;
constexpr int MO = 36;
constexpr int SF = 37;
constexpr int Count = 49;
constexpr int Unknown = 255;
} // namespace ResponseType

// The two code letters at a table index; empty for the unused entries.
QByteArrayView responseCode(int type);

// First table entry equal to the two letters (case-sensitive), or Unknown.
int lookupResponseType(char first, char second);

// A value text that is not what its code promises, raised while decoding.
class DecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct DecodedValue
{
    int value = 0;
    // What status panel 2 shows for the value.
    QString panelText;
};

// Turns a response's value text into its number: for the codes whose value is
// a word ("MD" with "CD", "TX", "BI" ...), the word's index in the code's row
// of the sub-value table (255 when absent); for all others, the text read as
// hexadecimal. Throws DecodeError for a text that is not hexadecimal.
DecodedValue decodeValue(QByteArrayView code, QByteArrayView text);

// Reads an unsigned decimal number of one to three digits; throws DecodeError.
int decodeDecimal(QByteArrayView digits);

} // namespace zmt::engine
