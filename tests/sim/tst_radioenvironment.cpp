/*
 * Checks that the simulated radio is reproducible and honest: the same seed gives the same
 * session, and the levels a module reports match the ones it recorded. runSession() plays a fixed
 * list of commands to a module and returns all its output, which the first tests compare between
 * two modules. The later tests go channel by channel and compare answers with the measurement log,
 * or ask RadioEnvironment and the random generator directly.
 */
#include "ModuleHarness.h"
#include "sim/Prng.h"
#include "sim/RadioEnvironment.h"

#include <QTest>

using zmt::sim::RadioEnvironment;
using zmt::sim::VirtualModule;
using zmt::sim::VirtualModuleConfig;

namespace {

// Two upper-case digits as the commands expect them: 5 gives "05" and 116 gives "74".
QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// A session that touches every source of randomness: levels, losses, data modes.
QByteArray runSession(VirtualModule &module)
{
    QByteArray out;
    const auto connection = QObject::connect(&module, &VirtualModule::transmit, &module,
                                             [&out](const QByteArray &bytes) { out += bytes; });
    // Channels 0 to 114 in steps of 3, with "@AM" running from the other end, so the two commands
    // mostly measure different channels.
    for (int ch = 0; ch <= 0x74; ch += 3) {
        module.receive(QByteArray("@CH" + hex2(ch) + "\r\n@RA\r\n"));
        module.receive(QByteArray("@AM" + hex2(116 - ch) + "08\r\n"));
    }
    module.receive("@MO01\r\n");
    for (int i = 0; i < 30; ++i)
        module.receive("@DT03abc\r\n@RS\r\n");
    module.receive("@MDBI\r\nraw bytes\n");
    // Leaves the data mode, so the module is back in command mode at the end. The callers use a
    // manual clock, which stands still until the next line; that step then releases the answers
    // and echoes still waiting.
    module.setDtr(false);
    module.advanceClock(100000);
    // The lambda writes to the local out, while the module lives on in the caller.
    QObject::disconnect(connection);
    return out;
}

// Skips the four characters "*RA=" and reads up to the unit. For "*RA=-104dBm" the unit starts at
// 8, so four characters are taken and give -104.
int decimalLevel(const QByteArray &answer)
{
    // "*RA=-NNNdBm\r\n" reads -NNN
    return answer.mid(4, answer.indexOf("dBm") - 4).toInt();
}

} // namespace

class TestRadioEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameSession();
    void differentSeedDifferentSession();
    void wallClockPacingDoesNotChangeTheAnswers();
    void reportedLevelsAreTheTruth();
    void levelsStayInRangeAndBusyChannelsBurst();
    void prngIsPinned();
};

void TestRadioEnvironment::sameSeedSameSession()
{
    VirtualModuleConfig config = manualConfig();
    config.seed = 4242;
    config.lossRate = 0.3;
    VirtualModule a(config);
    VirtualModule b(config);
    const QByteArray first = runSession(a);
    // Two empty sessions would be equal as well, so this makes sure that echoes and the data mode
    // really took part.
    QVERIFY(first.contains("*DR=03abc\r\n"));
    QVERIFY(first.contains("*MD=BI\r\n"));
    QCOMPARE(runSession(b), first);
}

void TestRadioEnvironment::differentSeedDifferentSession()
{
    VirtualModuleConfig config = manualConfig();
    config.lossRate = 0.3;
    VirtualModule a(config);
    config.seed = 2;
    VirtualModule b(config);
    QVERIFY(runSession(a) != runSession(b));
}

// One module answers without delay, the other with latency, line pacing and three times the air
// time. The levels and answers may not depend on that; only the places where echoes appear may
// differ.
void TestRadioEnvironment::wallClockPacingDoesNotChangeTheAnswers()
{
    VirtualModuleConfig fast = manualConfig();
    fast.airTimeScale = 0;
    VirtualModuleConfig slow = manualConfig();
    slow.answerLatencyMs = 37;
    slow.linePacing = true;
    slow.airTimeScale = 3;
    VirtualModule a(fast);
    VirtualModule b(slow);
    // Echoes interleave with the answers by their timing; everything else is the same.
    const auto withoutEchoes = [](QByteArray session) {
        // Counted first, because replace() changes the session in place and would leave nothing to
        // count.
        const qsizetype echoes = session.count("*DR=03abc\r\n") + session.count("raw bytes\n");
        return std::make_pair(session.replace("*DR=03abc\r\n", "").replace("raw bytes\n", ""),
                              echoes);
    };
    const auto fastSession = withoutEchoes(runSession(a));
    // 30 "@DT" frames and one raw packet, none of them lost.
    QCOMPARE(fastSession.second, 31);
    QCOMPARE(withoutEchoes(runSession(b)), fastSession);
}

void TestRadioEnvironment::reportedLevelsAreTheTruth()
{
    VirtualModuleConfig config;
    config.seed = 77;
    ModuleHarness h(config);
    for (int ch = 0; ch <= 0x74; ++ch) {
        h.exchange("@CH" + hex2(ch) + "\r\n");
        const int ra = decimalLevel(h.exchange("@RA\r\n"));
        // Read right after the answer, since the "@AM" below records a measurement of its own.
        const auto truth = h.module->lastMeasurement();
        QVERIFY(truth);
        QCOMPARE(truth->channel, ch);
        QCOMPARE(ra, truth->level);
        // Asked for the recorded time, not the present one: this module runs on the real clock and
        // the level may have changed since.
        QCOMPARE(h.module->levelAt(ch, truth->timeMs), ra);

        const QByteArray am = h.exchange("@AM" + hex2(116 - ch) + "08\r\n");
        // "@AM" answers with the level as one byte in two's complement: A6 is 166, and 166 - 256
        // gives -90.
        const int level = int(am.mid(4, 2).toUInt(nullptr, 16)) - 256;
        const auto amTruth = h.module->measurements().lastOnChannel(116 - ch);
        QVERIFY(amTruth);
        QCOMPARE(level, amTruth->level);
        QCOMPARE(h.module->levelAt(116 - ch, amTruth->timeMs), level);
    }
    // Each of the 117 channels is measured once by "@RA" and once by "@AM". Setting a channel
    // records nothing.
    QCOMPARE(h.module->measurements().count(), 2 * 117);
    QCOMPARE(h.module->measurements().at(0)->channel, 0);
}

void TestRadioEnvironment::levelsStayInRangeAndBusyChannelsBurst()
{
    const RadioEnvironment environment(5);
    QCOMPARE(environment.busyChannels().size(), 8);
    for (int ch = 0; ch < RadioEnvironment::kChannelCount; ++ch) {
        // Both start at the opposite end of the range, so the first sample replaces them.
        int strongest = RadioEnvironment::kMinLevel;
        int weakest = RadioEnvironment::kMaxLevel;
        for (qint64 t = 0; t < 20000; t += 7) {
            const int level = environment.levelAt(ch, t);
            strongest = std::max(strongest, level);
            weakest = std::min(weakest, level);
        }
        // No channel may fall more than 3 below its noise floor. A quiet one must also stay within
        // 3 above it, while a busy one has to reach -80 at least once in the 20 seconds sampled.
        QVERIFY(weakest >= environment.noiseFloor(ch) - 3);
        if (environment.isBusy(ch))
            QVERIFY2(strongest >= -80, qPrintable(QString::number(ch)));
        else
            QVERIFY(strongest <= environment.noiseFloor(ch) + 3);
    }
    // Channels just outside either end give the lowest level instead of reading past the table.
    QCOMPARE(environment.levelAt(-1, 0), RadioEnvironment::kMinLevel);
    QCOMPARE(environment.levelAt(RadioEnvironment::kChannelCount, 0), RadioEnvironment::kMinLevel);
}

void TestRadioEnvironment::prngIsPinned()
{
    // Sessions must reproduce on every machine: the generator may never change silently.
    zmt::sim::Prng prng(1);
    const quint64 first = prng.next();
    // A fresh generator with the same seed starts with the same number, so no state is shared
    // between instances.
    QCOMPARE(zmt::sim::Prng(1).next(), first);
    QCOMPARE(zmt::sim::mix64(0), Q_UINT64_C(0xE220A8397B1DCDAF));
    // Both bounds are inclusive: -3 and 3 are allowed results.
    for (int i = 0; i < 1000; ++i) {
        const int v = prng.uniformInt(-3, 3);
        QVERIFY(v >= -3 && v <= 3);
    }
}

QTEST_GUILESS_MAIN(TestRadioEnvironment)
#include "tst_radioenvironment.moc"
