#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace zmt::engine {

// One decoded module response as the dispatch hands it to a handler.
struct Response
{
    int type = 0;
    std::array<char, 2> code{};
    // The decoded number: a hexadecimal value, a sub-value index, the dBm of
    // the decimal RSSI form without its sign, or the length of a data frame.
    int value = 0;
    // The value characters as received (the own ID's six digits, the RSSI
    // digits, the two length digits of a data frame).
    QByteArray text;
    // The port report's kind, station ID and data byte, as received.
    std::array<QByteArray, 3> fields;
    // The bytes of a counted data frame.
    QByteArray data;
};

// One line naming the response: its type, its code and its value ("15 CH 27"),
// the port report's three fields as received ("8 PR 02 01 5A"), or the own
// ID's six digits ("9 PI 00A1B2"). Control characters in the received text
// are escaped ("8 PR 02 \r\n *C"), so the line is always one line.
QString describe(const Response &response);

} // namespace zmt::engine
