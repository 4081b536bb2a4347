/*
 * Feeds byte streams to the engine and checks the responses, parser states, queue release and
 * recovery that follow. The tables pair raw bytes with an expected text, state list, flag or
 * value, and the matching slot runs each row on a fresh rig. Several streams put a valid answer
 * behind an odd one, because a parser that does not find its way back to state 0 would lose it.
 * Results are read from a tap on the dispatch or from the rig's own list of responses.
 */
#include "EngineFakes.h"

#include <QTest>
#include <stdexcept>

using namespace zmt;
using zmt::testing::EngineRig;

// Byte streams as a module sends them, and what the terminal makes of them.
class TestResponseParser : public QObject
{
    Q_OBJECT

private slots:
    void streams_data();
    void streams();
    void stateNumbers_data();
    void stateNumbers();
    void answerLetsTheQueuedCommandOut_data();
    void answerLetsTheQueuedCommandOut();
    void statusPanels();
    void counterFrameKeepsEveryByte();
    void recoveryClearsBuffersAndFreesTheQueue();
    void restartAnnouncementWaitsAndAsksMode();
    void rsOnAirMonitorTab_data();
    void rsOnAirMonitorTab();
    void failingHandlerIsRecovered();
};

void TestResponseParser::streams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *name, const QByteArray &bytes, const QStringList &expected) {
        QTest::newRow(name) << bytes << expected;
    };
    // An expected text reads as type number, code and value: 0x1B is 27, hence "15 CH 27".
    row("channel", "*CH=1B\r\n", {"15 CH 27"});
    // The decimal form takes two or three digits and drops the minus sign. With one or four digits
    // nothing is dispatched, and recovery does not run either.
    row("decimal rssi", "*RA=-105dBm\r\n", {"6 RA 105"});
    row("decimal rssi two digits", "*RS=-95dBm\r\n", {"7 RS 95"});
    row("decimal rssi one digit breaks off", "*RA=-5dBm\r\n", {});
    row("decimal rssi four digits breaks off", "*RA=-1055dBm\r\n", {});
    // A second carriage return stands where the line feed belongs, so the level is dropped, but
    // the answer behind it is still read.
    row("decimal rssi without LF", "*RA=-95dBm\r\r\n*CH=01\r\n", {"15 CH 1"});
    // The test's recovery hook writes "recover" into the same list as the responses.
    row("not hexadecimal", "*CH=ZZ\r\n", {"recover"});
    // The value is the character's code: '1' is 49.
    row("code FV is the first entry", "*FV=1\r\n", {"0 FV 49"});
    row("unknown code skipped", "*ZZ=12\r\n*CH=02\r\n", {"15 CH 2"});
    row("communication mode word", "*MD=TX\r\n", {"17 MD 1"});
    // An unknown word is still dispatched, with 255 in place of its number.
    row("word not in its row", "*MD=XX\r\n", {"17 MD 255"});
    row("transmission result", "*RT=NA\r\n", {"28 RT 0"});
    // All four digits form one number: 0x12AB is 4779.
    row("user id four digits", "*UI=12AB\r\n", {"4 UI 4779"});
    row("air monitor level", "*AM=A0\r\n", {"5 AM 160"});
    row("port report", "*PR=02015A\r\n", {"8 PR 02 01 5A"});
    row("own id", "*PI=00A1B2\r\n", {"9 PI 00A1B2"});
    row("own id receive wait", "*PI=RECEIVE\r\n*CH=03\r\n", {"15 CH 3"});
    row("received data frame", "*DR=03ABC\r\n", {"1 DR 3"});
    row("empty data frame", "*DR=00\r\n*CH=04\r\n", {"15 CH 4"});
    // The count alone ends the frame. Its five bytes are "*CH=" and the carriage return, so a star
    // or line end inside the data starts and ends nothing, and the line feed left over is skipped.
    row("data frame with star and line end", "*DR=05*CH=\r\n*CH=05\r\n", {"1 DR 5", "15 CH 5"});
    // Two characters are passed over before the count: "xx", then "02", then the two bytes "hi".
    row("dc frame skips two", "*DC=xx02hi\r\n", {"2 DC 2"});
    row("empty dc frame", "*DC=xx00\r\n*CH=07\r\n", {"15 CH 7"});
    row("garbage between responses", "\x01\xff noise ** =\r\n*CH=1B\r\n@@\r\n*MO=03\r\n",
        {"15 CH 27", "36 MO 3"});
    // The value is complete after two digits, and the surplus "12345" is skipped up to the next
    // star.
    row("long value skipped", "*MO=0312345\r\n*CH=06\r\n", {"36 MO 3", "15 CH 6"});
    row("lower-case hexadecimal", "*CH=1b\r\n", {"15 CH 27"});
    row("several in one burst", "*CH=1B\r\n*UI=0000\r\n*GI=00\r\n*EI=01\r\n*DI=01\r\n*MO=01\r\n",
        {"15 CH 27", "4 UI 0", "11 GI 0", "12 EI 1", "13 DI 1", "36 MO 1"});
}

void TestResponseParser::streams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);

    EngineRig rig;
    QStringList seen;
    rig.engine.dispatch().setTap(
        [&seen](const engine::Response &r) { seen.append(engine::describe(r)); });
    rig.engine.parser().setRecoveryHook([&seen] { seen.append(QStringLiteral("recover")); });
    // One character at a time, as the pump meets them at line rate.
    for (char c : bytes)
        rig.receive(QByteArrayView(&c, 1));
    QCOMPARE(seen, expected);
    // Holds for the broken streams too: whatever came before, the parser is ready for the next
    // star.
    QCOMPARE(rig.engine.parser().state(), 0);
}

// The state numbers each value shape runs through, one entry per pass;
// states that read nothing (4, 60, 70 ...) pass without taking a character.
void TestResponseParser::stateNumbers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<int>>("types");

    const auto row = [](const char *name, const QByteArray &bytes, const QList<int> &states,
                        const QList<int> &types) {
        QTest::newRow(name) << bytes << states << types;
    };
    // Eight characters give ten entries, because two passes, the one in state 4 among them, leave
    // the character in the ring for the state that follows.
    row("two-digit value", "*CH=1B\r\n", {0, 1, 2, 3, 4, 90, 91, 92, 0, 0}, {15});
    row("version", "*FV=1\r\n", {0, 1, 2, 3, 4, 100, 0, 0}, {0});
    // State 14 appears once per data byte, here for A and for B.
    row("dr frame", "*DR=02AB\r\n", {0, 1, 2, 3, 4, 12, 13, 14, 14, 0, 0}, {1});
    // With a count of 00, state 14 is entered once and takes nothing. Both line end characters are
    // left to state 0, and no response goes out.
    row("empty dr frame", "*DR=00\r\n", {0, 1, 2, 3, 4, 12, 13, 14, 0, 0}, {});
    row("dc frame", "*DC=xx02hi\r\n", {0, 1, 2, 3, 4, 20, 21, 22, 23, 24, 25, 25, 26, 0, 0}, {2});
    row("four-digit value", "*UI=12AB\r\n", {0, 1, 2, 3, 4, 40, 41, 42, 43, 44, 0, 0}, {4});
    row("two-digit level", "*AM=A1\r\n", {0, 1, 2, 3, 4, 50, 51, 52, 0, 0}, {5});
    // State 65 occurs only after a third digit. The line end is part of this shape, so the list
    // stops at 69 and has no closing zeros.
    row("decimal level, two digits", "*RA=-95dBm\r\n",
        {0, 1, 2, 3, 4, 60, 61, 62, 63, 64, 66, 67, 68, 69}, {6});
    row("decimal level, three digits", "*RA=-105dBm\r\n",
        {0, 1, 2, 3, 4, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69}, {6});
    row("port report", "*PR=02015A\r\n", {0, 1, 2, 3, 4, 70, 71, 72, 73, 74, 75, 76, 77, 0, 0},
        {8});
    row("own id", "*PI=00A1B2\r\n", {0, 1, 2, 3, 4, 80, 81, 82, 83, 84, 85, 89, 0, 0}, {9});
    row("own id receive wait", "*PI=R\r\n", {0, 1, 2, 3, 4, 80, 89, 0, 0}, {});
    // State 4 finds no entry for the code and falls back to 0, where the value and the line end
    // are skipped one by one.
    row("unknown code", "*ZZ=1\r\n", {0, 1, 2, 3, 4, 0, 0, 0}, {});
}

void TestResponseParser::stateNumbers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, types);

    EngineRig rig;
    QList<int> seen;
    for (char c : bytes) {
        // With a single character in the ring, the inner loop runs until that character is taken.
        // The state is noted before the pass, so a pass that reads nothing still leaves its own
        // entry.
        rig.engine.ring().push(static_cast<quint8>(c));
        while (!rig.engine.ring().isEmpty()) {
            seen.append(rig.engine.parser().state());
            rig.engine.pump().pass();
        }
    }
    QCOMPARE(seen, states);
    QList<int> dispatched;
    for (const engine::Response &r : std::as_const(rig.responses))
        dispatched.append(r.type);
    QCOMPARE(dispatched, types);
}

void TestResponseParser::answerLetsTheQueuedCommandOut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sent");
    const auto row = [](const char *name, const QByteArray &bytes, bool sent) {
        QTest::newRow(name) << bytes << sent;
    };
    row("two-digit value", "*CH=1B\r\n", true);
    row("version", "*FV=1\r\n", true);
    row("four-digit value", "*UI=12AB\r\n", true);
    row("two-digit level", "*AM=A1\r\n", true);
    row("decimal level", "*RA=-95dBm\r\n", true);
    row("port report", "*PR=02015A\r\n", true);
    row("own id", "*PI=00A1B2\r\n", true);
    row("dr frame", "*DR=02AB\r\n", true);
    row("dc frame", "*DC=xx02hi\r\n", true);
    // An empty counted frame of the second kind answers nothing.
    row("empty dc frame", "*DC=xx00\r\n", false);
    // An unknown code does not count as an answer, so the command stays queued.
    row("unknown code", "*ZZ=12\r\n", false);
}

// A command queued while the last one is unanswered goes out once the answer
// is complete, whatever its shape.
void TestResponseParser::answerLetsTheQueuedCommandOut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sent);
    EngineRig rig;
    // Stands for a command still unanswered. The empty port checked below proves that the queue
    // was held before the bytes came.
    rig.engine.state().ReadyToSend = false;
    rig.engine.CommandOut({"@MO"});
    rig.pump();
    QVERIFY(rig.port.lines.isEmpty());
    rig.receive(bytes);
    rig.pump();
    QCOMPARE(rig.port.lines, sent ? QList<QByteArray>{"@MO\r\n"} : QList<QByteArray>{});
}

void TestResponseParser::statusPanels()
{
    EngineRig rig;
    rig.receive("*CH=1B\r\n");
    QCOMPARE(rig.status.panels[1], QStringLiteral("Response > CH"));
    // A number is shown in hexadecimal with its decimal value in brackets, while a word answer, as
    // below, shows the word itself.
    QCOMPARE(rig.status.panels[2], QStringLiteral("Value > $1Bh ( 27 )"));
    rig.receive("*MD=CD\r\n");
    QCOMPARE(rig.status.panels[1], QStringLiteral("Response > MD"));
    QCOMPARE(rig.status.panels[2], QStringLiteral("Value > CD"));
}

void TestResponseParser::counterFrameKeepsEveryByte()
{
    EngineRig rig;
    QByteArray payload;
    // The payload holds the bytes 0 to 254, among them zero, the star and both line end
    // characters. 255 is the largest count two hexadecimal digits can give.
    for (int i = 0; i < 255; ++i)
        payload.append(static_cast<char>(i));
    const QByteArray stream = QByteArray("*DR=FF") + payload + "\r\n*CH=1B\r\n";
    rig.receive(stream);
    QCOMPARE(rig.responses.size(), 2);
    QCOMPARE(rig.responses[0].data, payload);
    QCOMPARE(rig.responses[1].value, 27);
}

void TestResponseParser::recoveryClearsBuffersAndFreesTheQueue()
{
    EngineRig rig;
    rig.engine.state().AwaitingResponse = true;
    rig.engine.state().ReadyToSend = false;
    // Both answers, 8 bytes each, are in the ring before the first pass, so the good one already
    // waits behind the bad one when recovery empties the buffers.
    rig.engine.ring().push("*CH=ZZ\r\n*CH=1B\r\n", 16);
    rig.drain();
    // The rest of the burst went with the cleared buffers.
    QCOMPARE(rig.recoveries, 1);
    QVERIFY(rig.responses.isEmpty());
    QCOMPARE(rig.port.clears, 1);
    // Without this change of flags the queue would go on waiting for an answer that was thrown
    // away.
    QVERIFY(!rig.engine.state().AwaitingResponse);
    QVERIFY(rig.engine.state().ReadyToSend);
    // Recovery is silent: it leaves neither a message in the monitor nor a warning.
    QVERIFY(rig.monitor.log.isEmpty());
    QVERIFY(rig.alerts.warnings.isEmpty());
}

void TestResponseParser::restartAnnouncementWaitsAndAsksMode()
{
    EngineRig rig;
    // Sending is blocked and nothing is queued, so the announcement itself has to bring about the
    // "@MO" and its release.
    rig.engine.state().ReadyToSend = false;
    rig.receive("*RSS\r\n");
    // The pause comes first, then "@MO" goes out paced like every command.
    QCOMPARE(rig.clock.waits, (QList<int>{2000, 5}));
    QCOMPARE(rig.port.lines, QList<QByteArray>{"@MO\r\n"});
}

void TestResponseParser::rsOnAirMonitorTab_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    // While the Air Monitor is active, a two-digit "RS" is dispatched as type 5, the number "AM"
    // has in the tables above. The decimal form keeps its own type 7.
    QTest::newRow("two-digit level") << QByteArray("*RS=A0\r\n") << 5 << 0xA0;
    QTest::newRow("decimal form stays decimal") << QByteArray("*RS=-95dBm\r\n") << 7 << 95;
}

void TestResponseParser::rsOnAirMonitorTab()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(int, value);
    EngineRig rig;
    rig.engine.state().airMonitorActive = true;
    // The channel answer behind the level is the second response counted below, and it is read
    // only if the parser has left the level's states.
    rig.receive(QByteArray(bytes + "*CH=01\r\n"));
    QCOMPARE(rig.recoveries, 0);
    QCOMPARE(rig.responses.size(), 2);
    QCOMPARE(rig.responses[0].type, type);
    QCOMPARE(rig.responses[0].value, value);
}

void TestResponseParser::failingHandlerIsRecovered()
{
    EngineRig rig;
    // The exception must be caught within the pump's work and end in one recovery, not reach the
    // test.
    rig.engine.dispatch().add(engine::ResponseType::CH,
                              [](const engine::Response &) { throw std::runtime_error("fault"); });
    rig.receive("*CH=1B\r\n");
    QCOMPARE(rig.recoveries, 1);
    // A later answer still gets through, so one failing handler does not stop the parser or the
    // dispatch.
    rig.receive("*MO=01\r\n");
    QCOMPARE(rig.responses.last().type, 36);
}

QTEST_GUILESS_MAIN(TestResponseParser)
#include "tst_responseparser.moc"
