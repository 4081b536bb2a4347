#pragma once

#include "engine/EngineContext.h"
#include "engine/ParserState.h"

#include <QByteArray>
#include <array>
#include <functional>

namespace zmt::engine {

// Frames module responses out of the receive ring, one state step per call:
// Idle skips to the next "*", the code states take the code and "=", Branch
// picks the value shape by the code, and each shape has its own run of
// states and its own step function.
class ResponseParser
{
public:
    explicit ResponseParser(EngineContext &context);

    // Runs one step; the caller guarantees at least one character waits,
    // unless holdsWholeValue(). Errors (a value that is not a number, a
    // failing handler) are recovered here: buffers cleared, state 0, ready
    // for the next command.
    void step();
    // A value of fixed length has all its characters: the next step decodes
    // and dispatches it, and ends the response, without reading.
    bool holdsWholeValue() const;
    void reset();

    // The protocol's state number.
    int state() const { return static_cast<int>(m_state); }
    void setRecoveryHook(std::function<void()> hook) { m_recovered = std::move(hook); }

private:
    static constexpr int kRestartWaitMs = 2000;
    static constexpr int kValueCapacity = 8;
    static constexpr int kDataCapacity = 255;

    void run();
    void stepCode();
    void stepDataFrameDr();
    void stepDataFrameDc();
    void stepFourDigitValue();
    void stepTwoDigitLevel();
    void stepDecimalLevel();
    void stepPortReport();
    void stepOwnId();
    void stepTwoDigitValue();
    void stepVersion();

    char read() { return static_cast<char>(m_context.ring.pop() & 0xFF); }
    void append(char c);
    void collect();
    void collectThenDispatch(ParserState last);
    void advance() { m_state = static_cast<ParserState>(static_cast<int>(m_state) + 1); }
    QByteArrayView value() const { return {m_value.data(), m_valueLength}; }
    void clearValue() { m_valueLength = 0; }
    void finish();
    void recover();
    void restartAnnounced();
    void startCode();
    Response response() const;
    void decodeAndDispatch();
    void takeDataLength();
    bool storeData(std::array<char, kDataCapacity> &buffer, int type);
    void dispatchPortReport();
    void dispatchDecimalLevel();

    EngineContext &m_context;
    std::function<void()> m_recovered;
    ParserState m_state = ParserState::Idle;
    std::array<char, 2> m_code{};
    std::array<char, kValueCapacity> m_value{};
    int m_valueLength = 0;
    std::array<QByteArray, 3> m_fields;
    int m_responseType = 0;
    int m_dataLength = 0;
    int m_dataIndex = 0;
    QByteArray m_lengthText;
    std::array<char, kDataCapacity> m_data1{};
    std::array<char, kDataCapacity> m_data2{};
};

} // namespace zmt::engine
