/*
 * Checks the simulated radio module's text commands by feeding it bytes and comparing its complete
 * output, line ends included. Each test builds its own ModuleHarness, so settings from one test or
 * data row do not reach the next. exchange() hands over input and returns what the module
 * answered, while receive() followed by take() lets a test choose how the bytes are split or when
 * the output is collected. Further tests go through powerCycle() to tell stored settings from
 * working ones, or move the module's clock to let a radio message arrive.
 */
#include "ModuleHarness.h"
#include "sim/AirTime.h"

#include <QRegularExpression>
#include <QTest>

using zmt::sim::VirtualModule;
using zmt::sim::VirtualModuleConfig;

class TestVirtualModule : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void sameAnswersWhateverTheChunking_data();
    void sameAnswersWhateverTheChunking();
    void storedValuesSurvivePowerCycle();
    void volatileValuesAreLostOnPowerCycle();
    void userIdInitialisationNeedsConfirmationNumber_data();
    void userIdInitialisationNeedsConfirmationNumber();
    void rssiAnswersHaveTheParsedShape();
    void overlongLineIsRejectedAndNextCommandWorks();
    void ownIdReceiveWaitReportsTheIdAsItArrives();
};

// Each row is a whole conversation with a new module, so a first query shows the default and a
// later one shows what the commands before it left behind. Three errors recur: 01 for a line that
// is not a known command, 02 for a known command with an argument it does not take, and 03 for a
// command the current mode does not allow.
void TestVirtualModule::answers_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("channel query") << QByteArray("@CH\r\n") << QByteArray("*CH=1B\r\n");
    QTest::newRow("channel set") << QByteArray("@CH05\r\n@CH\r\n")
                                 << QByteArray("*CH=05\r\n*CH=05\r\n");
    // Channels are hexadecimal and 74 is the last one; the next row steps one past it to pin the
    // limit.
    QTest::newRow("highest channel") << QByteArray("@CH74\r\n") << QByteArray("*CH=74\r\n");
    QTest::newRow("channel above plan") << QByteArray("@CH75\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("channel of no selection")
        << QByteArray("@CHFFFFFFFF\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("lower-case hex") << QByteArray("@CH1b\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("one digit") << QByteArray("@CH1\r\n") << QByteArray("*ER=02\r\n");
    // The second query matters here: a refused value must leave the channel at its default of 1B.
    QTest::newRow("rejected set keeps value")
        << QByteArray("@CH99\r\n@CH\r\n") << QByteArray("*ER=02\r\n*CH=1B\r\n");

    QTest::newRow("modem mode") << QByteArray("@MO\r\n@MO01\r\n")
                                << QByteArray("*MO=03\r\n*MO=01\r\n");
    QTest::newRow("air monitor mode not settable")
        << QByteArray("@MO04\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("comm mode query")
        << QByteArray("@MD\r\n@MDCD\r\n") << QByteArray("*MD=CD\r\n*MD=CD\r\n");
    QTest::newRow("comm mode unknown") << QByteArray("@MDXX\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("comm mode not storable")
        << QByteArray("@MDCD/w\r\n") << QByteArray("*ER=02\r\n");

    QTest::newRow("user id") << QByteArray("@UI\r\n@UI12AB\r\n")
                             << QByteArray("*UI=0000\r\n*UI=12AB\r\n");
    QTest::newRow("user id short") << QByteArray("@UI12\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("ids") << QByteArray("@GI\r\n@EI\r\n@DI\r\n@DIFF\r\n")
                         << QByteArray("*GI=00\r\n*EI=01\r\n*DI=01\r\n*DI=FF\r\n");
    QTest::newRow("id too long") << QByteArray("@GI100\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("spreading factor")
        << QByteArray("@SF\r\n@SF05\r\n@SF06\r\n") << QByteArray("*SF=00\r\n*SF=05\r\n*ER=02\r\n");
    QTest::newRow("serial and version")
        << QByteArray("@SN\r\n@VR\r\n") << QByteArray("*SN=12345678\r\n*VR=1.00\r\n");
    QTest::newRow("serial takes nothing") << QByteArray("@SN1\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("nothing received yet") << QByteArray("@RS\r\n") << QByteArray("*RS=-140dBm\r\n");
    // The channel 05 is valid here, so the error comes from the second pair of digits, which has
    // to be 08. The next row has the 08 right and the channel wrong.
    QTest::newRow("air monitor bad fixed part")
        << QByteArray("@AM0507\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("air monitor channel above plan")
        << QByteArray("@AM7508\r\n") << QByteArray("*ER=02\r\n");

    QTest::newRow("port direction")
        << QByteArray("@PS\r\n@PSFE\r\n") << QByteArray("*PS=FF\r\n*PS=FE\r\n");
    // Outputs (direction bit 0) read their latch, inputs the pulled-up level.
    QTest::newRow("port level mixes outputs and inputs")
        << QByteArray("@PO\r\n@PSF0\r\n@PO05\r\n") << QByteArray("*PO=FF\r\n*PS=F0\r\n*PO=F5\r\n");
    // The answer holds three bytes: 01 for a read or 04 for a send, then the destination ID, then
    // the port value. Sending 5A gives 04 01 5A, and the read after it returns the same value as
    // 01 01 5A.
    QTest::newRow("target port read and send")
        << QByteArray("@PT\r\n@PT5A\r\n@PT\r\n")
        << QByteArray("*PR=0101FF\r\n*PR=04015A\r\n*PR=01015A\r\n");
    QTest::newRow("target is the destination")
        << QByteArray("@DI07\r\n@PT\r\n") << QByteArray("*DI=07\r\n*PR=0107FF\r\n");
    QTest::newRow("switching mode") << QByteArray("@PM\r\n@PM10\r\n@PM20\r\n@PM30\r\n")
                                    << QByteArray("*PM=00\r\n*PM=10\r\n*PM=20\r\n*ER=02\r\n");
    QTest::newRow("retention") << QByteArray("@PF\r\n") << QByteArray("*PF=00\r\n");
    // S and T both answer BC614E, which is the serial number 12345678 written in hexadecimal, and
    // C clears the ID back to zero.
    QTest::newRow("own id") << QByteArray("@PI\r\n@PIS\r\n@PIT\r\n@PIC\r\n")
                            << QByteArray(
                                   "*PI=000000\r\n*PI=BC614E\r\n*PI=BC614E\r\n*PI=000000\r\n");
    // The ID the wait receives comes over the air, after the answers (see
    // ownIdReceiveWaitReportsTheIdAsItArrives).
    QTest::newRow("own id receive wait")
        << QByteArray("@PIR\r\n@PI\r\n") << QByteArray("*PI=R\r\n*PI=00A1B2\r\n");
    QTest::newRow("own id unknown") << QByteArray("@PIX\r\n") << QByteArray("*ER=02\r\n");

    QTest::newRow("unknown code") << QByteArray("@ZZ\r\n") << QByteArray("*ER=01\r\n");
    QTest::newRow("no at sign") << QByteArray("CH\r\n") << QByteArray("*ER=01\r\n");
    QTest::newRow("lower-case code") << QByteArray("@ch\r\n") << QByteArray("*ER=01\r\n");
    QTest::newRow("truncated code") << QByteArray("@C\r\n") << QByteArray("*ER=01\r\n");
    QTest::newRow("empty line") << QByteArray("\r\n") << QByteArray("*ER=01\r\n");
    // Mode 00 is set first, because the same data command is accepted in mode 01 (see
    // sameAnswersWhateverTheChunking).
    QTest::newRow("not allowed in binary mode")
        << QByteArray("@MO00\r\n@DT01A\r\n") << QByteArray("*MO=00\r\n*ER=03\r\n");

    QTest::newRow("ends at CR") << QByteArray("@CH\r@MO\r") << QByteArray("*CH=1B\r\n*MO=03\r\n");
    QTest::newRow("ends at LF") << QByteArray("@CH\n") << QByteArray("*CH=1B\r\n");
    // CR LF ends one line, not two, so only the second pair counts as an empty line and gets the
    // error.
    QTest::newRow("CR LF then empty line")
        << QByteArray("@CH\r\n\r\n") << QByteArray("*CH=1B\r\n*ER=01\r\n");
}

void TestVirtualModule::answers()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    ModuleHarness h;
    QCOMPARE(h.exchange(input), expected);
}

void TestVirtualModule::sameAnswersWhateverTheChunking_data()
{
    QTest::addColumn<int>("chunk");
    // One byte at a time separates every CR from its LF, while 1000 exceeds the script's length
    // and delivers it in one piece.
    for (const int chunk : {1, 2, 3, 7, 1000})
        QTest::addRow("%d bytes", chunk) << chunk;
}

void TestVirtualModule::sameAnswersWhateverTheChunking()
{
    QFETCH(int, chunk);
    // Data commands count their payload, so line ends inside it are data: 04 covers a, CR, LF and
    // b, and 02 covers a bare CR LF. The empty line after @RA is a real one and has to give an
    // error.
    const QByteArray script(
        "@CH05\r\n@RA\r\n\r\n@MO01\r\n@DT04a\r\nb\r\n@AM0A08\r\n@GI7F/w\r\n@DT02\r\n\r\n@PT\r\n");
    VirtualModuleConfig config;
    config.airTimeScale = 0;
    ModuleHarness whole(config);
    // The signal readings from @RA and @AM are part of this text, so two modules with the same
    // configuration and commands must report equal values, or the comparison below fails.
    const QByteArray expected = whole.exchange(script);
    // These checks guard the reference itself, since two equally wrong outputs would still compare
    // equal. They stop short of the signal values, which are not fixed here.
    QVERIFY(expected.startsWith("*CH=05\r\n*RA=-"));
    QVERIFY(expected.contains("*ER=01\r\n*MO=01\r\n*DT=04\r\n*DR=04a\r\nb\r\n*AM="));
    QVERIFY(expected.endsWith("*GI=7F\r\n*DT=02\r\n*DR=02\r\n\r\n*PR=0101FF\r\n"));

    ModuleHarness split(config);
    // mid() shortens the last piece when the script's length is not a multiple of the chunk.
    // Output collects in the harness until the single take() below.
    for (qsizetype i = 0; i < script.size(); i += chunk)
        split.module->receive(script.mid(i, chunk));
    QCOMPARE(split.take(), expected);
}

void TestVirtualModule::storedValuesSurvivePowerCycle()
{
    ModuleHarness h;
    // The /w suffix stores a value as well as setting it, and the answer looks the same as without
    // it.
    QCOMPARE(h.exchange("@CH10/w\r\n@GI22/w\r\n@PSF3/w\r\n@UI4321/w\r\n@PIS/w\r\n"),
             QByteArray("*CH=10\r\n*GI=22\r\n*PS=F3\r\n*UI=4321\r\n*PI=BC614E\r\n"));
    // Without /w only the working values change, so the stored channel must still be 0x10. Without
    // this step the power cycle would have nothing to undo.
    h.exchange("@CH20\r\n@PIC\r\n");
    QCOMPARE(h.module->storedParameters().channel, quint8(0x10));
    h.module->powerCycle();
    QCOMPARE(h.exchange("@CH\r\n@GI\r\n@PS\r\n@UI\r\n@PI\r\n"),
             QByteArray("*CH=10\r\n*GI=22\r\n*PS=F3\r\n*UI=4321\r\n*PI=BC614E\r\n"));
    // After a power cycle the working set is a copy of the stored one in every field, not just in
    // those queried above.
    QCOMPARE(h.module->parameters(), h.module->storedParameters());
}

void TestVirtualModule::volatileValuesAreLostOnPowerCycle()
{
    ModuleHarness h;
    // None of these carries /w, so the power cycle brings back the defaults 1B, 03 and 00.
    h.exchange("@CH10\r\n@MO01\r\n@SF03\r\n");
    h.module->powerCycle();
    QCOMPARE(h.exchange("@CH\r\n@MO\r\n@SF\r\n"), QByteArray("*CH=1B\r\n*MO=03\r\n*SF=00\r\n"));
    // A query has nothing to store.
    QCOMPARE(h.exchange("@CH/w\r\n"), QByteArray("*ER=02\r\n"));
}

void TestVirtualModule::userIdInitialisationNeedsConfirmationNumber_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    // The ID must be 0000 and the number must equal the configured 4711; each of the other rows
    // breaks one of these conditions.
    QTest::newRow("matching") << QByteArray("@UI0000,4711\r\n") << QByteArray("*UI=0000\r\n");
    QTest::newRow("default number") << QByteArray("@UI0000,0000\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("short number") << QByteArray("@UI0000,471\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("other id") << QByteArray("@UI1234,4711\r\n") << QByteArray("*ER=02\r\n");
}

void TestVirtualModule::userIdInitialisationNeedsConfirmationNumber()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    VirtualModuleConfig config;
    config.confirmationNumber = "4711";
    // A start value other than 0000 is needed to tell a successful initialisation from a refused
    // one.
    config.initial.userId = 0xBEEF;
    ModuleHarness h(config);
    QCOMPARE(h.exchange(command), expected);
    // Initialising is for good: it survives a power cycle.
    h.module->powerCycle();
    // The expected ID follows from the command's own answer: an accepted command leaves 0000
    // although it had no /w, and a refused one leaves BEEF.
    QCOMPARE(h.exchange("@UI\r\n"),
             expected.startsWith("*UI") ? QByteArray("*UI=0000\r\n") : QByteArray("*UI=BEEF\r\n"));
}

void TestVirtualModule::rssiAnswersHaveTheParsedShape()
{
    // The level itself may vary by channel, so just the form is fixed: a minus sign and two or
    // three decimal digits here, two upper-case hexadecimal digits for the air monitor.
    const QRegularExpression decimal(QStringLiteral("^\\*RA=-\\d{2,3}dBm\\r\\n$"));
    const QRegularExpression hex(QStringLiteral("^\\*AM=[0-9A-F]{2}\\r\\n$"));
    ModuleHarness h;
    for (int ch = 0; ch <= 0x74; ++ch) {
        // The module refuses single digits and lower-case letters, so channel 10 has to be sent as
        // 0A.
        const QByteArray channel = QByteArray::number(ch, 16).toUpper().rightJustified(2, '0');
        QCOMPARE(h.exchange("@CH" + channel + "\r\n"), "*CH=" + channel + "\r\n");
        const QByteArray ra = h.exchange("@RA\r\n");
        QVERIFY2(decimal.match(QString::fromLatin1(ra)).hasMatch(), ra.constData());
        const QByteArray am = h.exchange("@AM" + channel + "08\r\n");
        QVERIFY2(hex.match(QString::fromLatin1(am)).hasMatch(), am.constData());
    }
}

void TestVirtualModule::overlongLineIsRejectedAndNextCommandWorks()
{
    ModuleHarness h;
    // The long line gets one error 01, not the 02 of a short bad channel such as @CHFFFFFFFF. Its
    // remainder must be dropped up to the line end, or it would spill into @MO and spoil that
    // answer.
    QCOMPARE(h.exchange("@CH" + QByteArray(200, 'A') + "\r\n@MO\r\n"),
             QByteArray("*ER=01\r\n*MO=03\r\n"));
}

// The terminal takes "*PI=R" as the wait's acknowledgement and shows only
// the six digits of a "*PI=" of their own.
void TestVirtualModule::ownIdReceiveWaitReportsTheIdAsItArrives()
{
    ModuleHarness h(manualConfig());
    // Only the acknowledgement may be out at this point, since the clock has not moved yet and the
    // ID is still to come.
    QCOMPARE(h.exchange("@PIR\r\n"), QByteArray("*PI=R\r\n"));
    const qint64 airUs = zmt::sim::airTimeUs(zmt::sim::Modulation::Lora, 7, 3);
    // Rounds microseconds up to whole milliseconds: 1500 becomes 2, where plain division would
    // give 1 and stop the clock before the message has fully arrived.
    h.module->advanceClock((airUs + 999) / 1000);
    QCOMPARE(h.take(), QByteArray("*PI=00A1B2\r\n"));
    // The received ID is also taken over as the module's own, not merely printed.
    QCOMPARE(h.module->parameters().ownId, 0x00A1B2u);
}

QTEST_GUILESS_MAIN(TestVirtualModule)
#include "tst_virtualmodule.moc"
