/*
 * Runs the path from host bytes to module output: receive() queues bytes, consume() feeds them to
 * the framer, handle() has the processor execute each finished frame, and the replies go to the
 * output scheduler, whose output is emitted as transmit(). The communication mode is kept both
 * here and in the framer, and enterMode() changes the two together. Fault injection acts between
 * the processor and the scheduler, so a command whose answer is lost or corrupted has still been
 * executed.
 */
#include "sim/VirtualModule.h"

#include "sim/OutputScheduler.h"

#include <algorithm>
#include <cmath>

namespace zmt::sim {

namespace {

constexpr quint64 kFaultStreamKey = 0x46415554;

} // namespace

VirtualModule::VirtualModule(const VirtualModuleConfig &config, QObject *parent)
    : QObject(parent), m_config(config), m_processor(config),
      m_output(new OutputScheduler(config.manualClock, config.linePacing, this)),
      m_faultDraws(hashKeys(config.seed, {kFaultStreamKey}))
{
    connect(m_output, &OutputScheduler::output, this, &VirtualModule::transmit);
}

VirtualModule::~VirtualModule() = default;

const VirtualModuleConfig &VirtualModule::config() const
{
    return m_config;
}

void VirtualModule::receive(QByteArrayView bytes)
{
    if (m_vanished)
        return;
    m_input.append(bytes);
    // A receiver of transmit() may answer from within; its bytes queue behind ours.
    if (m_receiving)
        return;
    m_receiving = true;
    // The size is read anew on each pass: bytes appended by a nested receive() are handled by this
    // loop, after the ones before them. The vanished test ends it when a slot calls vanish()
    // midway.
    for (qsizetype i = 0; i < m_input.size() && !m_vanished; ++i)
        consume(m_input.at(i));
    m_input.clear();
    m_receiving = false;
}

void VirtualModule::consume(char byte)
{
    if (const auto frame = m_framer.feed(byte))
        handle(*frame);
}

void VirtualModule::handle(const CommandFrame &frame)
{
    const Reply reply = m_processor.execute(frame);
    if (!reply.answer.isEmpty())
        sendAnswer(reply.answer);
    if (reply.echo) {
        // One radio: a transmission starts when the one before it has been answered.
        const auto airUs =
            qint64(std::llround(double(reply.airTimeUs) * std::max(0.0, m_config.airTimeScale)));
        const qint64 nowUs = m_output->nowUs();
        // Times are in microseconds. With now at 0, 5000 of latency and 20000 of air time, the
        // first echo is due at 25000; a second transmission made at the same moment starts there
        // and is due at 45000.
        const qint64 echoUs = std::max(nowUs + latencyUs(), m_radioFreeUs) + airUs;
        m_radioFreeUs = echoUs;
        m_output->schedule(echoUs - nowUs, *reply.echo);
    }
    // The mode changes last, so the answer to the command that enters a data mode is handed over
    // before commModeChanged() is emitted.
    if (reply.enterMode)
        enterMode(*reply.enterMode);
}

void VirtualModule::sendAnswer(QByteArray answer)
{
    // A dropped answer returns before the corruption step, so pending corruption waits for the
    // next answer that is sent. Echoes do not pass through here and use up neither count.
    if (m_answersToDrop > 0) {
        --m_answersToDrop;
        return;
    }
    // The answer must not be empty, which handle() ensures, or there would be no position to draw.
    // XOR with 1 to 255 always changes the byte, as 0x41 ^ 0x01 = 0x40, but one position can be
    // drawn more than once.
    for (; m_bytesToCorrupt > 0; --m_bytesToCorrupt) {
        const int position = m_faultDraws.uniformInt(0, int(answer.size()) - 1);
        answer[position] = char(answer.at(position) ^ char(m_faultDraws.uniformInt(1, 255)));
    }
    m_output->schedule(latencyUs(), answer);
}

qint64 VirtualModule::latencyUs() const
{
    return qint64(std::max(0, m_config.answerLatencyMs)) * 1000;
}

void VirtualModule::enterMode(CommMode mode)
{
    if (mode == m_commMode)
        return;
    m_commMode = mode;
    // The framer switches before the signal, so a slot that sends bytes at once has them framed
    // for the new mode.
    m_framer.setDataMode(mode != CommMode::Command);
    emit commModeChanged(mode);
}

bool VirtualModule::dsr() const
{
    return m_dsr;
}

bool VirtualModule::cts() const
{
    return m_cts;
}

bool VirtualModule::dtr() const
{
    return m_dtr;
}

void VirtualModule::setDtr(bool on)
{
    // The line state is recorded in any case; only releasing DTR in a data mode has a further
    // effect.
    m_dtr = on;
    if (on || m_commMode == CommMode::Command || m_vanished)
        return;
    // What the host sent since the last packet ended still goes out before the mode ends.
    if (const auto packet = m_framer.flushPacket())
        handle(*packet);
    enterMode(CommMode::Command);
}

CommMode VirtualModule::commMode() const
{
    return m_commMode;
}

// Restores this object's state before it emits anything, so slots see a module that is already up.
// m_dtr is kept, because that line is driven by the host. Signals are emitted only for a mode or
// line that really changes.
void VirtualModule::powerCycle()
{
    m_output->clear();
    m_radioFreeUs = 0;
    m_input.clear();
    m_framer.reset();
    m_processor.powerCycle();
    m_answersToDrop = 0;
    m_bytesToCorrupt = 0;
    m_vanished = false;
    enterMode(CommMode::Command);
    setDsr(true);
    setCts(true);
}

void VirtualModule::advanceClock(qint64 ms)
{
    m_output->advance(ms * 1000);
}

bool VirtualModule::isOutputIdle() const
{
    return m_output->isIdle();
}

void VirtualModule::dropAnswers(int count)
{
    // Calls add up: 2 and then 1 drop the next three answers. A negative count is ignored.
    m_answersToDrop += std::max(0, count);
}

void VirtualModule::corruptNextAnswer(int byteCount)
{
    m_bytesToCorrupt += std::max(0, byteCount);
}

void VirtualModule::raiseLineError(LineErrors errors)
{
    if (errors)
        emit lineError(int(errors));
}

void VirtualModule::setDsr(bool on)
{
    if (on == m_dsr)
        return;
    m_dsr = on;
    emit dsrChanged(on);
}

void VirtualModule::setCts(bool on)
{
    if (on == m_cts)
        return;
    m_cts = on;
    emit ctsChanged(on);
}

void VirtualModule::vanish()
{
    if (m_vanished)
        return;
    // Set first, so that receive(), setDtr() and injectLine() have no further effect on the
    // output. DSR and CTS stay as they are.
    m_vanished = true;
    m_output->clear();
    m_radioFreeUs = 0;
    m_input.clear();
    emit vanished();
}

bool VirtualModule::hasVanished() const
{
    return m_vanished;
}

void VirtualModule::injectLine(QByteArrayView line)
{
    // Goes to the scheduler directly with no delay, past the answer latency and the fault
    // counters.
    if (!m_vanished)
        m_output->schedule(0, line.toByteArray() + "\r\n");
}

const ModuleParameters &VirtualModule::parameters() const
{
    return m_processor.parameters();
}

const ModuleParameters &VirtualModule::storedParameters() const
{
    return m_processor.storedParameters();
}

const RadioEnvironment &VirtualModule::environment() const
{
    return m_processor.environment();
}

int VirtualModule::levelAt(int channel, qint64 timeMs) const
{
    return m_processor.environment().levelAt(channel, timeMs);
}

const MeasurementLog &VirtualModule::measurements() const
{
    return m_processor.measurements();
}

std::optional<RssiMeasurement> VirtualModule::lastMeasurement() const
{
    return m_processor.measurements().last();
}

qint64 VirtualModule::virtualTimeMs() const
{
    // Whole milliseconds, rounded down: 1999 microseconds read as 1.
    return m_processor.virtualTimeUs() / 1000;
}

int VirtualModule::lastReceivedLevel() const
{
    return m_processor.lastReceivedLevel();
}

quint8 VirtualModule::targetPortLevel() const
{
    return m_processor.targetPortLevel();
}

qint64 VirtualModule::transmissionCount() const
{
    return m_processor.transmissionCount();
}

qint64 VirtualModule::lostCount() const
{
    return m_processor.lostCount();
}

} // namespace zmt::sim
