#include "engine/ResponseParser.h"

namespace zmt::engine {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

} // namespace

ResponseParser::ResponseParser(EngineContext &context) : m_context(context) {}

void ResponseParser::reset()
{
    m_state = 0;
    m_codeLength = 0;
    clearValue();
    m_dataIndex = 0;
}

void ResponseParser::step()
{
    try {
        run();
    } catch (...) {
        recover();
    }
}

void ResponseParser::append(char c)
{
    // The longest value the states collect is six characters; the guard only
    // keeps a malformed stream from writing past the buffer.
    if (m_valueLength < kValueCapacity)
        m_value[static_cast<size_t>(m_valueLength++)] = c;
}

void ResponseParser::finish()
{
    m_context.state.AwaitingResponse = false;
    m_context.state.ReadyToSend = true;
    m_state = 0;
}

void ResponseParser::recover()
{
    m_context.port->clearBuffers();
    m_context.ClearRingBuf();
    m_state = 0;
    m_context.state.AwaitingResponse = false;
    m_context.state.ReadyToSend = true;
    if (m_recovered)
        m_recovered();
}

int ResponseParser::branchFor(int type) const
{
    switch (type) {
    case ResponseType::FV:
        return 100;
    case ResponseType::DR:
        return 12;
    case ResponseType::DC:
        return 20;
    case ResponseType::UI:
        return 40;
    case ResponseType::AM:
        return 50;
    case ResponseType::RA:
    case ResponseType::RS:
        return 60;
    case ResponseType::PR:
        return 70;
    case ResponseType::PI:
        return 80;
    default:
        return type >= 10 && type < ResponseType::Count ? 90 : 0;
    }
}

Response ResponseParser::response() const
{
    Response r;
    r.type = m_responseType;
    r.code = m_code;
    r.text = QByteArray(m_value.data(), m_valueLength);
    return r;
}

int ResponseParser::decodeAndDispatch()
{
    const DecodedValue decoded = decodeValue({m_code.data(), 2}, value());
    m_context.status->setPanel(2, decoded.panelText);
    Response r = response();
    r.value = decoded.value;
    m_context.dispatch.dispatch(r);
    return decoded.value;
}

void ResponseParser::startCode()
{
    m_responseType = lookupResponseType(m_code[0], m_code[1]);
    m_context.status->setPanel(1, QStringLiteral("Response > ") + QLatin1String(m_code.data(), 2));
    if (m_responseType == ResponseType::RS && m_context.state.airMonitorActive)
        m_responseType = ResponseType::AM;
    m_state = branchFor(m_responseType);
}

void ResponseParser::takeDataLength()
{
    m_dataLength = decodeValue({m_code.data(), 2}, value()).value;
    m_lengthText = QByteArray(m_value.data(), m_valueLength);
    m_dataIndex = 0;
    clearValue();
}

bool ResponseParser::storeData(std::array<char, kDataCapacity> &buffer, int type)
{
    buffer[static_cast<size_t>(m_dataIndex++)] = read();
    if (m_dataIndex < m_dataLength)
        return false;
    m_dataIndex = 0;
    Response r;
    r.type = type;
    r.code = m_code;
    r.value = m_dataLength;
    r.text = m_lengthText;
    r.data = QByteArray(buffer.data(), m_dataLength);
    m_context.dispatch.dispatch(r);
    return true;
}

void ResponseParser::dispatchPortReport()
{
    Response r = response();
    r.fields = m_fields;
    m_context.dispatch.dispatch(r);
}

void ResponseParser::dispatchDecimalRssi()
{
    const QByteArray digits(m_value.data(), m_valueLength);
    Response r = response();
    r.value = decodeDecimal(digits);
    m_context.dispatch.dispatch(r);
    m_context.monitor->writeRssi(
        QStringLiteral("CH") + QString::number(m_context.state.RssiChannel) +
        QStringLiteral("  -") + QString::fromLatin1(digits) + QStringLiteral("dBm\r\n"));
}

void ResponseParser::run()
{
    char c = 0;
    switch (m_state) {
    case 0:
        m_dataIndex = 0;
        m_codeLength = 0;
        clearValue();
        m_state = read() == '*' ? 1 : 0;
        break;
    case 1:
    case 2:
        m_code[static_cast<size_t>(m_codeLength++)] = read();
        m_state = m_state + 1;
        break;
    case 3:
        c = read();
        if (c == '=') {
            m_state = 4;
        } else if (c == 'S') {
            // The module announces a restart; give it time, then ask its mode.
            m_context.WaitTime(2000);
            m_context.state.ReadyToSend = true;
            m_context.CommandOut(1, {QByteArrayLiteral("@MO")});
            m_state = 0;
        }
        break;
    case 4:
        startCode();
        break;

    // "DR": two length digits, then that many data bytes.
    case 12:
        clearValue();
        append(read());
        m_state = 13;
        break;
    case 13:
        append(read());
        takeDataLength();
        m_state = 14;
        break;
    case 14:
        if (m_dataLength > 0) {
            if (storeData(m_data1, ResponseType::DR))
                finish();
        } else {
            m_context.state.AwaitingResponse = false;
            m_state = 0;
            if (m_context.state.consoleSubTab == ConsoleSubTab::None)
                m_context.state.ReadyToSend = true;
        }
        break;

    // "DC": two characters skipped, two length digits, then the data bytes.
    case 20:
    case 21:
        read();
        m_state = m_state + 1;
        break;
    case 22:
        clearValue();
        append(read());
        m_state = 23;
        break;
    case 23:
        append(read());
        m_state = 24;
        break;
    case 24:
        takeDataLength();
        m_state = 25;
        break;
    case 25:
        if (m_dataLength == 0) {
            m_context.state.AwaitingResponse = false;
            m_state = 0;
            break;
        }
        if (storeData(m_data2, ResponseType::DC)) {
            m_context.state.AwaitingResponse = false;
            m_context.state.ReadyToSend = true;
            m_state = 26;
        }
        break;
    case 26:
        m_state = 0;
        break;

    // Four-digit values ("UI").
    case 40:
    case 41:
    case 42:
    case 43:
        append(read());
        m_state = m_state + 1;
        break;
    case 44:
        decodeAndDispatch();
        clearValue();
        finish();
        break;

    // Two-digit level, the value being the level + 256.
    case 50:
    case 51:
        append(read());
        m_state = m_state + 1;
        break;
    case 52: {
        const int level = decodeAndDispatch() - 256;
        m_context.monitor->writeRssi(QStringLiteral("CH") +
                                     QString::number(m_context.state.RssiChannel) +
                                     QString::number(level) + QStringLiteral("dBm\r\n"));
        clearValue();
        finish();
        break;
    }

    // Decimal level: "-", two or three digits, "dBm", CR LF.
    case 60:
        clearValue();
        m_state = 61;
        break;
    case 61:
        m_state = read() == '-' ? 62 : 0;
        break;
    case 62:
    case 63:
        c = read();
        if (c == 'd') {
            m_state = 0;
        } else {
            append(c);
            m_state = m_state + 1;
        }
        break;
    case 64:
        c = read();
        if (c == 'd') {
            m_state = 66;
        } else {
            append(c);
            m_state = 65;
        }
        break;
    case 65:
        m_state = read() == 'd' ? 66 : 0;
        break;
    case 66:
        m_state = read() == 'B' ? 67 : 0;
        break;
    case 67:
        m_state = read() == 'm' ? 68 : 0;
        break;
    case 68:
        m_state = read() == kCR ? 69 : 0;
        break;
    case 69:
        if (read() == kLF)
            dispatchDecimalRssi();
        clearValue();
        finish();
        break;

    // Port report: kind, station ID and data byte, two characters each.
    case 70:
        for (QByteArray &field : m_fields)
            field.clear();
        m_state = 71;
        break;
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
        m_fields[static_cast<size_t>((m_state - 71) / 2)].append(read());
        m_state = m_state + 1;
        break;
    case 77:
        dispatchPortReport();
        finish();
        break;

    // Own ID: six hexadecimal digits; an "R" first is the receive-wait answer.
    case 80:
        c = read();
        append(c);
        m_state = c == 'R' ? 89 : 81;
        break;
    case 81:
    case 82:
    case 83:
    case 84:
        append(read());
        m_state = m_state + 1;
        break;
    case 85:
        append(read());
        decodeAndDispatch();
        m_state = 89;
        break;
    case 89:
        clearValue();
        finish();
        break;

    // Two-character values of every other code.
    case 90:
    case 91:
        append(read());
        m_state = m_state + 1;
        break;
    case 92:
        decodeAndDispatch();
        clearValue();
        finish();
        break;

    // Version: one character.
    case 100: {
        const char version = read();
        Response r = response();
        r.value = static_cast<quint8>(version);
        r.text = QByteArray(1, version);
        m_context.dispatch.dispatch(r);
        finish();
        break;
    }

    default:
        m_state = 0;
        break;
    }
}

} // namespace zmt::engine
