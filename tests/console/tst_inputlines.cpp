/*
 * Types into the input lines, sends them and checks what the port receives, what the history
 * records and which warnings appear. The outcome depends on three settings: the communication
 * mode, the text encoding and whether the input is binary. InputLinesRig joins the lines to a fake
 * engine; its send() carries a text all the way to the port, while tests that need the state in
 * between call the lines and the pump themselves. Text that cannot be turned into bytes must leave
 * port, queue and history untouched.
 */
#include "EngineFakes.h"
#include "QueueOrder.h"
#include "console/InputLines.h"
#include "core/EncodingRule.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using console::InputLines;
using engine::CommMode;
using zmt::testing::EngineRig;

namespace {

// `lines` refers to `engine` and `encoding` and must stay declared below them, since members are
// initialised in that order.
struct InputLinesRig
{
    EngineRig engine;
    core::EncodingRule encoding;
    InputLines lines{engine.engine.features(), encoding};

    void setMode(CommMode mode) { engine.engine.state().commMode = mode; }
    // Sends the line's text and lets the pump write it.
    void send(int line, const QString &text)
    {
        lines.setText(line, text);
        lines.send(line);
        // The transmitter is reported empty before the pump takes its step, so a rig can send line
        // after line, with one written before the next is queued.
        engine.engine.portThread().transmitEmpty();
        engine.pump(1);
    }
    // Every line's history, as "line:entry" in order.
    QStringList histories() const
    {
        QStringList all;
        for (int line = 1; line <= InputLines::kLineCount; ++line) {
            for (const QString &entry : lines.history(line))
                all.append(QString::number(line) + u':' + entry);
        }
        return all;
    }
};

} // namespace

class TestInputLines : public QObject
{
    Q_OBJECT

private slots:
    void initialTexts();
    void historyIsSharedAcrossLines_data();
    void historyIsSharedAcrossLines();
    void commandModeSendsTheTextUnchanged_data();
    void commandModeSendsTheTextUnchanged();
    void dataModesSendWithoutHistory_data();
    void dataModesSendWithoutHistory();
    void keysGoStraightToThePortInTheSecondDataMode_data();
    void keysGoStraightToThePortInTheSecondDataMode();
    void textGoesOutInTheEncoding_data();
    void textGoesOutInTheEncoding();
    void binaryInput_data();
    void binaryInput();
    void historyStepsInTheOrderAdded();
    void setLine1TakesTheKeyboard();
};

void TestInputLines::initialTexts()
{
    InputLinesRig rig;
    QCOMPARE(rig.lines.text(1), QStringLiteral("@DT05PPPPP"));
    QCOMPARE(rig.lines.text(2), QStringLiteral("@CH"));
    QCOMPARE(rig.lines.text(3), QStringLiteral("@EI"));
    QCOMPARE(rig.lines.text(4), QStringLiteral("@DI"));
    // Filling in the first texts is not a send and must leave no trace in the history.
    QVERIFY(rig.histories().isEmpty());
    QVERIFY(rig.lines.LastHistoryText().isEmpty());
}

void TestInputLines::historyIsSharedAcrossLines_data()
{
    QTest::addColumn<QStringList>("sends");
    QTest::addColumn<QStringList>("histories");
    QTest::newRow("repeated on one line") << QStringList{"1 @CH", "1 @CH"} << QStringList{"1:@CH"};
    QTest::newRow("repeated from another line")
        << QStringList{"2 @CH", "3 @CH"} << QStringList{"2:@CH"};
    QTest::newRow("another text between")
        << QStringList{"2 @GI", "3 @CH"} << QStringList{"2:@GI", "3:@CH"};
    // The comparison looks at the latest entry and not at the whole history, so "@CH" is recorded
    // again once "@GI" has come between.
    QTest::newRow("earlier text again")
        << QStringList{"1 @CH", "1 @GI", "1 @CH"} << QStringList{"1:@CH", "1:@GI", "1:@CH"};
    // The latest text is empty at the start, so an empty line counts as a repetition of it. After
    // "@CH" it differs and is recorded, as the next row shows.
    QTest::newRow("empty line first") << QStringList{"1 "} << QStringList{};
    QTest::newRow("empty line after a command")
        << QStringList{"1 @CH", "1 "} << QStringList{"1:@CH", "1:"};
}

// Every send is queued however often it repeats; only the history is
// spared the repetition.
void TestInputLines::historyIsSharedAcrossLines()
{
    QFETCH(QStringList, sends);
    QFETCH(QStringList, histories);
    InputLinesRig rig;
    QByteArrayList wire;
    for (const QString &send : sends) {
        const QString text = send.mid(2);
        rig.send(send.at(0).digitValue(), text);
        wire.append(text.toLatin1() + "\r\n");
    }
    QCOMPARE(rig.histories(), histories);
    QCOMPARE(rig.engine.port.lines, wire);
    // This holds for repetitions as well: a text that was not recorded again is equal to the
    // latest one.
    QCOMPARE(rig.lines.LastHistoryText(), sends.last().mid(2));
}

void TestInputLines::commandModeSendsTheTextUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("command") << "@CH";
    QTest::newRow("empty line: CR LF alone") << "";
    QTest::newRow("blanks and lower case kept") << " @ch1b ";
}

void TestInputLines::commandModeSendsTheTextUnchanged()
{
    QFETCH(QString, text);
    InputLinesRig rig;
    // Lowered so that the check below shows send() raising it.
    rig.engine.engine.state().ReadyToSend = false;
    rig.lines.setText(2, text);
    rig.lines.send(2);
    // Both flags are read before the pump runs, so they are the work of send() and not of the
    // writing.
    QVERIFY(rig.engine.engine.state().AwaitingResponse);
    QVERIFY(rig.engine.engine.state().ReadyToSend);
    rig.engine.pump(1);
    QCOMPARE(rig.engine.port.lines, QByteArrayList{text.toLatin1() + "\r\n"});
}

void TestInputLines::dataModesSendWithoutHistory_data()
{
    QTest::addColumn<CommMode>("mode");
    QTest::newRow("first data mode") << CommMode::Data1;
    QTest::newRow("second data mode") << CommMode::Data2;
}

void TestInputLines::dataModesSendWithoutHistory()
{
    QFETCH(CommMode, mode);
    InputLinesRig rig;
    rig.setMode(mode);
    rig.send(1, QStringLiteral("hello"));
    // The line end is added in the data modes too; what they leave out is the history and the wait
    // for an answer.
    QCOMPARE(rig.engine.port.lines, QByteArrayList{"hello\r\n"});
    QVERIFY(rig.histories().isEmpty());
    QVERIFY(!rig.engine.engine.state().AwaitingResponse);
}

void TestInputLines::keysGoStraightToThePortInTheSecondDataMode_data()
{
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<bool>("straight");
    QTest::newRow("command mode") << CommMode::Command << false;
    QTest::newRow("first data mode") << CommMode::Data1 << false;
    QTest::newRow("second data mode") << CommMode::Data2 << true;
}

void TestInputLines::keysGoStraightToThePortInTheSecondDataMode()
{
    QFETCH(CommMode, mode);
    QFETCH(bool, straight);
    InputLinesRig rig;
    rig.send(3, QStringLiteral("@GI"));
    // Drops the "@GI" just written, so that what the port holds afterwards comes from the key.
    rig.engine.port.lines.clear();
    rig.setMode(mode);
    // Stands for the character the key leaves in the line. keyTyped() tells whether the key went
    // straight to the port, and keyReleased() then empties the line if the mode asks for it.
    rig.lines.setText(3, QStringLiteral("A"));
    QCOMPARE(rig.lines.keyTyped(QStringLiteral("A")), straight);
    rig.lines.keyReleased(3);
    if (straight) {
        // One byte, no line end, past the queue; echoed as data-mode traffic.
        QCOMPARE(rig.engine.port.lines, QByteArrayList{"A"});
        QCOMPARE(rig.engine.monitor.log.last(), QStringLiteral("rxdata:A"));
        QCOMPARE(rig.engine.engine.queue().count(), 0);
        QVERIFY(rig.lines.text(3).isEmpty());
        QVERIFY(rig.lines.history(3).isEmpty());
    } else {
        // Outside the second data mode a key is mere editing: nothing is written, and the text
        // waits in the line for a send.
        QVERIFY(rig.engine.port.lines.isEmpty());
        QCOMPARE(rig.lines.text(3), QStringLiteral("A"));
        QCOMPARE(rig.lines.history(3), QStringList{"@GI"});
    }
}

void TestInputLines::textGoesOutInTheEncoding_data()
{
    QTest::addColumn<core::TextEncoding>("encoding");
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");
    // The character named in the warning; empty when the text goes.
    QTest::addColumn<QString>("refused");

    using enum core::TextEncoding;
    const QString typed = QStringLiteral("@DT03あいう");
    QTest::newRow("Shift_JIS command")
        << ShiftJis << CommMode::Command << typed << QByteArray("@DT03\x82\xA0\x82\xA2\x82\xA4\r\n")
        << QString();
    QTest::newRow("UTF-8 command")
        << Utf8 << CommMode::Command << typed
        << QByteArray("@DT03\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\n") << QString();
    QTest::newRow("Latin-1 data") << Latin1 << CommMode::Data1 << QStringLiteral("caf\u00E9")
                                  << QByteArray("caf\xE9\r\n") << QString();
    // All three kana are missing from Latin-1; the warning names the first of them.
    QTest::newRow("kana in Latin-1 refused") << Latin1 << CommMode::Command << typed << QByteArray()
                                             << QStringLiteral("\"あ\" (U+3042)");
    QTest::newRow("snowman in Shift_JIS data refused")
        << ShiftJis << CommMode::Data1 << QStringLiteral("a☃") << QByteArray()
        << QStringLiteral("\"☃\" (U+2603)");
}

// The wire carries the encoding's bytes, and "Data size" counts them; a
// character the encoding cannot hold leaves the wire silent, the queue and
// the history untouched, and names itself in the warning.
void TestInputLines::textGoesOutInTheEncoding()
{
    QFETCH(core::TextEncoding, encoding);
    QFETCH(CommMode, mode);
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);
    QFETCH(QString, refused);
    InputLinesRig rig;
    rig.encoding.setEncoding(encoding);
    rig.setMode(mode);
    // Connected after setEncoding(), which signals a new size for the lines itself. What remains
    // to be counted is the one signal from setText().
    QSignalSpy sizes(&rig.lines, &InputLines::wireSizeChanged);
    rig.send(1, text);
    QCOMPARE(rig.engine.port.lines, wire.isEmpty() ? QByteArrayList{} : QByteArrayList{wire});
    // The size leaves out the CR LF added on sending: "caf\xE9\r\n" is 6 bytes on the wire and
    // counts as 4. A text that cannot be encoded has no size at all, which is not the same as size
    // 0.
    QCOMPARE(rig.lines.wireSize(1),
             refused.isEmpty() ? std::optional<qsizetype>(wire.size() - 2) : std::nullopt);
    QCOMPARE(rig.lines.line1Bytes(),
             refused.isEmpty() ? std::optional(wire.chopped(2)) : std::nullopt);
    QCOMPARE(sizes.size(), 1);
    if (refused.isEmpty()) {
        QVERIFY(rig.engine.alerts.warnings.isEmpty());
        QCOMPARE(rig.histories().size(), mode == CommMode::Command ? 1 : 0);
        return;
    }
    QCOMPARE(rig.engine.alerts.warnings.size(), 2);
    // Compared by its beginning, so the character and the name of the encoding are fixed while the
    // rest of the sentence may change.
    QVERIFY2(rig.engine.alerts.warnings.first().startsWith(refused +
                                                           QStringLiteral(" cannot be sent in ") +
                                                           core::textEncodingName(encoding)),
             qPrintable(rig.engine.alerts.warnings.first()));
    QVERIFY(rig.histories().isEmpty());
    QCOMPARE(rig.engine.engine.queue().count(), 0);
    // With nothing sent there is no answer to come, so the flag must stay down.
    QVERIFY(!rig.engine.engine.state().AwaitingResponse);

    // Typed straight to the port in the second data mode: refused alike.
    rig.setMode(CommMode::Data2);
    // One QChar is enough to take the last character whole, because the characters of the refused
    // rows lie in the Basic Multilingual Plane.
    QVERIFY(!rig.lines.keyTyped(text.right(1)));
    QVERIFY(rig.engine.port.lines.isEmpty());
    rig.encoding.setEncoding(core::TextEncoding::Utf8);
    // One signal from setText() and one for each line after the change of encoding, because the
    // same text may now need a different number of bytes.
    QCOMPARE(sizes.size(), 1 + InputLines::kLineCount);
    // The key that was refused goes out once the encoding can hold it, as its UTF-8 bytes and
    // without a line end.
    QVERIFY(rig.lines.keyTyped(text.right(1)));
    QCOMPARE(rig.engine.port.lines, QByteArrayList{text.right(1).toUtf8()});
}

void TestInputLines::binaryInput_data()
{
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("offending");
    // No line end is added to binary input. The CR LF written here is there because 0D 0A was
    // typed.
    QTest::newRow("pairs with blanks")
        << CommMode::Data1 << "41 42 0D 0A" << QByteArray("AB\r\n") << "";
    // Lower-case digits are accepted. The expected bytes need their explicit length of 3 because
    // the first is NUL.
    QTest::newRow("pairs run together")
        << CommMode::Data2 << "00ff7F" << QByteArray("\x00\xFF\x7F", 3) << "";
    // Blanks separate groups, a group may hold several bytes, and extra blanks do not matter.
    QTest::newRow("mixed") << CommMode::Data1 << " 4142  43 " << QByteArray("ABC") << "";
    // Nothing typed writes nothing and is no error, so no warning is expected.
    QTest::newRow("nothing typed") << CommMode::Data1 << "" << QByteArray() << "";
    // One bad group refuses the whole line: 41 and 42 are valid and still not written. The warning
    // quotes the group at fault.
    QTest::newRow("half a byte") << CommMode::Data1 << "41 4 42" << QByteArray() << "4";
    QTest::newRow("not hexadecimal") << CommMode::Data1 << "41 GG" << QByteArray() << "GG";
    // A group with an odd number of digits is quoted whole, since it cannot be told which digit is
    // missing its partner.
    QTest::newRow("odd digits run together") << CommMode::Data1 << "414" << QByteArray() << "414";
    // Commands are text whatever the input form.
    QTest::newRow("command mode") << CommMode::Command << "41 42" << QByteArray("41 42\r\n") << "";
}

void TestInputLines::binaryInput()
{
    QFETCH(CommMode, mode);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QFETCH(QString, offending);
    InputLinesRig rig;
    rig.setMode(mode);
    rig.lines.setBinaryInput(true);
    rig.send(1, text);
    QCOMPARE(rig.engine.port.lines, written.isEmpty() ? QByteArrayList{} : QByteArrayList{written});
    QCOMPARE(rig.engine.alerts.warnings.size(), offending.isEmpty() ? 0 : 1);
    if (!offending.isEmpty())
        QVERIFY(rig.engine.alerts.warnings.first().contains(u'"' + offending + u'"'));
    // The bytes are echoed as data-mode traffic in a single entry. Command mode is left out, as
    // are the rows that write nothing.
    if (mode != CommMode::Command && !written.isEmpty()) {
        QCOMPARE(rig.engine.monitor.log,
                 QStringList{QStringLiteral("rxdata:") + QString::fromLatin1(written)});
    }
    // Typing composes the bytes instead of sending each key.
    rig.setMode(CommMode::Data2);
    // In text input this mode would send the key at once. A single digit is just half a byte, so
    // here it has to wait in the line.
    QVERIFY(!rig.lines.keyTyped(QStringLiteral("4")));
}

void TestInputLines::historyStepsInTheOrderAdded()
{
    InputLinesRig rig;
    rig.send(1, QStringLiteral("@CH"));
    rig.send(1, QStringLiteral("@GI"));
    // A draft that is not sent. Stepping forward past the newest entry must bring it back.
    rig.lines.setText(1, QStringLiteral("@E"));
    // Moves one step and gives the new text, or "-" when there is nothing further in that
    // direction. The walk below goes from the draft to "@GI" and "@CH", stops there, and returns
    // through "@GI" to "@E".
    const auto step = [&rig](int direction) {
        return rig.lines.stepHistory(1, direction) ? rig.lines.text(1) : QStringLiteral("-");
    };
    QCOMPARE(step(-1), QStringLiteral("@GI"));
    QCOMPARE(step(-1), QStringLiteral("@CH"));
    QCOMPARE(step(-1), QStringLiteral("-"));
    QCOMPARE(step(+1), QStringLiteral("@GI"));
    QCOMPARE(step(+1), QStringLiteral("@E"));
    QCOMPARE(step(+1), QStringLiteral("-"));
    QVERIFY(!rig.lines.stepHistory(2, -1));
}

void TestInputLines::setLine1TakesTheKeyboard()
{
    InputLinesRig rig;
    QSignalSpy focus(&rig.lines, &InputLines::focusRequested);
    QSignalSpy text(&rig.lines, &InputLines::textChanged);
    rig.lines.setLine1(QStringLiteral("@DT03abc"));
    QCOMPARE(rig.lines.line1Text(), QStringLiteral("@DT03abc"));
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().first().toInt(), 1);
    QCOMPARE(text.size(), 1);
}

QTEST_GUILESS_MAIN(TestInputLines)
#include "tst_inputlines.moc"
