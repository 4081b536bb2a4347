/*
 * Decodes the module's answers as a state machine that the idle pump steps once per pass, reading
 * at most one character each time. "*", two code letters and "=" lead to startCode(), which looks
 * the code up and picks the value's shape; that shape's states gather the characters, and the
 * finished Response goes to the dispatch. The dispatch is called inside step(), before ReadyToSend
 * is set again, so the next queued command waits for it. An exception that reaches step() ends in
 * recover().
 */
#include "engine/ResponseParser.h"

namespace zmt::engine {
namespace {

using S = ParserState;

constexpr char kCR = '\r';
constexpr char kLF = '\n';

S branchFor(int type)
{
    switch (type) {
    case ResponseType::FV:
        return S::Version;
    case ResponseType::DR:
        return S::DrLengthFirst;
    case ResponseType::DC:
        return S::DcSkipFirst;
    case ResponseType::UI:
        return S::FourDigitFirst;
    case ResponseType::AM:
        return S::LevelFirst;
    case ResponseType::RA:
    case ResponseType::RS:
        return S::DecimalStart;
    case ResponseType::PR:
        return S::PortStart;
    case ResponseType::PI:
        return S::OwnIdFirst;
    default:
        // Types 10 to 48 take the two-character shape. Unknown (255) goes to Idle, which drops the
        // rest of the answer up to the next "*".
        return type >= 10 && type < ResponseType::Count ? S::ValueFirst : S::Idle;
    }
}

} // namespace

ResponseParser::ResponseParser(EngineContext &context) : m_context(context) {}

void ResponseParser::reset()
{
    m_state = S::Idle;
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

// True in the states whose next step reads nothing, so the pump may step them with an empty ring.
// A state that calls read() must not be listed here.
bool ResponseParser::holdsWholeValue() const
{
    switch (m_state) {
    case S::FourDigitDone:
    case S::LevelDone:
    case S::PortDone:
    case S::OwnIdDone:
    case S::ValueDone:
        return true;
    default:
        return false;
    }
}

void ResponseParser::run()
{
    // The shape is the decade of the state number.
    switch (static_cast<int>(m_state) / 10) {
    case 0:
        stepCode();
        break;
    case 1:
        stepDataFrameDr();
        break;
    case 2:
        stepDataFrameDc();
        break;
    case 4:
        stepFourDigitValue();
        break;
    case 5:
        stepTwoDigitLevel();
        break;
    case 6:
        stepDecimalLevel();
        break;
    case 7:
        stepPortReport();
        break;
    case 8:
        stepOwnId();
        break;
    case 9:
        stepTwoDigitValue();
        break;
    case 10:
        stepVersion();
        break;
    default:
        m_state = S::Idle;
        break;
    }
}

void ResponseParser::stepCode()
{
    switch (m_state) {
    case S::Idle:
        // Both are cleared before every "*", so a value broken off earlier leaves nothing behind;
        // the shapes that do not clear for themselves rely on it.
        m_dataIndex = 0;
        clearValue();
        m_state = read() == '*' ? S::CodeFirst : S::Idle;
        break;
    case S::CodeFirst:
        m_code[0] = read();
        m_state = S::CodeSecond;
        break;
    case S::CodeSecond:
        m_code[1] = read();
        m_state = S::Equals;
        break;
    case S::Equals: {
        const char c = read();
        if (c == '=')
            m_state = S::Branch;
        else if (c == 'S')
            restartAnnounced();
        break;
    }
    // Reads nothing: the pump steps this state only while a character waits, and startCode() may
    // peek at that one.
    case S::Branch:
        startCode();
        break;
    default:
        m_state = S::Idle;
        break;
    }
}

void ResponseParser::stepDataFrameDr()
{
    switch (m_state) {
    case S::DrLengthFirst:
        clearValue();
        collect();
        break;
    case S::DrLengthSecond:
        append(read());
        takeDataLength();
        m_state = S::DrData;
        break;
    case S::DrData:
        // An empty frame has no byte to store, and storeData() would take one from whatever
        // follows it.
        if (m_dataLength > 0) {
            if (storeData(m_data1, ResponseType::DR))
                finish();
            break;
        }
        m_context.state.AwaitingResponse = false;
        m_state = S::Idle;
        if (m_context.state.consoleSubTab == ConsoleSubTab::None)
            m_context.state.ReadyToSend = true;
        break;
    default:
        m_state = S::Idle;
        break;
    }
}

void ResponseParser::stepDataFrameDc()
{
    switch (m_state) {
    case S::DcSkipFirst:
    case S::DcSkipSecond:
        read();
        advance();
        break;
    case S::DcLengthFirst:
        clearValue();
        collect();
        break;
    case S::DcLengthSecond:
        collect();
        break;
    case S::DcTakeLength:
        takeDataLength();
        m_state = S::DcData;
        break;
    case S::DcData:
        if (m_dataLength == 0) {
            m_context.state.AwaitingResponse = false;
            m_state = S::Idle;
        } else if (storeData(m_data2, ResponseType::DC)) {
            m_context.state.AwaitingResponse = false;
            m_context.state.ReadyToSend = true;
            m_state = S::DcDone;
        }
        break;
    default:
        m_state = S::Idle;
        break;
    }
}

void ResponseParser::stepFourDigitValue()
{
    collectThenDispatch(S::FourDigitDone);
}

void ResponseParser::stepTwoDigitLevel()
{
    collectThenDispatch(S::LevelDone);
}

// Two or three digits between "-" and "dBm"; one digit or four break off.
void ResponseParser::stepDecimalLevel()
{
    switch (m_state) {
    // Reads nothing. In "-64dBm" the states take '-', '6' and '4', then DecimalThird sees the 'd'
    // and goes straight to DecimalB; in "-105dBm" it stores the '5' and DecimalD takes the 'd'.
    // The dispatched value is 64 or 105, without the sign.
    case S::DecimalStart:
        clearValue();
        m_state = S::DecimalMinus;
        break;
    case S::DecimalMinus:
        m_state = read() == '-' ? S::DecimalFirst : S::Idle;
        break;
    case S::DecimalFirst:
    case S::DecimalSecond: {
        const char c = read();
        if (c == 'd') {
            m_state = S::Idle;
        } else {
            // Digits are not checked here; decodeDecimal() throws on anything else once the line
            // end is in.
            append(c);
            advance();
        }
        break;
    }
    case S::DecimalThird: {
        const char c = read();
        if (c == 'd') {
            m_state = S::DecimalB;
        } else {
            append(c);
            m_state = S::DecimalD;
        }
        break;
    }
    case S::DecimalD:
        m_state = read() == 'd' ? S::DecimalB : S::Idle;
        break;
    case S::DecimalB:
        m_state = read() == 'B' ? S::DecimalM : S::Idle;
        break;
    case S::DecimalM:
        m_state = read() == 'm' ? S::DecimalCR : S::Idle;
        break;
    case S::DecimalCR:
        m_state = read() == kCR ? S::DecimalLF : S::Idle;
        break;
    case S::DecimalLF:
        if (read() == kLF)
            dispatchDecimalLevel();
        clearValue();
        finish();
        break;
    default:
        m_state = S::Idle;
        break;
    }
}

void ResponseParser::stepPortReport()
{
    switch (m_state) {
    case S::PortStart:
        for (QByteArray &field : m_fields)
            field.clear();
        m_state = S::PortKindFirst;
        break;
    case S::PortDone:
        dispatchPortReport();
        finish();
        break;
    default: {
        // Two states share a field: 71 and 72 give 0, 73 and 74 give 1, 75 and 76 give 2. The six
        // states must stay consecutive, or a character lands in the wrong field.
        const int index = (static_cast<int>(m_state) - static_cast<int>(S::PortKindFirst)) / 2;
        m_fields[static_cast<size_t>(index)].append(read());
        advance();
        break;
    }
    }
}

void ResponseParser::stepOwnId()
{
    switch (m_state) {
    case S::OwnIdFirst: {
        const char c = read();
        append(c);
        m_state = c == 'R' ? S::OwnIdDone : S::OwnIdSecond;
        break;
    }
    case S::OwnIdSixth:
        append(read());
        // Dispatched as the sixth digit comes, "00A1B2" giving 41394. OwnIdDone, set by name
        // because 86 to 88 are unused, then finishes without reading.
        decodeAndDispatch();
        m_state = S::OwnIdDone;
        break;
    case S::OwnIdDone:
        clearValue();
        finish();
        break;
    default:
        collect();
        break;
    }
}

void ResponseParser::stepTwoDigitValue()
{
    collectThenDispatch(S::ValueDone);
}

void ResponseParser::stepVersion()
{
    const char version = read();
    Response r = response();
    // Goes through quint8 so that a byte above 0x7F does not turn negative; '3' gives 51.
    r.value = static_cast<quint8>(version);
    r.text = QByteArray(1, version);
    m_context.dispatch.dispatch(r);
    finish();
}

void ResponseParser::append(char c)
{
    // The longest value the states collect is six characters; the guard only
    // keeps a malformed stream from writing past the buffer.
    if (m_valueLength < kValueCapacity)
        m_value[static_cast<size_t>(m_valueLength++)] = c;
}

void ResponseParser::collect()
{
    append(read());
    advance();
}

// The fixed-length values: one character per state up to the last one,
// which decodes and dispatches without reading.
void ResponseParser::collectThenDispatch(ParserState last)
{
    // The state `last` must directly follow the collecting ones. For "*CH=1B", ValueFirst takes
    // '1', ValueSecond takes 'B' and ValueDone dispatches 27.
    if (m_state != last) {
        collect();
        return;
    }
    decodeAndDispatch();
    clearValue();
    finish();
}

void ResponseParser::finish()
{
    m_context.state.AwaitingResponse = false;
    m_context.state.ReadyToSend = true;
    m_state = S::Idle;
}

void ResponseParser::recover()
{
    // After a broken value the place in the stream is lost, so what has been received is dropped
    // and parsing starts afresh at the next "*". Both flags are released as well, or the queue
    // would stay blocked behind an answer that was thrown away.
    m_context.port->clearBuffers();
    m_context.ClearRingBuf();
    m_state = S::Idle;
    m_context.state.AwaitingResponse = false;
    m_context.state.ReadyToSend = true;
    if (m_recovered)
        m_recovered();
}

// The module announces a restart; give it time, then ask its mode.
void ResponseParser::restartAnnounced()
{
    m_state = S::Idle;
    // No pass parses or sends during the wait; the task runs at the start of the first pass after
    // it. ReadyToSend is set there so that a command left unanswered by the restart cannot hold
    // the query back.
    m_context.WaitTime(kRestartWaitMs, [this] {
        m_context.state.ReadyToSend = true;
        m_context.CommandOut({QByteArrayLiteral("@MO")});
    });
}

void ResponseParser::startCode()
{
    m_responseType = lookupResponseType(m_code[0], m_code[1]);
    m_context.status->setPanel(1, QStringLiteral("Response > ") + QLatin1String(m_code.data(), 2));
    // On the Air Monitor tab "RS" carries the two-digit level; an answer in
    // the decimal form still reads as one, so it is never taken for a broken
    // hexadecimal value that would clear the ring.
    if (m_responseType == ResponseType::RS && m_context.state.airMonitorActive &&
        m_context.ring.peek() != '-')
        m_responseType = ResponseType::AM;
    // An "RS" taken as AM keeps "RS" in m_code: it reaches the handlers of AM, and its text still
    // decodes as hexadecimal.
    m_state = branchFor(m_responseType);
}

Response ResponseParser::response() const
{
    Response r;
    r.type = m_responseType;
    r.code = m_code;
    r.text = QByteArray(m_value.data(), m_valueLength);
    return r;
}

void ResponseParser::decodeAndDispatch()
{
    // Decoding comes first, so a DecodeError leaves panel 2 as it was and dispatches nothing.
    const DecodedValue decoded = decodeValue({m_code.data(), 2}, value());
    m_context.status->setPanel(2, decoded.panelText);
    Response r = response();
    r.value = decoded.value;
    m_context.dispatch.dispatch(r);
}

void ResponseParser::takeDataLength()
{
    // Two hexadecimal digits announce at most 255 bytes ("1A" means 26), and both data buffers
    // need that much room. The digits are saved in m_lengthText because clearValue() drops them
    // before the frame is dispatched.
    m_dataLength = decodeValue({m_code.data(), 2}, value()).value;
    m_lengthText = QByteArray(m_value.data(), m_valueLength);
    m_dataIndex = 0;
    clearValue();
}

bool ResponseParser::storeData(std::array<char, kDataCapacity> &buffer, int type)
{
    // The byte is stored before the count is compared, so callers must rule out a length of 0.
    // Bytes are counted, not examined: a "*" or CR LF inside the frame is data.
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
    // The three fields go on as text, undecoded, and the response's value stays 0.
    r.fields = m_fields;
    m_context.dispatch.dispatch(r);
}

void ResponseParser::dispatchDecimalLevel()
{
    Response r = response();
    r.value = decodeDecimal(value());
    m_context.dispatch.dispatch(r);
}

} // namespace zmt::engine
