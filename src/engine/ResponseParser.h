#pragma once

#include "engine/EngineContext.h"

#include <QByteArray>
#include <array>
#include <functional>

namespace zmt::engine {

// Frames module responses out of the receive ring, one state step per call.
// The state numbers are the module protocol's: 0 skips to the next "*", 1 to
// 3 take the code and "=", 4 picks the value shape by the code, and each shape
// has its own run of states.
class ResponseParser
{
public:
    explicit ResponseParser(EngineContext &context);

    // Runs one step; the caller guarantees at least one character waits.
    // Errors (a value that is not a number, a failing handler) are recovered
    // here: buffers cleared, state 0, ready for the next command.
    void step();
    void reset();

    int state() const { return m_state; }
    void setRecoveryHook(std::function<void()> hook) { m_recovered = std::move(hook); }

private:
    static constexpr int kValueCapacity = 8;
    static constexpr int kDataCapacity = 255;

    void run();
    char read() { return static_cast<char>(m_context.ring.pop() & 0xFF); }
    void append(char c);
    QByteArrayView value() const { return {m_value.data(), m_valueLength}; }
    void clearValue() { m_valueLength = 0; }
    void finish();
    void recover();
    int branchFor(int type) const;
    Response response() const;
    int decodeAndDispatch();
    void startCode();
    void takeDataLength();
    bool storeData(std::array<char, kDataCapacity> &buffer, int type);
    void dispatchPortReport();
    void dispatchDecimalRssi();

    EngineContext &m_context;
    std::function<void()> m_recovered;
    int m_state = 0;
    std::array<char, 2> m_code{};
    int m_codeLength = 0;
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
