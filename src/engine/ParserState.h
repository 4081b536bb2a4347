#pragma once

namespace zmt::engine {

// The response parser's states, numbered as the module protocol numbers
// them. Each value shape owns one decade of numbers (the counted data frame
// "DR" the 10s, "DC" the 20s and so on); a shape's states run upwards.
enum class ParserState : int {
    // "*", two code letters and "=".
    Idle = 0,
    CodeFirst = 1,
    CodeSecond = 2,
    Equals = 3,
    Branch = 4,
    // "DR": two length digits, then that many data bytes.
    DrLengthFirst = 12,
    DrLengthSecond = 13,
    DrData = 14,
    // "DC": two characters skipped, two length digits, then the data bytes.
    DcSkipFirst = 20,
    DcSkipSecond = 21,
    DcLengthFirst = 22,
    DcLengthSecond = 23,
    DcTakeLength = 24,
    DcData = 25,
    DcDone = 26,
    // Four-digit value ("UI").
    FourDigitFirst = 40,
    FourDigitSecond = 41,
    FourDigitThird = 42,
    FourDigitFourth = 43,
    FourDigitDone = 44,
    // Two-digit level, the value being the level + 256 ("AM").
    LevelFirst = 50,
    LevelSecond = 51,
    LevelDone = 52,
    // Decimal level: "-", two or three digits, "dBm", CR LF ("RA", "RS");
    // from DecimalD on, each state is named for the character it expects.
    DecimalStart = 60,
    DecimalMinus = 61,
    DecimalFirst = 62,
    DecimalSecond = 63,
    DecimalThird = 64,
    DecimalD = 65,
    DecimalB = 66,
    DecimalM = 67,
    DecimalCR = 68,
    DecimalLF = 69,
    // Port report: kind, station ID and data byte, two characters each.
    PortStart = 70,
    PortKindFirst = 71,
    PortKindSecond = 72,
    PortStationFirst = 73,
    PortStationSecond = 74,
    PortDataFirst = 75,
    PortDataSecond = 76,
    PortDone = 77,
    // Own ID: six hexadecimal digits; an "R" first is the receive-wait answer.
    OwnIdFirst = 80,
    OwnIdSecond = 81,
    OwnIdThird = 82,
    OwnIdFourth = 83,
    OwnIdFifth = 84,
    OwnIdSixth = 85,
    OwnIdDone = 89,
    // Two-character value of every other code.
    ValueFirst = 90,
    ValueSecond = 91,
    ValueDone = 92,
    // Version: one character.
    Version = 100,
};

} // namespace zmt::engine
