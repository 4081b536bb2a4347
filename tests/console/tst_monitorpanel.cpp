/*
 * Drives the console's monitor panel through real widgets and checks the text it shows, its line
 * and size counters, the hex code view, the context menu and the font and colour choices. A test
 * feeds text in by MonitorWrite, echoSent or echoReceived and calls flush before it looks, because
 * the panel holds text back and inserts it in larger pieces. The text area keeps one character for
 * a line break whatever arrived, so the size counter and the code view are what tell CR, LF and CR
 * LF apart. Dialogs are replaced by fakes whose answers are set before the menu action is
 * triggered.
 */
#include "DialogFakes.h"
#include "console/widgets/MonitorPanel.h"
#include "core/EncodingRule.h"
#include "ui/DisplayPacer.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace zmt::console;
using zmt::testing::ScriptedDialogs;
using Item = ConsoleMenu::Item;

namespace {

// The panel in a window of its own, beside a field and an input line, as it
// sits in the main window.
struct Window
{
    // The panel is built from these three, so they are declared before it. They also come before
    // the window: members are destroyed in reverse order, so the window deletes the panel while
    // they still exist.
    ScriptedDialogs dialogs;
    zmt::ui::DisplayPacer pacer;
    zmt::core::EncodingRule encoding;
    QWidget window;
    // These widgets start without a parent. Adding them to the window's layout in the constructor
    // hands them to the window, which then deletes them.
    MonitorPanel *panel = new MonitorPanel(dialogs, pacer, encoding);
    QLineEdit *field = new QLineEdit;
    QComboBox *inputLine = new QComboBox;
    QSpinBox *number = new QSpinBox;

    Window()
    {
        inputLine->setEditable(true);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        layout->addWidget(field);
        layout->addWidget(inputLine);
        layout->addWidget(number);
    }

    // Focus and shortcuts work only in an active window, so tests that rely on them call this
    // first and stop if it returns false.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QPlainTextEdit *main() const { return panel->mainMonitor(); }
    QString text() const { return main()->toPlainText(); }
    // Looks the counter up by object name below the panel and reads its text. The name has to
    // belong to an existing QLineEdit, since the result is used at once.
    QString counter(const char *name) const
    {
        return panel->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
    QString lines() const { return counter("LineCounter"); }
    QString size() const { return counter("SizeCounter"); }
    QPushButton *button(const char *name) const
    {
        return panel->findChild<QPushButton *>(QLatin1String(name));
    }
    // Flushes straight away, so the text is in the monitor and the counters are up to date on
    // return.
    void write(const QString &text)
    {
        panel->MonitorWrite(text);
        panel->flush();
    }
    // Sets the anchor first and then drags the position away from it, which leaves the stretch
    // between them selected: placeCaret(13, 7) selects characters 7 to 12. Without an anchor both
    // ends fall on the same place and nothing is selected. A line break counts as one position
    // here.
    void placeCaret(int position, int anchor = -1)
    {
        QTextCursor cursor = main()->textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() gives a copy, so the change shows only once it is set back.
        main()->setTextCursor(cursor);
    }
};

// A font dialog takes the focus while it is open, as the real one does.
struct FocusTakingDialogs final : zmt::ui::UserDialogs
{
    // Receives the focus during pickFont, which uses it unchecked, so it must be set before "Set
    // font" is triggered.
    QWidget *dialogField = nullptr;
    QFont chosen;
    // The font each pickFont call was asked to start from, in call order.
    QList<QFont> initials;

    void beep() override {}
    void warn(const QString &) override {}
    int runModal(QDialog &) override { return QDialog::Rejected; }
    std::optional<QColor> pickColour(QWidget *, const QColor &, ColourDialog) override
    {
        return std::nullopt;
    }
    // Leaves the apply callback alone, so a font can reach a widget only through the returned
    // value.
    std::optional<QFont> pickFont(QWidget *, const QFont &initial,
                                  const std::function<void(const QFont &)> &) override
    {
        initials.append(initial);
        // Moves the focus before returning. A panel that looked for the focused widget only after
        // the dialog would put the font on this field instead of the monitor.
        dialogField->setFocus();
        return chosen;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for its namesake, which then runs once for each row with a new
// window.
class TestMonitorPanel : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyInTextMode();
    void capClearsOnlyBeyondTheLimit();
    void lineBreakSplitAcrossChunksIsOne();
    void breaksCountAsReceived_data();
    void breaksCountAsReceived();
    void breaksKeepTheirKindWhenTextGoesBetween();
    void displayModeAppliesToNewText();
    void textShowsInTheTerminalsEncoding();
    void writesAtUsersCaret();
    void jumpToLastReturnsToEnd();
    void clearEmptiesAndCounts();
    void dispCode_data();
    void dispCode();
    void codeMonitorCap();
    void setFontGoesToFocusedTextControl_data();
    void setFontGoesToFocusedTextControl();
    void setFontGoesWhereFocusWasBeforeDialog();
    void screenColourRecoloursMainMonitorOnly();
    void menuItems();
    void menuSeparatorsAreRules();
    void menuShortcutsActWindowWide();
    void burstIsInsertedInFewPieces_data();
    void burstIsInsertedInFewPieces();
};

// The size counter does not start as a count: it reads 65535 over an empty monitor.
// clearEmptiesAndCounts shows that clearing turns it into 0.
void TestMonitorPanel::startsEmptyInTextMode()
{
    Window w;
    QCOMPARE(w.panel->displayMode(), DisplayMode::Text);
    QVERIFY(w.text().isEmpty());
    QVERIFY(w.panel->codeMonitor()->toPlainText().isEmpty());
    QCOMPARE(w.lines(), QStringLiteral("0"));
    QCOMPARE(w.size(), QStringLiteral("65535"));
    QCOMPARE(w.main()->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(w.main()->toolTip(),
             QStringLiteral("Display the commands and receive responses. "
                            "The display contents can be copied and printed."));
}

// Each line is 98 characters and a CR LF, which counts as two.
void TestMonitorPanel::capClearsOnlyBeyondTheLimit()
{
    Window w;
    const QString line = QString(98, QLatin1Char('A')) + QStringLiteral("\r\n");
    // 3000 lines of 100 received characters make exactly 300000, which still fits. The text area
    // holds 99 for each line, because CR LF becomes one break there.
    w.write(line.repeated(3000));
    QCOMPARE(w.size(), QStringLiteral("300000"));
    QCOMPARE(w.lines(), QStringLiteral("3000"));
    QCOMPARE(w.text().size(), 3000 * 99);

    // The 300001st character empties the whole monitor, the new B included, rather than dropping
    // the oldest lines.
    w.write(QStringLiteral("B"));
    QVERIFY(w.text().isEmpty());
    QCOMPARE(w.lines(), QStringLiteral("0"));
    QCOMPARE(w.size(), QStringLiteral("0"));

    // Counting starts afresh after the clear: three characters and CR LF make 5, though the
    // monitor holds only 4.
    w.write(QStringLiteral(">ok\r\n"));
    QCOMPARE(w.text(), QStringLiteral(">ok\n"));
    QCOMPARE(w.lines(), QStringLiteral("1"));
    QCOMPARE(w.size(), QStringLiteral("5"));
}

// The panel has to remember a CR at the end of one chunk even across a flush. The LF opening the
// second chunk completes that pair and adds no line. The last LF follows a pair that is already
// complete, so it is a break of its own and the third line.
void TestMonitorPanel::lineBreakSplitAcrossChunksIsOne()
{
    Window w;
    w.panel->echoReceived("*CH=1B\r", false);
    w.panel->flush();
    w.panel->echoReceived("\n*EI=01\r\n", false);
    w.panel->flush();
    w.panel->echoReceived("\n", false);
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("*CH=1B\n*EI=01\n\n"));
    QCOMPARE(w.lines(), QStringLiteral("3"));
}

// "Data size" and "Disp. code" see the characters that arrived, whichever
// break the text area made of them.
void TestMonitorPanel::breaksCountAsReceived_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("code");

    QTest::newRow("CR LF") << QList<QByteArray>{"@CH\r\n"} << "5"
                           << "40 43 48 0D 0A ";
    QTest::newRow("CR LF split between chunks") << QList<QByteArray>{"*\r", "\n*"} << "4"
                                                << "2A 0D 0A 2A ";
    QTest::newRow("lone LF") << QList<QByteArray>{"A\nB"} << "3"
                             << "41 0A 42 ";
    QTest::newRow("lone CR") << QList<QByteArray>{"A\rB"} << "3"
                             << "41 0D 42 ";
    // When the first chunk is flushed it is still open whether an LF will follow the CR. The B
    // settles it as a lone CR, which counts one: A, CR, B, CR, LF make 5.
    QTest::newRow("CR ending a chunk, no LF after it") << QList<QByteArray>{"A\r", "B\r\n"} << "5"
                                                       << "41 0D 42 0D 0A ";
    // Five letters, three CR LFs of two and two lone breaks of one: 5 + 6 + 2 = 13.
    QTest::newRow("lone breaks among CR LFs") << QList<QByteArray>{"A\r\nB\nC\r\nD\rE\r\n"} << "13"
                                              << "41 0D 0A 42 0A 43 0D 0A 44 0D 45 0D 0A ";
}

// Checks each row twice, by the size counter and by the code view, since the monitor's own text
// would look the same for the different breaks.
void TestMonitorPanel::breaksCountAsReceived()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QString, size);
    QFETCH(QString, code);
    Window w;
    for (const QByteArray &chunk : chunks) {
        w.panel->echoReceived(chunk, false);
        w.panel->flush();
    }
    QCOMPARE(w.size(), size);
    w.button("DispCodeButton")->click();
    QCOMPARE(w.panel->codeMonitor()->toPlainText(), code);
}

// Text written into the middle of a line splits it: the new break is the
// written one, and the line's own break stays at its end.
void TestMonitorPanel::breaksKeepTheirKindWhenTextGoesBetween()
{
    Window w;
    // The count begins at 6 for "first" with its LF and 8 for "second" with CR LF. The three
    // characters written at position 2 bring 14 to 17. In the codes the new 0D 0A comes after the
    // Z, while the 0A stays behind "rst".
    w.write(QStringLiteral("first\nsecond\r\n"));
    w.placeCaret(2);
    w.write(QStringLiteral("Z\r\n"));
    QCOMPARE(w.text(), QStringLiteral("fiZ\nrst\nsecond\n"));
    QCOMPARE(w.size(), QStringLiteral("17"));
    w.button("DispCodeButton")->click();
    QCOMPARE(w.panel->codeMonitor()->toPlainText(),
             QStringLiteral("66 69 5A 0D 0A 72 73 74 0A 73 65 63 6F 6E 64 0D 0A "));

    // Replacing a selection that holds the lone LF takes it out of the count.
    w.placeCaret(11, 4); // "rst\nsec"
    // The selection is seven characters, its LF counting one, so 17 - 7 + 1 = 11. Had the break
    // been taken for a CR LF, the counter would read 10.
    w.write(QStringLiteral("Q"));
    QCOMPARE(w.text(), QStringLiteral("fiZ\nQond\n"));
    QCOMPARE(w.size(), QStringLiteral("11"));
}

// The mode is applied as text arrives, not when it is flushed: one flush at the end still gives
// the early pieces in hex and the later ones as text.
void TestMonitorPanel::displayModeAppliesToNewText()
{
    Window w;
    w.panel->setDisplayMode(DisplayMode::Hex);
    // In hex a sent command is followed by a line break of the monitor's own, after the codes 0D
    // 0A. Received bytes get none, so what comes next continues on the same line.
    w.panel->echoSent("@CH\r\n");
    w.panel->echoReceived("*\r\n", false);
    // The true argument, data mode, drops the space after each byte: A and CR show as 410D, not as
    // "41 0D ".
    w.panel->echoReceived("A\r", true);
    w.panel->setDisplayMode(DisplayMode::Text);
    w.panel->echoReceived("*CH=1B\r\n", false);
    w.panel->echoSent("@EI\r\n");
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("40 43 48 0D 0A \n2A 0D 0A 410D*CH=1B\n@EI\n"));
}

// A character cut between two reads shows whole; what goes out shows as it
// was typed; a change of encoding applies from the next read on, and the
// byte the old encoding still held is not lost.
void TestMonitorPanel::textShowsInTheTerminalsEncoding()
{
    Window w;
    // In the encoding the panel starts with, 82 A0 is one character. The received text then stops
    // after 82, so that byte is held back and the first check ends at "*DR=02".
    w.panel->echoSent("@DT02\x82\xA0\r\n");
    w.panel->echoReceived("*DR=02\x82", true);
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("@DT02あ\n*DR=02"));
    // A0 completes the held 82. The 81 behind it opens another character and is held in its turn.
    w.panel->echoReceived("\xA0\x81", true);
    w.encoding.setEncoding(zmt::core::TextEncoding::Utf8);
    // The first read after the change finds 81 left from the old encoding and shows it as the four
    // characters \x81, ahead of the line break. E3 81 is then held as the start of a UTF-8
    // character, which the 82 of the next read completes.
    w.panel->echoReceived("\r\n\xE3\x81", true);
    w.panel->echoReceived("\x82", true);
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("@DT02あ\n*DR=02あ\\x81\nあ"));
}

void TestMonitorPanel::writesAtUsersCaret()
{
    Window w;
    w.write(QStringLiteral("first\r\nsecond\r\n"));
    // Position 5 lies between "first" and its break, so the X joins that line and the caret moves
    // on to 6.
    w.placeCaret(5);
    w.panel->echoReceived("X", false);
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("firstX\nsecond\n"));
    QCOMPARE(w.main()->textCursor().position(), 6);

    // A partial selection is replaced by arriving text, as typing would do: "second" at 7 to 12
    // gives way to four characters and the caret ends at 7 + 4 = 11. Only a selection of the whole
    // log, tested next, is spared.
    w.placeCaret(13, 7); // "second"
    w.write(QStringLiteral(">msg"));
    QCOMPARE(w.text(), QStringLiteral("firstX\n>msg\n"));
    QCOMPARE(w.main()->textCursor().position(), 11);
    QVERIFY(!w.main()->textCursor().hasSelection());

    // Between "Select All" and "Copy to clipboard" arriving traffic must not
    // replace the log: it goes to the end, and the whole log stays selected.
    w.panel->menuAction(Item::SelectAll)->trigger();
    w.panel->echoReceived("*CH=1B\r\n", false);
    w.panel->flush();
    QCOMPARE(w.text(), QStringLiteral("firstX\n>msg\n*CH=1B\n"));
    // selectedText() gives paragraph breaks as U+2029 where toPlainText() gives a newline, hence
    // the different expected string.
    QCOMPARE(w.main()->textCursor().selectedText(),
             QStringLiteral("firstX\u2029>msg\u2029*CH=1B\u2029"));
}

// New text goes in at the caret, so a reader who has clicked into the log needs a way back to its
// end. Both the menu item and a double click are tried, each followed by a write that has to land
// last.
void TestMonitorPanel::jumpToLastReturnsToEnd()
{
    Window w;
    QVERIFY(w.showActive());
    w.write(QStringLiteral("one\r\ntwo\r\n"));

    w.placeCaret(1);
    w.panel->menuAction(Item::JumpToLast)->trigger();
    w.write(QStringLiteral("three"));
    QCOMPARE(w.text(), QStringLiteral("one\ntwo\nthree"));

    w.placeCaret(2, 0);
    // The click goes to the viewport, which is where a text area takes its mouse events. By
    // default a double click selects a word, which the next write would replace, so the selection
    // must be gone as well.
    QTest::mouseDClick(w.main()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w.main()->textCursor().hasSelection());
    w.write(QStringLiteral("!"));
    QCOMPARE(w.text(), QStringLiteral("one\ntwo\nthree!"));

    QPlainTextEdit *code = w.panel->codeMonitor();
    code->setPlainText(QStringLiteral("41 42 "));
    code->moveCursor(QTextCursor::Start);
    QTest::mouseDClick(code->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // "41 42 " is six characters long, so 6 is the end of the text.
    QCOMPARE(code->textCursor().position(), 6);
}

void TestMonitorPanel::clearEmptiesAndCounts()
{
    Window w;
    w.button("ClearButton")->click();
    QCOMPARE(w.lines(), QStringLiteral("0"));
    QCOMPARE(w.size(), QStringLiteral("0"));

    // The unfinished line "b" counts as a line, giving 2, whereas text that ends in a break adds
    // no empty line to the count. The size is 4 with the CR LF as two.
    w.write(QStringLiteral("a\r\nb"));
    QCOMPARE(w.lines(), QStringLiteral("2"));
    QCOMPARE(w.size(), QStringLiteral("4"));
    // This text is still queued when the monitor is cleared. Clearing must drop the queue too, or
    // the flush below would bring the text back into an empty monitor.
    w.panel->MonitorWrite(QStringLiteral("still waiting"));
    w.panel->menuAction(Item::ClearMainMonitor)->trigger();
    w.panel->flush();
    QVERIFY(w.text().isEmpty());
    QCOMPARE(w.lines(), QStringLiteral("0"));
    QCOMPARE(w.size(), QStringLiteral("0"));
}

void TestMonitorPanel::dispCode_data()
{
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<QString>("code");

    QTest::newRow("empty") << QString() << QString();
    // At most 200 characters are turned into codes, here 600 characters of output for 250 of
    // input. With one letter throughout, the row does not tell which 200 are taken.
    QTest::newRow("250 characters")
        << QString(250, QLatin1Char('Z')) << QStringLiteral("5A ").repeated(200);
    // The limit is on characters, but the codes are of encoded bytes: the last character gives
    // two, 82 and A0.
    QTest::newRow("line break and a character of two bytes")
        << QStringLiteral("*\r\nあ") << QStringLiteral("2A 0D 0A 82 A0 ");
}

void TestMonitorPanel::dispCode()
{
    QFETCH(QString, monitor);
    QFETCH(QString, code);
    Window w;
    // Old content shows that the codes replace what was there, even when the monitor is empty and
    // there is nothing to convert.
    w.panel->codeMonitor()->setPlainText(QStringLiteral("old"));
    w.write(monitor);
    // Puts the caret at the start, so that finding it at the end afterwards, with no selection, is
    // the button's doing.
    w.placeCaret(0);

    w.button("DispCodeButton")->click();
    QCOMPARE(w.panel->codeMonitor()->toPlainText(), code);
    QVERIFY(!w.main()->textCursor().hasSelection());
    QCOMPARE(w.main()->textCursor().position(), w.text().size());
}

// As in the main monitor, text of exactly the cap stays and one character more clears it all. The
// text goes straight into the widget, so the cap has to act on the widget's own changes and not
// just on the "Disp. code" button.
void TestMonitorPanel::codeMonitorCap()
{
    Window w;
    QPlainTextEdit *code = w.panel->codeMonitor();
    code->insertPlainText(QString(MonitorPanel::kCodeMonitorCap, QLatin1Char('0')));
    QCOMPARE(code->toPlainText().size(), MonitorPanel::kCodeMonitorCap);
    code->insertPlainText(QStringLiteral("1"));
    QVERIFY(code->toPlainText().isEmpty());

    code->insertPlainText(QStringLiteral("41 "));
    w.panel->menuAction(Item::ClearCodeMonitor)->trigger();
    QVERIFY(code->toPlainText().isEmpty());
}

void TestMonitorPanel::setFontGoesToFocusedTextControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("takesFont");

    QTest::newRow("main monitor") << "main" << true;
    QTest::newRow("code monitor") << "code" << true;
    QTest::newRow("single-line field") << "field" << true;
    // An editable combo box and a spin box hold a line edit inside them, yet they count as
    // controls that keep their font.
    QTest::newRow("input line") << "inputLine" << false;
    QTest::newRow("spin box") << "number" << false;
    QTest::newRow("button") << "button" << false;
}

void TestMonitorPanel::setFontGoesToFocusedTextControl()
{
    QFETCH(QString, focus);
    QFETCH(bool, takesFont);
    Window w;
    QVERIFY(w.showActive());
    const QHash<QString, QWidget *> controls = {
        {"main", w.main()},   {"code", w.panel->codeMonitor()},
        {"field", w.field},   {"inputLine", w.inputLine},
        {"number", w.number}, {"button", w.button("ClearButton")},
    };
    QWidget *target = controls.value(focus);
    target->setFocus();
    // Read back instead of using the target, since a widget may pass its focus on to a proxy. The
    // font is judged on the widget that really has the focus.
    QWidget *focused = QApplication::focusWidget();
    const QFont before = focused->font();

    QFont applied(QStringLiteral("Serif"));
    applied.setPixelSize(21);
    QFont chosen(QStringLiteral("Serif"));
    chosen.setPixelSize(17);
    chosen.setUnderline(true);

    w.dialogs.appliedFonts = {applied};
    // The dialog ends without a choice, so size 21 can only come from the font applied while it
    // was open. That font has to survive the cancel.
    w.dialogs.fonts.enqueue(std::nullopt);
    w.panel->menuAction(Item::SetFont)->trigger();
    QCOMPARE(focused->font().pixelSize(), takesFont ? 21 : before.pixelSize());

    // Nothing is applied in the second round, which leaves the returned font as the only source.
    // It differs from the first in size and underline, so a leftover of round one would fail the
    // comparison.
    w.dialogs.appliedFonts.clear();
    w.dialogs.fonts.enqueue(chosen);
    w.panel->menuAction(Item::SetFont)->trigger();
    QCOMPARE(focused->font() == chosen, takesFont);
    if (!takesFont)
        QCOMPARE(focused->font(), before);
}

void TestMonitorPanel::setFontGoesWhereFocusWasBeforeDialog()
{
    // Window has the scripted dialogs built in, so this test sets up its own window around dialogs
    // that move the focus. The order of declaration matters here for the same reason as there.
    FocusTakingDialogs dialogs;
    zmt::ui::DisplayPacer pacer;
    zmt::core::EncodingRule encoding;
    QWidget window;
    auto *panel = new MonitorPanel(dialogs, pacer, encoding);
    auto *field = new QLineEdit;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(panel);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    dialogs.dialogField = field;
    dialogs.chosen = QFont(QStringLiteral("Serif"));
    dialogs.chosen.setPixelSize(19);
    const QFont fieldFont = field->font();
    panel->mainMonitor()->setFocus();
    panel->menuAction(Item::SetFont)->trigger();
    QCOMPARE(panel->mainMonitor()->font(), dialogs.chosen);
    // Compared before the second "Set font", which begins with whatever focus the first dialog
    // left behind.
    QCOMPARE(field->font(), fieldFont);

    // The dialog starts from its own last choice, first the console's face.
    panel->menuAction(Item::SetFont)->trigger();
    QCOMPARE(dialogs.initials.size(), 2);
    QCOMPARE(dialogs.initials.at(0).families().value(0), QStringLiteral("IPAGothic"));
    QCOMPARE(dialogs.initials.at(0).pixelSize(), 13);
    QCOMPARE(dialogs.initials.at(1), dialogs.chosen);
}

void TestMonitorPanel::screenColourRecoloursMainMonitorOnly()
{
    Window w;
    w.panel->setConsoleColours(Qt::white, QColor(0x00, 0x00, 0x80));
    // Taken after the first setConsoleColours, so the later comparisons show that neither the menu
    // nor another setConsoleColours changes the code monitor's background.
    const QColor codeBack = w.panel->codeMonitor()->palette().color(QPalette::Base);

    // A cancelled dialog must leave the background as it was.
    w.dialogs.colours.enqueue(std::nullopt);
    w.panel->menuAction(Item::ScreenColour)->trigger();
    QCOMPARE(w.main()->palette().color(QPalette::Base), QColor(0x00, 0x00, 0x80));

    w.dialogs.colours.enqueue(QColor(Qt::darkGreen));
    w.panel->menuAction(Item::ScreenColour)->trigger();
    QCOMPARE(w.main()->palette().color(QPalette::Base), QColor(Qt::darkGreen));
    QCOMPARE(w.main()->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(w.panel->codeMonitor()->palette().color(QPalette::Base), codeBack);
    QCOMPARE(w.dialogs.colourKinds,
             QList<ScriptedDialogs::ColourDialog>(2, ScriptedDialogs::ColourDialog::CustomSolid));

    // Console colours set later win over the background picked from the menu.
    w.panel->setConsoleColours(Qt::yellow, Qt::black);
    QCOMPARE(w.main()->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(w.main()->palette().color(QPalette::Text), QColor(Qt::yellow));
    QCOMPARE(w.panel->codeMonitor()->palette().color(QPalette::Base), codeBack);
}

// Writes each action as its text, a bar and its shortcut, so one list comparison covers order,
// wording and keys. A separator that carried a text would show it after the prefix and fail. The
// two spaces after "Transmit" belong to the wording.
void TestMonitorPanel::menuItems()
{
    Window w;
    QStringList shown;
    for (const QAction *action : w.panel->contextMenu()->actions()) {
        const QString shortcut = action->shortcut().toString();
        shown.append((action->isSeparator() ? QStringLiteral("separator ") : QString()) +
                     action->text() + (shortcut.isEmpty() ? QString() : u'|' + shortcut));
    }
    const QStringList expected = {
        "Select All|F3",
        "Copy to clipboard|F4",
        "Clear code monitor|F6",
        "Clear main monitor|F7",
        "Transmit  input line 1|F8",
        "Clear input line 1|Shift+F8",
        "Transmit  input line 2|F9",
        "Clear input line 2|Shift+F9",
        "separator ",
        "Set font",
        "Screen colour",
        "separator ",
        "Jump to last|Shift+F7",
    };
    QCOMPARE(shown, expected);
    QCOMPARE(w.panel->menuAction(Item::JumpToLast)->text(), QStringLiteral("Jump to last"));
    QCOMPARE(w.panel->menuAction(Item::SelectAll)->text(), QStringLiteral("Select All"));
}

// A separator with a text is drawn as a row of that text; the menu's are
// thin rules: in the menu's picture, a thin row whose ink runs unbroken.
void TestMonitorPanel::menuSeparatorsAreRules()
{
    Window w;
    ConsoleMenu *menu = w.panel->contextMenu();
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage picture = menu->grab().toImage();
    // The menu's frame is cut off at both sides, as its border would count as ink in the row.
    const int frame = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu);
    int separators = 0;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            continue;
        ++separators;
        const QRect row = menu->actionGeometry(action).adjusted(frame, 0, -frame, 0);
        QVERIFY2(row.height() < menu->fontMetrics().height(),
                 qPrintable(QString::number(row.height())));
        // The row's top left corner stands for the background, and every pixel that differs from
        // it counts as ink.
        const QRgb background = picture.pixel(row.left(), row.top());
        for (int y = row.top(); y <= row.bottom(); ++y) {
            int first = -1;
            int last = -1;
            int inked = 0;
            for (int x = row.left(); x <= row.right(); ++x) {
                if (picture.pixel(x, y) == background)
                    continue;
                first = first < 0 ? x : first;
                last = x;
                ++inked;
            }
            // Ink without gaps fills the span from its first to its last pixel: from 10 to 109
            // that is 100 pixels. Letters leave gaps, so their count falls short of the span.
            QVERIFY2(inked == 0 || inked == last - first + 1, qPrintable(QString::number(y)));
        }
    }
    // Without this count the test would also pass on a menu that has no separators.
    QCOMPARE(separators, 2);
    menu->hide();
}

void TestMonitorPanel::menuShortcutsActWindowWide()
{
    Window w;
    QVERIFY(w.showActive());
    QSignalSpy transmit(w.panel, &MonitorPanel::transmitLineRequested);
    QSignalSpy clearLine(w.panel, &MonitorPanel::clearLineRequested);
    w.write(QStringLiteral("log\r\n"));
    // The focus is outside the panel, so the keys below work only if the shortcuts belong to the
    // whole window.
    w.field->setFocus();

    QTest::keyClick(w.field, Qt::Key_F8);
    QTest::keyClick(w.field, Qt::Key_F9);
    QTest::keyClick(w.field, Qt::Key_F8, Qt::ShiftModifier);
    QTest::keyClick(w.field, Qt::Key_F9, Qt::ShiftModifier);
    QCOMPARE(transmit.size(), 2);
    QCOMPARE(transmit.at(0).at(0).toInt(), 1);
    QCOMPARE(transmit.at(1).at(0).toInt(), 2);
    QCOMPARE(clearLine.size(), 2);
    QCOMPARE(clearLine.at(0).at(0).toInt(), 1);
    QCOMPARE(clearLine.at(1).at(0).toInt(), 2);

    QTest::keyClick(w.field, Qt::Key_F3);
    QTest::keyClick(w.field, Qt::Key_F4);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("log\n"));
    QTest::keyClick(w.field, Qt::Key_F7);
    QVERIFY(w.text().isEmpty());

    // Hidden behind another tab, the console's keys are not the window's.
    w.write(QStringLiteral("kept"));
    // With the panel hidden F7 must not clear the log and F8 must not ask for a transmission, so
    // the spy stays at 2.
    w.panel->hide();
    QTest::keyClick(w.field, Qt::Key_F7);
    QTest::keyClick(w.field, Qt::Key_F8);
    QCOMPARE(w.text(), QStringLiteral("kept"));
    QCOMPARE(transmit.size(), 2);
}

void TestMonitorPanel::burstIsInsertedInFewPieces_data()
{
    QTest::addColumn<DisplayMode>("mode");
    QTest::addColumn<bool>("dataMode");
    QTest::addColumn<int>("shownPerByte");

    // Characters shown for one byte: "U" as text, "55 " in command mode and "55" in data mode.
    QTest::newRow("text") << DisplayMode::Text << false << 1;
    QTest::newRow("hex, command mode") << DisplayMode::Hex << false << 3;
    QTest::newRow("hex, data mode") << DisplayMode::Hex << true << 2;
}

// 64 KiB arriving as the port delivers it, a few bytes at a time.
void TestMonitorPanel::burstIsInsertedInFewPieces()
{
    QFETCH(DisplayMode, mode);
    QFETCH(bool, dataMode);
    QFETCH(int, shownPerByte);
    Window w;
    w.panel->setDisplayMode(mode);
    QSignalSpy changes(w.main(), &QPlainTextEdit::textChanged);

    const QByteArray chunk(16, 'U');
    const int total = 64 * 1024;
    // 4096 chunks of 16 bytes. Even at three characters a byte this makes 196608, which stays
    // below the 300000 at which the monitor would empty itself.
    for (int sent = 0; sent < total; sent += int(chunk.size()))
        w.panel->echoReceived(chunk, dataMode);
    w.panel->flush();

    const qsizetype shown = qsizetype(total) * shownPerByte;
    QCOMPARE(w.text().size(), shown);
    // Allows one text change for each 4096 characters shown and one for the rest: 17 for text, 33
    // and 49 for hex. Inserting chunk by chunk would make 4096 changes.
    QVERIFY2(changes.size() <= shown / 4096 + 1, qPrintable(QString::number(changes.size())));
    QCOMPARE(w.size(), QString::number(shown));
}

// Widgets need the QApplication that this main creates. The moc file is included below because the
// class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestMonitorPanel)
#include "tst_monitorpanel.moc"
