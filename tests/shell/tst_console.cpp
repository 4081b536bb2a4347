/*
 * Drives the console as a user does, with keys, clicks and menu items, and checks the bytes on the
 * line, the monitor's text, the input lines, the lamps and the log file. ConsoleRig adds helpers
 * to WindowRig for this, and each test opens one on the virtual module, which answers by itself,
 * or on the scripted port, where the test feeds the answers. A test usually notes the monitor's
 * length or the bytes written so far, acts, and compares only what was added. The opening exchange
 * must be over before that mark is taken.
 */
#include "FileSystemConditions.h"
#include "WindowRig.h"
#include "console/Console.h"
#include "console/widgets/CommandIssuePage.h"
#include "console/widgets/CommandPanel.h"
#include "console/widgets/InputLine.h"
#include "console/widgets/InputLinesPanel.h"
#include "console/widgets/LampRow.h"
#include "console/widgets/PortLamp.h"
#include "console/widgets/PortTestPage.h"
#include "tools/widgets/IssueRateGroup.h"
#include "tools/widgets/SendTimeGroup.h"
#include "tools/widgets/ToolsPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <sys/stat.h>

using namespace zmt;
using console::CommandPanel;
using zmt::testing::WindowRig;

namespace {

// The window opened on the virtual module or on the scripted port, and the
// console's parts as the user reaches them.
struct ConsoleRig : WindowRig
{
    using WindowRig::WindowRig;

    // These accessors go through window(), which first flushes what waits for the next display
    // frame. A reference kept from an earlier call gets no such flush, which is why tests that
    // hold one call flushDisplays() before they read labels or lamps.
    console::InputLinesPanel &lines() { return *window().inputLines(); }
    console::CommandPanel &panel() { return *window().commandPanel(); }
    console::PortTestPage &portTest() { return *panel().portTest(); }

    // Stops as soon as the port is open. The opening exchange is still under way then, so tests
    // use openVirtual() or openFake(), which see it through.
    void open()
    {
        start();
        selectModel(0);
        pressComPort();
    }
    // The start-up exchange done.
    void openVirtual()
    {
        open();
        QTRY_VERIFY(monitorText().contains(QStringLiteral(">LoRa command mode")));
    }
    // Plays the module's side of the opening: channel 1B, then mode 03. The terminal asks for the
    // mode only after the channel is answered, so each answer is fed once its question is on the
    // wire. Both `fake` and `wire` are set when the port opens and cannot be used before open().
    // As the wire keeps all bytes since then, later tests compare against a saved copy plus the
    // new bytes.
    void openFake()
    {
        open();
        QTRY_COMPARE(wire->written(), QByteArray("@CH\r\n"));
        fake->feed("*CH=1B\r\n");
        QTRY_COMPARE(wire->written(), QByteArray("@CH\r\n@MO\r\n"));
        fake->feed("*MO=03\r\n");
        QTRY_VERIFY(monitorText().contains(QStringLiteral(">LoRa command mode")));
    }

    // Finds a button by its caption, in the whole window when no root is given, hidden pages
    // included. No match or a second match ends the program through qFatal, so a test cannot go on
    // with the wrong button. Where a caption occurs twice, pass a narrower root.
    QPushButton *button(const QString &caption, QWidget *under = nullptr)
    {
        QWidget *root = under ? under : &window();
        QPushButton *found = nullptr;
        for (QPushButton *b : root->findChildren<QPushButton *>()) {
            if (b->text() == caption) {
                if (found)
                    qFatal("two buttons captioned %s", qPrintable(caption));
                found = b;
            }
        }
        if (!found)
            qFatal("no button captioned %s", qPrintable(caption));
        return found;
    }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    void click(const QString &caption) { click(button(caption)); }
    // Clicks the tab itself instead of setting the index, so the panel sees what a user's click
    // causes. A failed QCOMPARE returns from this helper only; the test is marked as failed but
    // its remaining steps still run.
    void showSubTab(int index)
    {
        QTabBar *bar = panel().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(panel().currentIndex(), index);
    }
    // Types into the line and presses Enter.
    void enter(int line, const QString &text)
    {
        console::InputLine *field = lines().line(line);
        // The double click empties the line and gives it the focus; without it the new text would
        // join what the line still holds.
        QTest::mouseDClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Text an input method commits, as a Japanese one does once the user
    // confirms the conversion; key events carry no such text.
    void commit(int line, const QString &text)
    {
        // Only the commit string is set, with no text under conversion. sendEvent() delivers at
        // once, so the line has handled the text when this returns.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(lines().line(line)->lineEdit(), &event);
    }
    // The monitor's lines from `from` on, empty ones left out.
    QStringList monitorLines(qsizetype from = 0)
    {
        // `from` is a length of monitorText() noted earlier, so the result holds only what was
        // shown since.
        return monitorText().mid(from).split(u'\n', Qt::SkipEmptyParts);
    }
    // The line is a combo box and its items are the remembered commands, listed from the top.
    QStringList historyOf(int line)
    {
        QStringList items;
        for (int i = 0; i < lines().line(line)->count(); ++i)
            items.append(lines().line(line)->itemText(i));
        return items;
    }
    // Every command sent has had its answer and nothing waits to go.
    bool quiet(qsizetype from)
    {
        // Commands start with '@' and answers with '*', while the terminal's own '>' lines count
        // for neither. After "@GI" and "*GI=00" the counts are 1 and 1, which is quiet. More
        // answers than commands is fine too, since a module also reports unasked. With nothing
        // shown yet it is 0 and 0 and hence quiet, so a caller that expects an exchange must also
        // check that something appeared.
        const QStringList shown = monitorLines(from);
        const auto count = [&shown](QChar first) {
            return std::count_if(shown.cbegin(), shown.cend(),
                                 [first](const QString &l) { return l.startsWith(first); });
        };
        // The queue is checked too, because a command still waiting there is not in the monitor
        // and the line counts would miss it.
        return terminal().engine().queue().count() == 0 && count(u'*') >= count(u'@');
    }
    void flushDisplays() { window().pacer().flush(); }
};

// What a sub-tab has no room for is in reach of its scroll bars.
bool inReach(QWidget *tab)
{
    // A tab that is not a scroll area has nothing to scroll and passes.
    const auto *area = qobject_cast<QScrollArea *>(tab);
    if (!area)
        return true;
    const QWidget *page = area->widget();
    // Each direction is judged separately: a page 500 wide in a viewport 400 wide needs the
    // horizontal bar, but no vertical one if its height fits.
    const bool wide = page->width() > area->viewport()->width();
    const bool tall = page->height() > area->viewport()->height();
    return (!wide || area->horizontalScrollBar()->isVisible()) &&
           (!tall || area->verticalScrollBar()->isVisible());
}

// Entry 0 is the lamp of DIO1, so the list runs in the opposite direction to the bits of a written
// hex value, whose lowest bit stands last.
QList<bool> lampsLit(const console::LampRow *row)
{
    QList<bool> lit;
    for (int port = 0; port < console::LampRow::kPorts; ++port)
        lit.append(row->lamp(port)->isLit());
    return lit;
}

} // namespace

// A new test needs its slot declared here, and a table-driven one also a slot of the same name
// ending in _data. Rigs are local to each test, so history, log and warnings start empty every
// time.
class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void historyAcrossLines_data();
    void historyAcrossLines();
    void emptyLineSendsLineEndAlone_data();
    void emptyLineSendsLineEndAlone();
    void secondDataModeWritesEachKey_data();
    void secondDataModeWritesEachKey();
    void binaryDataInADataMode();
    void line1Counter();
    void japaneseGoesOutInTheEncoding_data();
    void japaneseGoesOutInTheEncoding();
    void inputMethodTextInTheSecondDataMode();
    void menuItemsActOnTheLines();
    void sendButtonsFollowThePort();
    void setChannel_data();
    void setChannel();
    void getLinkIdAnsweredInOrder();
    void subTabChangesQueue_data();
    void subTabChangesQueue();
    void portDirectionFromTheModule();
    void ioToggleOfDio3AndDio4_data();
    void ioToggleOfDio3AndDio4();
    void portReportAsksForTheOutputs();
    void everyButtonIsAnswered();
    void monitorLog_data();
    void monitorLog();
    void unopenableLogIsToldAndTheExchangeGoesOn_data();
    void unopenableLogIsToldAndTheExchangeGoesOn();
    void fullDiskUnderTheLogIsToldInABoxOnce();
    void hooksForTheOtherFeatures();
    void frameCountReadOut();
    void toolsSendLine1AndCountTheFramesBack();
    void screenshotsOfEachSubTab();
};

void TestConsole::historyAcrossLines_data()
{
    QTest::addColumn<QString>("fromLine2");
    QTest::addColumn<bool>("line3Remembers");
    QTest::newRow("@CH then @CH") << "@CH" << false;
    QTest::newRow("@GI then @CH") << "@GI" << true;
}

void TestConsole::historyAcrossLines()
{
    QFETCH(QString, fromLine2);
    QFETCH(bool, line3Remembers);
    ConsoleRig rig;
    rig.openVirtual();
    const qsizetype mark = rig.monitorText().size();
    rig.enter(2, fromLine2);
    QTRY_VERIFY(rig.quiet(mark));
    rig.enter(3, QStringLiteral("@CH"));
    QTRY_COMPARE(rig.monitorLines(mark).filter(QStringLiteral("*")).size(), 2);
    QCOMPARE(rig.historyOf(2), QStringList{fromLine2});
    QCOMPARE(rig.historyOf(3), line3Remembers ? QStringList{QStringLiteral("@CH")} : QStringList{});
    // The arrow keys offer what line 2 remembered.
    rig.lines().clearLine(2);
    // The line was cleared just before, so the text that comes back can only be from its history.
    QTest::keyClick(rig.lines().line(2), Qt::Key_Up);
    QCOMPARE(rig.lines().line(2)->currentText(), fromLine2);
}

void TestConsole::emptyLineSendsLineEndAlone_data()
{
    // A key of 0 is this table's mark for the Send button; the other rows give a real key and its
    // modifiers.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Send1") << 0 << Qt::KeyboardModifiers{};
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers{};
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers{Qt::ShiftModifier};
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers{Qt::ControlModifier};
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, not as Key_Return, so
    // it needs a row of its own.
    QTest::newRow("Alt+keypad Enter")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::AltModifier | Qt::KeypadModifier};
}

void TestConsole::emptyLineSendsLineEndAlone()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    rig.click(rig.lines().clearButton(1));
    QCOMPARE(rig.lines().line(1)->currentText(), QString());
    if (key == 0)
        rig.click(rig.lines().sendButton(1));
    else
        QTest::keyClick(rig.lines().line(1), Qt::Key(key), modifiers);
    // The opening's two commands come first and then a bare line end, with nothing before it.
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n@MO\r\n\r\n"));
    // Nothing was remembered before, so the empty line is not either.
    QCOMPARE(rig.historyOf(1), QStringList{});
}

void TestConsole::secondDataModeWritesEachKey_data()
{
    QTest::addColumn<console::DisplayMode>("display");
    QTest::addColumn<QString>("echo");
    QTest::newRow("text display") << console::DisplayMode::Text << "A";
    // The hex display shows a byte as its two digits, and 'A' is 0x41.
    QTest::newRow("hex display") << console::DisplayMode::Hex << "41";
}

void TestConsole::secondDataModeWritesEachKey()
{
    QFETCH(console::DisplayMode, display);
    QFETCH(QString, echo);
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    rig.enter(2, QStringLiteral("@MDBI"));
    QTRY_VERIFY(rig.wire->written().endsWith("@MDBI\r\n"));
    rig.fake->feed("*MD=BI\r\n");
    // The mode changes on the module's answer, not on the command, so the test waits for the state
    // before it types. A key pressed earlier would still be edited into the line.
    QTRY_COMPARE(rig.terminal().state().commMode, engine::CommMode::Data2);
    rig.window().monitor()->setDisplayMode(display);
    const QByteArray before = rig.wire->written();
    const qsizetype mark = rig.monitorText().size();

    console::InputLine *line = rig.lines().line(1);
    QTest::keyClick(line, 'A');
    // The key goes out alone, with no line end. It is echoed once in the monitor and leaves no
    // trace in the line, its history or its byte counter.
    QTRY_COMPARE(rig.wire->written(), before + "A");
    QCOMPARE(rig.monitorText().mid(mark), echo);
    QCOMPARE(line->currentText(), QString());
    QCOMPARE(line->count(), 0);
    QCOMPARE(rig.lines().sizeCounter(1)->text(), QStringLiteral("0"));
    // Enter sends the line, empty now, as data.
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(rig.wire->written(), before + "A\r\n");
}

void TestConsole::binaryDataInADataMode()
{
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    rig.enter(2, QStringLiteral("@MDTX"));
    QTRY_VERIFY(rig.wire->written().endsWith("@MDTX\r\n"));
    rig.fake->feed("*MD=TX\r\n");
    QTRY_COMPARE(rig.terminal().state().commMode, engine::CommMode::Data1);
    const QByteArray before = rig.wire->written();
    rig.window().monitor()->setDisplayMode(console::DisplayMode::Hex);
    const qsizetype mark = rig.monitorText().size();
    rig.click(rig.lines().binaryInput());
    // Digit pairs may stand apart or together and in either case: "00 41 0d0A" gives the four
    // bytes 00 41 0D 0A. The last two come from the typed digits, so no line end is added to
    // binary data.
    rig.enter(1, QStringLiteral("00 41 0d0A"));
    // The length 4 must be given, because the first byte is zero and a plain string literal would
    // end there.
    QTRY_COMPARE(rig.wire->written(), before + QByteArray("\x00\x41\r\n", 4));
    QCOMPARE(rig.monitorText().mid(mark), QStringLiteral("00410D0A"));
    // "41 4" leaves a single digit over. The warning quotes that piece and the whole line is held
    // back, the valid 41 included, so the wire is unchanged.
    rig.enter(1, QStringLiteral("41 4"));
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY(rig.dialogs.warnings.first().contains(QStringLiteral("\"4\"")));
    QCOMPARE(rig.wire->written(), before + QByteArray("\x00\x41\r\n", 4));
}

void TestConsole::line1Counter()
{
    ConsoleRig rig;
    rig.openVirtual();
    QCOMPARE(rig.lines().sizeCounter(1)->text(), QStringLiteral("10"));
    QCOMPARE(rig.lines().sizeCounter(2)->text(), QStringLiteral("3"));
    QTest::mouseDClick(rig.lines().line(1)->lineEdit(), Qt::LeftButton);
    QCOMPARE(rig.lines().line(1)->currentText(), QString());
    QCOMPARE(rig.lines().sizeCounter(1)->text(), QStringLiteral("0"));
    QTest::keyClicks(rig.lines().line(1), QStringLiteral("@DT02ab"));
    // The counter covers the line's own bytes and not the line end: "@DT02ab" is 7, although 9
    // bytes would go out.
    QCOMPARE(rig.lines().sizeCounter(1)->text(), QStringLiteral("7"));
    // The tools put a line in and hand it the keyboard.
    rig.lines().setLine1(QStringLiteral("@DT03xyz"));
    QCOMPARE(rig.lines().line1Text(), QStringLiteral("@DT03xyz"));
    QCOMPARE(rig.lines().sizeCounter(1)->text(), QStringLiteral("8"));
    // The cursor stands behind the last character, so further typing extends the text the tool put
    // in.
    QCOMPARE(rig.lines().line(1)->lineEdit()->cursorPosition(), 8);
}

void TestConsole::japaneseGoesOutInTheEncoding_data()
{
    QTest::addColumn<core::TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("counter");
    using enum core::TextEncoding;
    // Each kana takes two bytes in Shift_JIS, so the length digits say 06 and the counter shows 5
    // + 6 = 11. In UTF-8 each takes three, which makes 09 and 5 + 9 = 14.
    QTest::newRow("Shift_JIS") << ShiftJis << QByteArray("@DT06\x82\xA0\x82\xA2\x82\xA4\r\n")
                               << "11";
    QTest::newRow("UTF-8") << Utf8 << QByteArray("@DT09\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\n")
                           << "14";
    // An empty wire value marks the row where nothing may be sent; the counter then has no byte
    // count to show and stays blank.
    QTest::newRow("Latin-1 cannot hold it") << Latin1 << QByteArray() << "";
}

// "@DT0n" and three kana from an input method, then Enter: the counter shows
// the bytes the line takes, the wire carries them and the monitor shows the
// text as typed. A character the encoding cannot hold is named in a warning
// and nothing goes out: the next command is the next thing on the wire.
void TestConsole::japaneseGoesOutInTheEncoding()
{
    QFETCH(core::TextEncoding, encoding);
    QFETCH(QByteArray, wire);
    QFETCH(QString, counter);
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    // Set before any typing, so the counter and the sent bytes both use this encoding.
    rig.terminal().textEncoding().setEncoding(encoding);
    const QByteArray before = rig.wire->written();
    // Works the length digit out of the expected bytes by taking off 7, five for "@DT0n" and two
    // for the line end: 13 - 7 = 6 and 16 - 7 = 9. The row without a wire value uses 6 just to
    // have a complete command.
    const QString command = QStringLiteral("@DT0%1").arg(wire.isEmpty() ? 6 : wire.size() - 7);
    console::InputLine *line = rig.lines().line(1);
    QTest::mouseDClick(line->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(line, command);
    rig.commit(1, QStringLiteral("あいう"));
    QCOMPARE(line->currentText(), command + QStringLiteral("あいう"));
    QCOMPARE(rig.lines().sizeCounter(1)->text(), counter);
    QTest::keyClick(line, Qt::Key_Return);
    if (wire.isEmpty()) {
        QCOMPARE(rig.dialogs.warnings.size(), 1);
        QVERIFY2(rig.dialogs.warnings.first().startsWith(
                     QStringLiteral("\"あ\" (U+3042) cannot be sent in Latin-1")),
                 qPrintable(rig.dialogs.warnings.first()));
        // Waiting cannot prove that nothing was sent, so a known command follows. If it comes
        // directly after the earlier bytes, the refused line left none.
        rig.enter(2, QStringLiteral("@CH"));
        QTRY_COMPARE(rig.wire->written(), before + "@CH\r\n");
        return;
    }
    QTRY_COMPARE(rig.wire->written(), before + wire);
    QVERIFY(rig.dialogs.warnings.isEmpty());
    QTRY_VERIFY(rig.monitorText().contains(command + QStringLiteral("あいう\n")));
}

// In the second data mode a committed text goes to the port at once, as a
// typed key does, and the line stays empty.
void TestConsole::inputMethodTextInTheSecondDataMode()
{
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    rig.enter(2, QStringLiteral("@MDBI"));
    QTRY_VERIFY(rig.wire->written().endsWith("@MDBI\r\n"));
    rig.fake->feed("*MD=BI\r\n");
    QTRY_COMPARE(rig.terminal().state().commMode, engine::CommMode::Data2);
    const QByteArray before = rig.wire->written();
    const qsizetype mark = rig.monitorText().size();
    rig.commit(1, QStringLiteral("あ"));
    // 82 A0 is this kana in Shift_JIS, the encoding in use when neither the settings nor the test
    // choose another. Both bytes go out without a line end.
    QTRY_COMPARE(rig.wire->written(), before + "\x82\xA0");
    QCOMPARE(rig.monitorText().mid(mark), QStringLiteral("あ"));
    QCOMPARE(rig.lines().line(1)->currentText(), QString());
}

void TestConsole::menuItemsActOnTheLines()
{
    ConsoleRig rig;
    rig.openVirtual();
    using Item = console::ConsoleMenu::Item;
    console::MonitorPanel *monitor = rig.window().monitor();
    const qsizetype mark = rig.monitorText().size();
    monitor->menuAction(Item::TransmitLine2)->trigger();
    QTRY_COMPARE(rig.monitorLines(mark), (QStringList{"@CH", "*CH=1B"}));
    monitor->menuAction(Item::ClearLine2)->trigger();
    QCOMPARE(rig.lines().line(2)->currentText(), QString());
    // Clearing a line empties its text but keeps what it has remembered.
    QCOMPARE(rig.historyOf(2), QStringList{"@CH"});
    monitor->menuAction(Item::ClearLine1)->trigger();
    QCOMPARE(rig.lines().line(1)->currentText(), QString());
    QCOMPARE(monitor->menuAction(Item::TransmitLine1)->shortcut(), QKeySequence(Qt::Key_F8));
}

void TestConsole::sendButtonsFollowThePort()
{
    ConsoleRig rig;
    rig.openVirtual();
    QVERIFY(rig.lines().sendButton(1)->isEnabled());
    QVERIFY(rig.lines().sendButton(2)->isEnabled());
    rig.pressComPort();
    QVERIFY(!rig.lines().sendButton(1)->isEnabled());
    QVERIFY(!rig.lines().sendButton(2)->isEnabled());
    QVERIFY(rig.lines().sendButton(3)->isEnabled());
}

void TestConsole::setChannel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    // The channel goes out as two hex digits: 27 is 1B.
    QTest::newRow("channel 27") << 27 << "@CH1B"
                                << "*CH=1B";
    // With nothing selected the index is -1, which is written as the 32-bit value FFFFFFFF. The
    // command is still sent, and the module turns it down with an error answer.
    QTest::newRow("nothing selected") << -1 << "@CHFFFFFFFF"
                                      << "*ER=02";
}

void TestConsole::setChannel()
{
    QFETCH(int, index);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    ConsoleRig rig;
    rig.openVirtual();
    QComboBox *channels = rig.panel().commandIssue()->channelList();
    QCOMPARE(channels->count(), 117);
    // An entry shows the channel in hex and then in decimal: 7 * 16 + 4 = 116.
    QCOMPARE(channels->itemText(116), QStringLiteral("74  116"));
    // The opening exchange has already reported channel 1B, yet the list selects nothing on its
    // own account.
    QCOMPARE(channels->currentIndex(), -1);
    channels->setCurrentIndex(index);
    const qsizetype mark = rig.monitorText().size();
    rig.click(QStringLiteral("Set channel"));
    QTRY_COMPARE(rig.monitorLines(mark), (QStringList{command, answer}));
    QCOMPARE(rig.lines().line(2)->currentText(), command);
    QCOMPARE(rig.historyOf(2), QStringList{command});
    QTRY_COMPARE(QApplication::focusWidget(), rig.lines().line(2));
}

void TestConsole::getLinkIdAnsweredInOrder()
{
    ConsoleRig rig;
    rig.openVirtual();
    const qsizetype mark = rig.monitorText().size();
    rig.click(QStringLiteral("Get link ID"));
    // One click queues six commands, and each answer must stand directly below its own question.
    // The last line is the terminal's reading of the mode answer.
    QTRY_COMPARE(rig.monitorLines(mark),
                 (QStringList{"@CH", "*CH=1B", "@UI", "*UI=0000", "@GI", "*GI=00", "@EI", "*EI=01",
                              "@DI", "*DI=01", "@MO", "*MO=03", ">LoRa command mode"}));
    QVERIFY(rig.historyOf(2).isEmpty());
}

void TestConsole::subTabChangesQueue_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("exchange");
    QTest::addColumn<engine::ConsoleSubTab>("subTab");
    // The spread factor line is worked out from the answer: spread factor 7 means 2 to the power
    // of 7, or 128 chips.
    QTest::newRow("Tools") << int(CommandPanel::ToolsTab)
                           << QStringList{"@MO", "*MO=03", ">LoRa command mode",
                                          "@SF", "*SF=00", ">Spread factor=7 , Chip no.=128"}
                           << engine::ConsoleSubTab::Tools;
    QTest::newRow("Switching communication test")
        << int(CommandPanel::SwitchingTestTab)
        << QStringList{"@PS", "*PS=FF", "@PO", "*PO=FF", "@PI", "*PI=000000"}
        << engine::ConsoleSubTab::SwitchingTest;
    // This tab has nothing to ask the module, which the empty list stands for.
    QTest::newRow("Command issue") << int(CommandPanel::CommandIssueTab) << QStringList{}
                                   << engine::ConsoleSubTab::CommandIssue;
}

void TestConsole::subTabChangesQueue()
{
    QFETCH(int, tab);
    QFETCH(QStringList, exchange);
    QFETCH(engine::ConsoleSubTab, subTab);
    ConsoleRig rig;
    rig.openVirtual();
    QCOMPARE(rig.terminal().state().consoleSubTab, engine::ConsoleSubTab::None);
    // Going to Tools first makes the later click on Command issue a real change of tab. The
    // questions Tools asks must be finished, or they would still be in the queue that is checked
    // below.
    if (tab == CommandPanel::CommandIssueTab) {
        rig.showSubTab(CommandPanel::ToolsTab);
        QTRY_VERIFY(rig.quiet(0));
    }
    const qsizetype mark = rig.monitorText().size();
    rig.showSubTab(tab);
    QCOMPARE(rig.terminal().state().consoleSubTab, subTab);
    // With no exchange expected there is nothing to wait for; the queue must be empty right after
    // the click.
    if (exchange.isEmpty())
        QCOMPARE(rig.terminal().engine().queue().count(), 0);
    else
        QTRY_COMPARE(rig.monitorLines(mark), exchange);
}

void TestConsole::portDirectionFromTheModule()
{
    ConsoleRig rig;
    rig.openVirtual();
    rig.showSubTab(CommandPanel::SwitchingTestTab);
    console::PortTestPage &page = rig.portTest();
    rig.flushDisplays();
    // Before the module is heard from, the lamps show inputs and Value agrees.
    QCOMPARE(page.directionValue()->text(), QStringLiteral("FF"));
    // In the direction value a 1 bit is an input and a 0 bit an output. FE is 1111 1110, so only
    // bit 0, DIO1, becomes an output: its lamp lights and its toggle is pressed.
    rig.enter(2, QStringLiteral("@PSFE"));
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral("*PS=FE")));
    rig.flushDisplays();
    const QList<bool> dio1Only{true, false, false, false, false, false, false, false};
    QCOMPARE(lampsLit(page.directionLamps()), dio1Only);
    QCOMPARE(lampsLit(page.mirrorLamps()), dio1Only);
    QCOMPARE(page.directionValue()->text(), QStringLiteral("FE"));
    QVERIFY(page.ioToggle(0)->isChecked());
    QVERIFY(!page.ioToggle(1)->isChecked());
}

void TestConsole::ioToggleOfDio3AndDio4_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("command");
    // DIO3 and DIO4 change direction together, so a click on one toggle clears bits 2 and 3: FF
    // becomes 1111 0011, or F3. Storing adds "/w" to the command.
    QTest::newRow("not stored") << false << "@PSF3";
    QTest::newRow("stored") << true << "@PSF3/w";
}

void TestConsole::ioToggleOfDio3AndDio4()
{
    QFETCH(bool, store);
    QFETCH(QString, command);
    ConsoleRig rig;
    rig.openVirtual();
    rig.showSubTab(CommandPanel::SwitchingTestTab);
    // The tab asks for the port state when it opens. Those lines must be in before the mark is
    // taken, or they would mix with the toggle's exchange.
    QTRY_VERIFY(rig.quiet(0));
    console::PortTestPage &page = rig.portTest();
    if (store)
        rig.click(page.store());
    const qsizetype mark = rig.monitorText().size();
    rig.click(page.ioToggle(2));
    QTRY_COMPARE(rig.monitorLines(mark), (QStringList{command, "*PS=F3"}));
    // The store choice holds for one command and is off again afterwards, so the next toggle does
    // not store by accident.
    QVERIFY(!page.store()->isChecked());
    rig.flushDisplays();
    QCOMPARE(lampsLit(page.directionLamps()),
             (QList<bool>{false, false, true, true, false, false, false, false}));
    QCOMPARE(page.directionValue()->text(), QStringLiteral("F3"));
    QVERIFY(page.ioToggle(2)->isChecked());
}

void TestConsole::portReportAsksForTheOutputs()
{
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    const QByteArray before = rig.wire->written();
    // An unasked report from the module. Its last two digits, 5A, come back in the command the
    // terminal sends by itself.
    rig.fake->feed("*PR=02015A\r\n");
    QTRY_COMPARE(rig.wire->written(), before + "@PO5A\r\n");
    QVERIFY(rig.monitorText().contains(
        QStringLiteral(">When @PO command is issued, the status of the port will be set.\n")));
    rig.flushDisplays();
    console::PortTestPage &page = rig.portTest();
    // 5A is 0101 1010, and a lamp is lit for a 0 bit. Counted from the lowest bit, the zeros are
    // bits 0, 2, 5 and 7, which gives the pattern below.
    QCOMPARE(page.localLevel()->text(), QStringLiteral("5A"));
    QCOMPARE(lampsLit(page.localLamps()),
             (QList<bool>{true, false, true, false, false, true, false, true}));
}

// Each button once, in the panel's order, each exchange finished before the
// next button: the module takes every command the panel sends.
void TestConsole::everyButtonIsAnswered()
{
    ConsoleRig rig;
    rig.openVirtual();
    console::CommandIssuePage *issue = rig.panel().commandIssue();
    // The lists need a selection first: with none, a Set button would send a value the module
    // answers with an error, as in setChannel, and the last check here would fail.
    issue->channelList()->setCurrentIndex(0x1B);
    issue->idList()->setCurrentIndex(1);
    rig.portTest().portLevelList()->setCurrentIndex(0xFF);
    QList<QPushButton *> buttons = issue->findChildren<QPushButton *>();
    buttons += rig.portTest().findChildren<QPushButton *>();
    for (int line = 1; line <= 4; ++line)
        buttons.append(rig.lines().sendButton(line));
    QStringList pressed;
    for (QPushButton *b : buttons) {
        const qsizetype mark = rig.monitorText().size();
        rig.click(b);
        // quiet() is already true before a click has shown anything, so at least two lines, a
        // command and its answer, are required as well. On failure the message names the button
        // and what was shown.
        QTRY_VERIFY2(rig.quiet(mark) && rig.monitorLines(mark).size() >= 2,
                     qPrintable(b->text() + u' ' + rig.monitorLines(mark).join(u'|')));
        pressed.append(b->text());
    }
    // Compared by caption, so a button that is missing or renamed is noticed even though the loop
    // itself only presses what it finds.
    for (const QString &caption : console::CommandIssue::queryCaptions())
        QVERIFY2(pressed.contains(caption), qPrintable(caption));
    for (const char *caption : {"Get link ID",
                                "Get port state",
                                "FSK mode @MO01",
                                "LoRa mode @MO03",
                                "Initialize parameters",
                                "Initialize link parameters",
                                "Set channel",
                                "Set group ID",
                                "Set equip. ID",
                                "Set dest. ID",
                                "I/O",
                                "Set port",
                                "Send",
                                "Get",
                                "Set",
                                "@PM10",
                                "@PM20",
                                "Stop @PM00",
                                "Send1",
                                "Send4"})
        QVERIFY2(pressed.contains(QLatin1String(caption)), caption);
    const QString shown = rig.monitorText();
    // Being answered is not enough for quiet(), which also counts an error answer; this check
    // rules those out for the whole run.
    QVERIFY2(!shown.contains(QStringLiteral("*ER=")), qPrintable(shown));
}

void TestConsole::monitorLog_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("menu item") << true;
    QTest::newRow("start option") << false;
}

void TestConsole::monitorLog()
{
    QFETCH(bool, fromMenu);
    ConsoleRig rig;
    const QString path = rig.dir.filePath(QStringLiteral("monitor.log"));
    if (fromMenu) {
        rig.openVirtual();
        // The scripted dialog takes its file name from this queue, so the name must be there
        // before the action is triggered.
        rig.dialogs.fileNames.enqueue(path);
        rig.window().monitorLogAction()->trigger();
    } else {
        // An empty string means the log was opened. Started before the port, it also records the
        // opening exchange, which the last check of this test looks for.
        QCOMPARE(rig.startup->startMonitorLog(path), QString());
        rig.openVirtual();
    }
    QVERIFY(rig.window().monitorLogAction()->isChecked());
    rig.click(QStringLiteral("Get channel @CH"));
    QTRY_VERIFY(rig.monitorText().endsWith(QStringLiteral("@CH\n*CH=1B\n")));
    // The action is checked at this point, so triggering it again closes the log, and the file can
    // be read as a whole.
    rig.window().monitorLogAction()->trigger();
    QVERIFY(!rig.window().console().log().isOpen());

    // The first group takes the time down to the millisecond, the second the monitor's line.
    static const QRegularExpression stamped(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}) (.*)$"));
    QStringList texts;
    QString last;
    for (const QByteArray &line : zmt::testing::readAll(path).split('\n')) {
        // The file ends with a line end, so the split leaves an empty last piece.
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch match = stamped.match(QString::fromUtf8(line));
        QVERIFY2(match.hasMatch(), line.constData());
        // The stamp has a fixed width and runs from year to millisecond, so comparing the strings
        // compares the times. Equal stamps are allowed, as several lines may fall within one
        // millisecond.
        QVERIFY(match.captured(1) >= last);
        last = match.captured(1);
        texts.append(match.captured(2));
    }
    // The first entry names the log file itself, and the last two are the exchange from the
    // button, so nothing is written after it.
    QCOMPARE(texts.first(), QStringLiteral(">Monitor log to file: ") + path);
    const QStringList exchange{"@CH", "*CH=1B"};
    QCOMPARE(texts.mid(texts.size() - 2), exchange);
    if (!fromMenu)
        QVERIFY(texts.contains(QStringLiteral(">LoRa command mode")));
}

void TestConsole::unopenableLogIsToldAndTheExchangeGoesOn_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    const QString missing = QStringLiteral("No such file or directory");
    const QString fifo = QStringLiteral("a FIFO (named pipe), not a file");
    // The same causes are tried both ways, because the menu reports in a warning box and the start
    // option through its return value and the monitor.
    QTest::newRow("menu item") << true << false << missing;
    QTest::newRow("start option") << false << false << missing;
    // Opened as a file, it held the terminal before any window appeared.
    QTest::newRow("start option, FIFO") << false << true << fifo;
    QTest::newRow("menu item, FIFO") << true << true << fifo;
}

void TestConsole::unopenableLogIsToldAndTheExchangeGoesOn()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    ConsoleRig rig;
    // For the missing case the folder in the path does not exist, so the file cannot be created
    // either.
    const QString path = rig.dir.filePath(fifo ? QStringLiteral("monitor.log")
                                               : QStringLiteral("missing/monitor.log"));
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The beginning shared by the box, the return value and the monitor line; the checks use
    // startsWith or contains because more text may follow the reason.
    const QString told = QStringLiteral("The monitor log file ") + path +
                         QStringLiteral(" cannot be opened (") + reason + u')';
    if (fromMenu) {
        rig.openVirtual();
        rig.dialogs.fileNames.enqueue(path);
        rig.window().monitorLogAction()->trigger();
        QCOMPARE(rig.dialogs.warnings.size(), 1);
        QVERIFY2(rig.dialogs.warnings.first().startsWith(told),
                 qPrintable(rig.dialogs.warnings.first()));
    } else {
        // No window is up yet, so the failure is handed back to the caller and appears in the
        // monitor once the window is shown.
        QVERIFY(rig.startup->startMonitorLog(path).startsWith(told));
        rig.openVirtual();
        QVERIFY(rig.monitorText().contains(QLatin1Char('>') + told));
    }
    QVERIFY(!rig.window().monitorLogAction()->isChecked());
    rig.click(QStringLiteral("Get channel @CH"));
    QTRY_VERIFY(rig.monitorText().endsWith(QStringLiteral("@CH\n*CH=1B\n")));
    // The failed attempt must leave the path as it was: the pipe is still there, and no file has
    // appeared for the missing folder.
    QCOMPARE(QFileInfo(path).exists(), fifo);
}

// Under traffic the monitor's line about it scrolls away within a second:
// the box stays, once, and the menu item shows the log closed.
void TestConsole::fullDiskUnderTheLogIsToldInABoxOnce()
{
    ConsoleRig rig;
    rig.openVirtual();
    const QString path = rig.dir.filePath(QStringLiteral("monitor.log"));
    QCOMPARE(rig.startup->startMonitorLog(path), QString());
    {
        // The log already holds more: its next write fails as on a full disk.
        const zmt::testing::FileSizeLimit limit(8);
        rig.click(QStringLiteral("Get channel @CH"));
        // Waited for inside the block, because the limit has to be in force while the log writes;
        // it ends with the block.
        QTRY_VERIFY(!rig.window().console().log().isOpen());
    }
    QTRY_COMPARE(rig.dialogs.warnings.size(), 1);
    const QString told = QStringLiteral("The monitor log ") + path +
                         QStringLiteral(" could not be written (File too large); it is closed.");
    QCOMPARE(rig.dialogs.warnings.first(), told);
    // The same sentence also goes to the monitor as one of the terminal's own lines.
    QVERIFY(rig.monitorText().contains(QLatin1Char('>') + told));
    QVERIFY(!rig.window().monitorLogAction()->isChecked());

    // The opening's answer and the first click's, then the next.
    QTRY_COMPARE(rig.monitorText().count(QStringLiteral("*CH=1B")), 2);
    rig.click(QStringLiteral("Get channel @CH"));
    // A third answer shows that commands still go through, and reach the monitor, with the log
    // closed.
    QTRY_COMPARE(rig.monitorText().count(QStringLiteral("*CH=1B")), 3);
    // Gives a second box, if one were pending, the chance to open before the warnings are counted.
    QCoreApplication::processEvents();
    QCOMPARE(rig.dialogs.warnings.size(), 1);
}

// What the Air Monitor and the tools reach through the window.
void TestConsole::hooksForTheOtherFeatures()
{
    ConsoleRig rig;
    rig.openVirtual();
    QSignalSpy changed(&rig.panel(), &CommandPanel::settingListChanged);
    console::CommandIssuePage *issue = rig.panel().commandIssue();
    for (QComboBox *list : {issue->channelList(), issue->idList()}) {
        // Both lists start with nothing selected, so one Down key moves them to the first entry.
        // Each move reports one change, which gives two in all.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 0);
    }
    QCOMPARE(changed.size(), 2);

    // The time page's channel shows without the check a selection runs.
    rig.panel().showChannel(0x1B);
    QCOMPARE(issue->channelList()->currentText(), QStringLiteral("1B  27"));
    // 7F is 127, past the last channel 116, so no entry matches. The list then shows the bare hex
    // value with no selection, instead of keeping the channel shown before.
    rig.panel().showChannel(0x7F);
    QCOMPARE(issue->channelList()->currentIndex(), -1);
    QCOMPARE(issue->channelList()->currentText(), QStringLiteral("7F"));
    // Still two: showing a channel from outside must not count as a user's selection.
    QCOMPARE(changed.size(), 2);

    auto *tools = new QLabel(QStringLiteral("tools"));
    rig.panel().setToolsPage(tools);
    // The page was set while another tab was in front; it becomes visible once its tab is opened.
    rig.showSubTab(CommandPanel::ToolsTab);
    QVERIFY(tools->isVisible());
}

void TestConsole::frameCountReadOut()
{
    ConsoleRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.openFake();
    QSignalSpy counted(&rig.window().console().frames(), &console::DataFrameCounter::counted);
    // Two data frames in one piece of input. The first carries 3 bytes, abc, and the second 2
    // bytes, xy, so the read-out must show 2 frames and 5 bytes: the payload only, not the
    // headers.
    rig.fake->feed("*DR=03abc\r\n*DC=0102xy\r\n");
    QTRY_COMPARE(counted.size(), 2);
    // The counter signals at once, but its labels wait for the next display frame.
    rig.flushDisplays();
    QCOMPARE(rig.lines().frameCount()->text(), QStringLiteral("2"));
    QCOMPARE(rig.lines().frameBytes()->text(), QStringLiteral("5"));
    rig.click(rig.button(QStringLiteral("Reset")));
    rig.flushDisplays();
    QCOMPARE(rig.lines().frameCount()->text(), QStringLiteral("0"));
}

// The test tools in the "Tools" sub-tab: "Generate Tx data" fills line 1,
// one transmission sends it, and the far station's echo is counted back.
void TestConsole::toolsSendLine1AndCountTheFramesBack()
{
    ConsoleRig rig;
    rig.openVirtual();
    rig.showSubTab(CommandPanel::ToolsTab);
    QTRY_VERIFY(rig.quiet(0));
    tools::ToolsPanel &tools = *rig.window().toolsPanel();
    QVERIFY(tools.isVisible());
    // Accepts any modal dialog with its preset values, and must be set before the click that may
    // open one.
    rig.dialogs.onModal = [](QDialog &) { return int(QDialog::Accepted); };
    rig.click(tools.sendTime()->generateButton());
    // The length is in hex: 0A stands for the ten letters that follow.
    QCOMPARE(rig.lines().line1Text(), QStringLiteral("@DT0APPPPPPPPPP"));

    const qsizetype mark = rig.monitorText().size();
    tools.issueRate()->timesSpin()->setValue(1);
    rig.click(tools.issueRate()->startButton());
    QTRY_VERIFY(rig.monitorLines(mark).contains(QStringLiteral("@DT0APPPPPPPPPP")));
    // The caption is back to Start once the single transmission is out, even though the echo is
    // still to come.
    QCOMPARE(tools.issueRate()->startButton()->text(), QStringLiteral("Start"));
    // The echo takes its time to return, so this wait is allowed ten seconds, more than the usual
    // five.
    QTRY_VERIFY_WITH_TIMEOUT(rig.monitorText().mid(mark).contains(QStringLiteral("*DR=0A")), 10000);
    rig.flushDisplays();
    QTRY_COMPARE(tools.issueRate()->returnedLabel()->text(), QStringLiteral("1 / 1"));
}

void TestConsole::screenshotsOfEachSubTab()
{
    ConsoleRig rig;
    rig.openVirtual();
    // Indexed by tab number below, so there must be one name for each sub-tab, in the panel's
    // order.
    const char *names[] = {"command-issue", "tools", "switching-test"};
    for (const bool minimum : {false, true}) {
        if (minimum) {
            // A window cannot shrink below its minimum, so asking for one pixel gives the smallest
            // size a user can reach.
            rig.window().resize(1, 1);
            QTRY_COMPARE(rig.window().size(), rig.window().minimumSize());
            // Laid out again at the new size.
            QTRY_VERIFY(rig.panel().mapTo(&rig.window(), rig.panel().rect().bottomRight()).x() <
                        rig.window().width());
        }
        for (int tab = 0; tab < rig.panel().count(); ++tab) {
            rig.showSubTab(tab);
            QTRY_VERIFY(rig.quiet(0));
            // Polled because the scroll bars appear only when the page has been laid out at its
            // new size.
            QTRY_VERIFY(inReach(rig.panel().currentWidget()));
            rig.flushDisplays();
            zmt::testing::saveScreenshot(QStringLiteral("console-") + QLatin1String(names[tab]) +
                                         (minimum ? QStringLiteral("-minimum") : QString()));
        }
    }
    // The panels ask for no more room than the top bar does.
    const int left = qMax(rig.lines().minimumSizeHint().width(),
                          rig.window().monitor()->minimumSizeHint().width());
    // Adding the wider of the two left-hand panels to the command panel must stay below the top
    // bar's width, so the top bar alone decides how narrow the window can get.
    QVERIFY(left + rig.panel().minimumSizeHint().width() < rig.topBar().minimumSizeHint().width());
    QVERIFY2(rig.window().minimumSize().height() <= 600,
             qPrintable(QString::number(rig.window().minimumSize().height())));
}

// The generated main() creates the application object that the widgets in these tests need before
// any slot runs.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"
