/*
 * Drives the terminal's main window as a user would and checks what appears on screen, what goes
 * out on the serial line and what ends up in the settings file. All tests but one build their own
 * WindowRig; the usual path is start(), selectModel() and then pressComPort(), as a port opens
 * only with a model chosen. Opening sends "@CH" and, once that is answered, "@MO"; the answers
 * come back as monitor lines, channel and mode texts and lamps. The VIRTUAL port answers by
 * itself, while on FAKE the test feeds the answers and reads the sent bytes from rig.wire. Answers
 * and repaints arrive through the event loop, so a QTRY_ macro waits for the last effect of a step
 * before plain comparisons look at the rest.
 */
#include "FileSystemConditions.h"
#include "FileTestSupport.h"
#include "WindowRig.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "core/RegularFile.h"
#include "core/SettingsFile.h"
#include "core/TerminalSettings.h"
#include "engine/RxRing.h"
#include "shell/ComPortDialog.h"
#include "shell/OptionBoxForm.h"
#include "shell/RunningTimeCounter.h"
#include "shell/VerBoxForm.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <sys/stat.h>

using namespace zmt;
using zmt::testing::WindowRig;

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is no test:
// it fills the table for the slot of the same name, which then runs once per row and reads its
// columns with QFETCH by the exact name and type.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cautionFirstThenEnabledWindow_data();
    void cautionFirstThenEnabledWindow();
    void noSettingsFileOffersNoModel();
    void settingsReachTheRunningTerminal();
    void modelSelectionSetsCaption();
    void captionsAreTheTextsAlone();
    void topBarHoldsEverythingAtMinimumSize();
    void comPortWithoutModelShowsCaution();
    void openingRunsTheStartupExchange();
    void shippedConfigurationAnswers();
    void portMessages_data();
    void portMessages();
    void vanishedPortIsToldInABox();
    void closingWritesBackChannelAndEquipmentId_data();
    void closingWritesBackChannelAndEquipmentId();
    void closingWithPortClosedWritesNothing();
    void comSettingStoresTheChoice();
    void dataModeLocksThePortButtons();
    void burstEndsWithTheLastValuesOnScreen();
    void menuOpensTheDialogs();
    void runningTimeCounter();
    void damagedSettingsAreOnlyRead();
    void settingsThatAreNoFileAreOnlyRead_data();
    void settingsThatAreNoFileAreOnlyRead();
    void comSettingTellsAFailedSave();
};

namespace {

// The COM port setup dialog answered with `port` chosen.
void choosePort(WindowRig &rig, const QString &port)
{
    // Captured by value, since the handler runs only when the dialog opens, after choosePort() has
    // returned. The cast is to a reference, so a dialog of another type throws std::bad_cast
    // instead of being answered by mistake. Accepted is returned directly, without a click on the
    // dialog's OK button.
    rig.dialogs.onModal = [port](QDialog &dialog) {
        auto &setup = dynamic_cast<shell::ComPortDialog &>(dialog);
        setup.portList()->setCurrentIndex(setup.portList()->findData(port));
        return int(QDialog::Accepted);
    };
}

} // namespace

void TestMainWindow::cautionFirstThenEnabledWindow_data()
{
    // Three ways of dismissing the caution; the test takes any value other than "ok" and "escape"
    // as closing the window, so a new row needs its own branch there.
    QTest::addColumn<QString>("confirmation");
    QTest::newRow("O K") << "ok";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestMainWindow::cautionFirstThenEnabledWindow()
{
    QFETCH(QString, confirmation);
    WindowRig rig;
    // show() and not start(), because the caution has to be still on screen, with the main window
    // disabled behind it, when the checks begin.
    rig.startup->show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.startup->caution()));
    QVERIFY(!rig.window().isEnabled());
    QVERIFY(rig.startup->caution().isVisible());
    QCOMPARE(rig.startup->caution().destinationLine(),
             QStringLiteral(" Place of destination : Europe"));
    // The caution itself beeps once. Later tests therefore take the beep count as a baseline and
    // compare with that plus one, not with an absolute number.
    QCOMPARE(rig.dialogs.beeps, 1);
    zmt::testing::saveScreenshot(QStringLiteral("caution"));
    shell::TCaution1Form &caution = rig.startup->caution();
    if (confirmation == QLatin1String("ok"))
        QTest::mouseClick(caution.okButton(), Qt::LeftButton);
    else if (confirmation == QLatin1String("escape"))
        QTest::keyClick(caution.okButton(), Qt::Key_Escape);
    else
        caution.close();
    QVERIFY(rig.window().isEnabled());
    QVERIFY(rig.topBar().modelSelector()->isEnabled());
    QVERIFY(!rig.startup->caution().isVisible());
    // Focus moves only when the window system has activated the main window, hence the wait; the
    // checks above hold as soon as the caution is dismissed.
    QTRY_COMPARE(QApplication::focusWidget(), rig.topBar().modelSelector());
}

void TestMainWindow::noSettingsFileOffersNoModel()
{
    // An empty byte array stands for a user without settings. The two error texts differ by a
    // space: "Error!!" is the application's name, "Error !!" the window's caption, and both are
    // compared exactly.
    WindowRig rig(QByteArray{});
    rig.start();
    QCOMPARE(rig.topBar().modelSelector()->count(), 0);
    QVERIFY(!rig.topBar().comPortButton()->isEnabled());
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Error!!"));
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Error !!"));
    QVERIFY(QFile::exists(rig.paths.settingsPath));
    // Capital "Port" at start-up, small "port" once the setup dialog has set the name, as in "FAKE
    // port" further down; the comparisons are case-sensitive.
    QCOMPARE(rig.topBar().comPortButton()->text(), QStringLiteral("VIRTUAL Port"));
    // "Error !!" names no icon file: the built-in one stands in.
    QVERIFY(!rig.window().windowIcon().pixmap(32).isNull());
}

// The idle pump's setting and the text encoding are the terminal's from the
// start, before anything is typed or received.
void TestMainWindow::settingsReachTheRunningTerminal()
{
    // start() is left out on purpose: both values must be in place once the rig is constructed.
    // The numbers are chosen to be recognised, so that a value read from the wrong key would not
    // pass unnoticed.
    WindowRig rig("[Application]\r\nAppTitle=ZMT terminal\r\nCPUpower=3\r\n"
                  "[Text]\r\nEncoding=UTF-8\r\n");
    QCOMPARE(rig.terminal().state().CPUpower, 3);
    QCOMPARE(rig.terminal().textEncoding().encoding(), core::TextEncoding::Utf8);
}

void TestMainWindow::modelSelectionSetsCaption()
{
    WindowRig rig;
    rig.start();
    QCOMPARE(rig.topBar().modelSelector()->count(), 1);
    // The port setup is locked until a model is chosen; the same button is checked as enabled
    // after selectModel(0), which is why tests that click it select a model first.
    QVERIFY(!rig.topBar().comSettingButton()->isEnabled());
    rig.selectModel(0);
    QCOMPARE(rig.topBar().modelSelector()->currentText(), QStringLiteral("ZMT-434V    434VHz"));
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Evaluation for ZMT-434V    434VHz"));
    QCOMPARE(rig.window().linkKind(), core::LinkKind::Normal);
    QVERIFY(rig.topBar().comPortButton()->isEnabled());
    QVERIFY(rig.topBar().comSettingButton()->isEnabled());
    QCOMPARE(rig.terminal().plan().CurrentModel().MaxCh, 116);
}

// Qt appends " — " and the application's display name to every window
// caption once a display name is set, so the title must live in the
// application's name alone.
void TestMainWindow::captionsAreTheTextsAlone()
{
    WindowRig rig;
    rig.start();
    rig.selectModel(0);
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Evaluation for ZMT-434V    434VHz"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("ZMT terminal"));
    // QGuiApplication falls back to the application name while no display name has been set. If
    // start-up had set one, the display name would stay "ZMT terminal" here instead of following
    // to "probe".
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
}

namespace {

// Pixels that differ from the background, taken at the top right corner.
int ink(const QImage &picture)
{
    // The corner pixel has to be plain background, or the count turns round. Colours are compared
    // exactly, so an antialiased edge pixel counts as one, the same as a solid one; two pictures
    // give equal counts only if drawn at the same scale and with the same font.
    const QRgb background = picture.pixel(picture.width() - 1, 0);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) != background ? 1 : 0;
    }
    return count;
}

} // namespace

void TestMainWindow::topBarHoldsEverythingAtMinimumSize()
{
    WindowRig rig;
    rig.start();
    rig.selectModel(0);
    // Qt raises a requested size below the minimum to the minimum, so 1 by 1 yields the smallest
    // window a user can drag to. An empty minimum would make the test pointless, which the next
    // line rules out.
    rig.window().resize(1, 1);
    QVERIFY(!rig.window().minimumSize().isEmpty());
    QCOMPARE(rig.window().size(), rig.window().minimumSize());
    // Laid out again at the new size.
    QTRY_VERIFY(rig.topBar().mapTo(&rig.window(), rig.topBar().rect().bottomRight()).x() <
                rig.window().width());
    zmt::testing::saveScreenshot(QStringLiteral("minimum-size"));

    shell::TopBar &bar = rig.topBar();
    // Direct children only: a widget nested in another lies within its parent and would fail the
    // overlap check below. Hidden children are in the list too, so they also need a place of their
    // own.
    const QList<QWidget *> parts = bar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        const QString name = part->metaObject()->className() + QLatin1Char(' ') +
                             part->accessibleName() + part->property("text").toString();
        QVERIFY2(bar.rect().contains(part->geometry()), qPrintable(name));
        // Being inside the bar is not enough, as a layout short of room can squeeze a part below
        // the width its content needs.
        QVERIFY2(part->width() >= part->minimumSizeHint().width(), qPrintable(name));
        for (QWidget *other : parts) {
            if (other != part)
                QVERIFY2(!part->geometry().intersects(other->geometry()), qPrintable(name));
        }
    }
    // Each lamp's caption drawn in full: as much ink as on a lamp with room to spare.
    const QImage picture = bar.grab().toImage();
    // A cut-off caption leaves fewer pixels than the reference, which has the same text and height
    // but twice the preferred width. copy() counts in image pixels and geometry() in widget units,
    // so the two agree at a device pixel ratio of 1.
    for (ui::LedIndicator *led : {bar.dsrLed(), bar.ctsLed(), bar.dtrLed()}) {
        ui::LedIndicator roomy(led->caption());
        roomy.resize(2 * led->sizeHint().width(), led->height());
        QCOMPARE(ink(picture.copy(led->geometry())), ink(roomy.grab().toImage()));
    }
}

void TestMainWindow::comPortWithoutModelShowsCaution()
{
    WindowRig rig;
    rig.start();
    // Calls the window directly instead of going through rig.pressComPort(). Without a model the
    // press leads back to the caution form of the start-up, and the port must not have been
    // touched.
    rig.window().pressComPort();
    QVERIFY(rig.startup->caution().isVisible());
    QVERIFY(!rig.window().isEnabled());
    QVERIFY(!rig.terminal().isPortOpen());
}

void TestMainWindow::openingRunsTheStartupExchange()
{
    WindowRig rig;
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    // The mode message is the last line of the exchange, so waiting for it lets the whole text be
    // compared at once, order included: "@CH" is sent and answered before "@MO" goes out.
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral(">LoRa command mode")));
    // The test's settings name no icon, which the monitor tells first.
    QCOMPARE(rig.monitorText(),
             QStringLiteral(">The icon file \"Error !!\" could not be loaded; the built-in icon is "
                            "used.\n@CH\n*CH=1B\n@MO\n*MO=03\n>LoRa command mode\n"));
    // The answer "*CH=1B" is shown twice, as it came and as a decimal number: 1 * 16 + 11 = 27.
    // The same value is kept as InitialChannel.
    QCOMPARE(rig.topBar().channelHex()->text(), QStringLiteral("1B"));
    QCOMPARE(rig.topBar().channelDecimal()->text(), QStringLiteral("27"));
    QCOMPARE(rig.topBar().modeButton()->text(), QStringLiteral("LoRa command"));
    QCOMPARE(rig.window().statusPanel(0), QStringLiteral("Port: VIRTUAL / Rate: 19200 bps"));
    QCOMPARE(rig.window().statusPanel(1), QStringLiteral("Response > MO"));
    QVERIFY(rig.topBar().portLed()->isOn());
    QVERIFY(rig.window().mainTabs()->isVisible());
    QVERIFY(!rig.topBar().modelSelector()->isEnabled());
    QCOMPARE(rig.terminal().state().InitialChannel, 0x1B);
    QCOMPARE(rig.window().OpenedModelIndex(), 0);
    zmt::testing::saveScreenshot(QStringLiteral("opened"));

    // The second press closes the port and has to undo what opening showed: lamp, mode text, tabs
    // and the port's status panel.
    rig.pressComPort();
    QVERIFY(!rig.terminal().isPortOpen());
    QVERIFY(!rig.topBar().portLed()->isOn());
    QVERIFY(rig.topBar().modeButton()->text().isEmpty());
    QVERIFY(!rig.window().mainTabs()->isVisible());
    QVERIFY(rig.window().statusPanel(0).isEmpty());
}

// As a new installation runs: the shipped settings with the virtual module's
// answer latency and line pacing, the link on its port thread, real waits.
void TestMainWindow::shippedConfigurationAnswers()
{
    WindowRig rig(zmt::testing::shippedSettingsFile(), QStringLiteral("VIRTUAL"),
                  WindowRig::Clock::Wall);
    rig.start();
    // Looked up by its text, so the test does not depend on the model's place in the list the
    // shipped settings produce.
    rig.selectModel(rig.topBar().modelSelector()->findText(QStringLiteral("ZMT-434V    434VHz")));
    rig.pressComPort();
    // Every line gets its own 5 seconds. contains() looks at the whole text, so this loop tells
    // that the lines came, not in which order; openingRunsTheStartupExchange() compares the order.
    for (const char *line : {"*CH=1B", "@MO", "*MO=03", ">LoRa command mode"})
        QTRY_VERIFY_WITH_TIMEOUT(rig.monitorText().contains(QLatin1String(line)), 5000);
}

void TestMainWindow::portMessages_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("staysOpen");
    // The two failures differ in what is left behind. Without DSR the port is open but not usable:
    // isPortOpen() is true while PortOpenOk() is false. A device that does not exist leaves
    // nothing open.
    QTest::newRow("DSR absent") << "NODSR"
                                << "Can't open the port. Please check the hardware." << true;
    QTest::newRow("no such port") << "/nonexistent/ttyZMT"
                                  << "COM port can't open.  Please check COM parameter." << false;
}

void TestMainWindow::portMessages()
{
    QFETCH(QString, port);
    QFETCH(QString, warning);
    QFETCH(bool, staysOpen);
    WindowRig rig(zmt::testing::shippedSettings(), port);
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    // Compares the whole list, so a second box for the same failure would fail the test as well.
    QCOMPARE(rig.dialogs.warnings, QStringList{warning});
    QVERIFY(!rig.terminal().PortOpenOk());
    // -1 stands for no opened model; after a successful opening the index is that of the selected
    // model, 0 for the first.
    QCOMPARE(rig.window().OpenedModelIndex(), -1);
    QCOMPARE(rig.terminal().isPortOpen(), staysOpen);
    QVERIFY(!rig.topBar().portLed()->isOn());
    QVERIFY(!rig.topBar().dsrLed()->isOn());
    QVERIFY(!rig.window().mainTabs()->isVisible());
    // A port that failed to open explains itself on the monitor, in a line starting with ">". One
    // that stayed open without DSR must not have been sent anything, not even the "@CH" that
    // normally follows opening.
    if (!staysOpen)
        QTRY_VERIFY(rig.monitorText().startsWith(QStringLiteral(">")));
    else
        QVERIFY(rig.wire->written().isEmpty());
    // The next press closes what stayed open, or tries again.
    rig.pressComPort();
    QVERIFY(!rig.terminal().isPortOpen());
}

// The console is hidden as the port closes, so the monitor alone would tell
// nobody why.
void TestMainWindow::vanishedPortIsToldInABox()
{
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    // Once "@CH" is on the wire the opening is through, so the port vanishes in the middle of a
    // running session and not while it is still being opened.
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n"));
    const int beeps = rig.dialogs.beeps;
    rig.fake->vanish(QStringLiteral("Device disappeared from the system"));
    const QString report =
        QStringLiteral("Port FAKE is gone (Device disappeared from the system). It "
                       "was closed; open it again when the device is back.");
    QTRY_COMPARE(rig.dialogs.warnings, QStringList{report});
    QCOMPARE(rig.dialogs.beeps, beeps + 1);
    QVERIFY(rig.monitorText().contains(QLatin1Char('>') + report + QLatin1Char('\n')));
    QVERIFY(!rig.window().mainTabs()->isVisible());
    QVERIFY(!rig.topBar().portLed()->isOn());
    QVERIFY(!rig.terminal().PortOpenOk());
}

void TestMainWindow::closingWritesBackChannelAndEquipmentId_data()
{
    QTest::addColumn<QByteArray>("reports");
    QTest::addColumn<QByteArray>("closing");

    // Traced for this row: the opening channel 05 is replaced by the reported 0A and the equipment
    // ID becomes 07, so closing the window sends "@CH0A" and then "@EI07". The channel differs
    // from the opening one to show that the latest value is written, not the first.
    QTest::newRow("equipment ID reported")
        << QByteArray("*MO=03\r\n*EI=07\r\n*CH=0A\r\n") << QByteArray("@CH0A\r\n@EI07\r\n");
    // The start-up exchange does not ask for it: an ID never learned is not
    // written back as 00.
    QTest::newRow("equipment ID never reported")
        << QByteArray("*MO=03\r\n*CH=0A\r\n") << QByteArray("@CH0A\r\n");
}

void TestMainWindow::closingWritesBackChannelAndEquipmentId()
{
    QFETCH(QByteArray, reports);
    QFETCH(QByteArray, closing);
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    rig.answerOpeningChannel("05");
    rig.fake->feed(reports);
    // "*CH=0A" comes last in both rows, so once it has taken effect the mode and the equipment ID
    // before it have been handled too, and the window can be closed.
    QTRY_COMPARE(rig.terminal().state().ActiveChannel, 0x0A);
    rig.closeWindow();
    QCOMPARE(rig.wire->written(), "@CH\r\n@MO\r\n" + closing);
    QVERIFY(!rig.terminal().isPortOpen());
}

void TestMainWindow::closingWithPortClosedWritesNothing()
{
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n"));
    // This press closes the port. The wire keeps everything written since the start, so the final
    // comparison covers both the press and the closing of the window: neither may add to the
    // single "@CH".
    rig.pressComPort();
    rig.closeWindow();
    QCOMPARE(rig.wire->written(), QByteArray("@CH\r\n"));
}

void TestMainWindow::comSettingStoresTheChoice()
{
    WindowRig rig;
    rig.start();
    rig.selectModel(0);
    QStringList offered;
    // The handler notes the offered ports before it picks one. Capturing the list by reference is
    // fine here because the dialog opens and closes within this function. Lookup goes by item
    // data, the plain port name and the number 9600, not by the displayed text.
    rig.dialogs.onModal = [&offered](QDialog &dialog) {
        auto &setup = dynamic_cast<shell::ComPortDialog &>(dialog);
        for (int i = 0; i < setup.portList()->count(); ++i)
            offered.append(setup.portList()->itemData(i).toString());
        setup.portList()->setCurrentIndex(setup.portList()->findData(QStringLiteral("FAKE")));
        setup.bitRateList()->setCurrentIndex(setup.bitRateList()->findData(9600));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(rig.topBar().comSettingButton(), Qt::LeftButton);
    QVERIFY(offered.contains(QStringLiteral("VIRTUAL")));
    QVERIFY(offered.contains(QStringLiteral("FAKE")));
    QCOMPARE(rig.topBar().comPortButton()->text(), QStringLiteral("FAKE port"));
    // Read back from the file through a fresh SettingsFile, so the check covers what was saved and
    // not what the running terminal remembers.
    const core::SerialPortSettings stored =
        core::readSerialPortSettings(core::SettingsFile(rig.paths.settingsPath));
    QCOMPARE(stored.portName, QStringLiteral("FAKE"));
    QCOMPARE(stored.bitRate, 9600);
}

void TestMainWindow::dataModeLocksThePortButtons()
{
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    rig.answerOpeningChannel("1B");
    rig.fake->feed("*MO=03\r\n");
    // Wait for command mode first, so that "@MDTX" leaves from a settled state and the lock seen
    // later comes from the data mode and not from the opening exchange.
    QTRY_COMPARE(rig.topBar().modeButton()->text(), QStringLiteral("LoRa command"));
    rig.terminal().features().sendConsoleCommand("@MDTX");
    QTRY_VERIFY(rig.wire->written().endsWith("@MDTX\r\n"));
    // Nothing behind the FAKE port replies, so the test plays the module's part and confirms the
    // data mode. Then DTR is on, both as the lamp and as the last change on the wire, and the port
    // button and the second tab, the RSSI list, are out of reach.
    rig.fake->feed("*MD=TX\r\n");
    QTRY_VERIFY(rig.topBar().dtrLed()->isOn());
    QVERIFY(!rig.topBar().comPortButton()->isEnabled());
    QVERIFY(!rig.window().mainTabs()->isTabVisible(1));
    QCOMPARE(rig.wire->dtrChanges().last(), true);
}

// Answers far faster than the display's frames, in one chunk, more than the
// receive ring holds: what the window shows once the frames have come (the
// test flushes nothing) is the last answer's, and the monitor and the hidden
// RSSI list miss no line and reorder none.
void TestMainWindow::burstEndsWithTheLastValuesOnScreen()
{
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("FAKE"));
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    rig.answerOpeningChannel("05");
    rig.fake->feed("*MO=01\r\n");

    QByteArray burst;
    // The expected monitor lines and list rows are collected alongside the burst. messages starts
    // with the answer to "*MO=01" fed above, which is also where the comparison further down
    // begins.
    QStringList messages{QStringLiteral(">FSK command mode")};
    QStringList levels;
    constexpr int kAnswers = 300;
    // Levels run from -60 to -99 and start again, channels from 00 to 3F. For i = 70 the burst
    // gets "*CH=06" and "*RA=-90dBm". The mode changes to LoRa after answer 100 and back to FSK
    // after answer 200, so 300 levels and 3 mode lines make 303 messages.
    for (int i = 0; i < kAnswers; ++i) {
        const QByteArray level = QByteArray::number(60 + i % 40);
        burst += "*CH=" + QByteArray::number(i % 64, 16).toUpper().rightJustified(2, '0') + "\r\n";
        burst += "*RA=-" + level + "dBm\r\n";
        messages += QStringLiteral(">Noise level: -%1dBm").arg(QLatin1String(level));
        levels += QStringLiteral("  -%1dBm").arg(QLatin1String(level));
        if (i == kAnswers / 3) {
            burst += "*MO=03\r\n";
            messages += QStringLiteral(">LoRa command mode");
        }
        if (i == 2 * kAnswers / 3) {
            burst += "*MO=01\r\n";
            messages += QStringLiteral(">FSK command mode");
        }
    }
    // 4C lies beyond the 3F the loop reaches, so seeing it means the end of the burst has been
    // taken; a channel from the loop could have matched far too early.
    burst += "*CH=4C\r\n";
    // Keeps the test honest if the ring grows: the burst is 300 * 20 + 3 * 8 = 6024 bytes and has
    // to exceed four times the ring's cells, or it would no longer have to wait for room.
    QVERIFY(burst.size() > 4 * engine::RxRing::kCells);
    rig.fake->feed(burst);
    QTRY_COMPARE(rig.terminal().state().ActiveChannel, 0x4C);

    shell::MainWindow &window = rig.startup->window();
    // Each value that kept changing shows a stream's beat after the last.
    QTRY_COMPARE(window.topBar()->channelHex()->text(), QStringLiteral("4C"));
    // No waiting here: the decimal text has to change together with the hex one. 4C is 4 * 16 + 12
    // = 76.
    QCOMPARE(window.topBar()->channelDecimal()->text(), QStringLiteral("76"));
    QTRY_COMPARE(window.topBar()->modeButton()->text(), QStringLiteral("FSK command"));
    QTRY_COMPARE(window.statusPanel(1), QStringLiteral("Response > CH"));
    QTRY_COMPARE(window.statusPanel(2), QStringLiteral("Value > $4Ch ( 76 )"));

    // The echo goes in chunk by chunk as the ring makes room, the terminal's
    // lines as the answers are taken, so they interleave; apart, each is
    // complete and in order. A chunk's CR and the next one's LF with such a
    // line between them are two breaks, an empty line of the echo.
    const QPlainTextEdit *monitor = window.monitor()->mainMonitor();
    QTRY_VERIFY(monitor->toPlainText().endsWith(messages.last() + u'\n'));
    QString echo = monitor->toPlainText();
    const QRegularExpression message(QStringLiteral(">[^\n]*\n"));
    QStringList shownMessages;
    for (const QRegularExpressionMatch &m : message.globalMatch(echo))
        shownMessages += m.captured().chopped(1);
    // With the terminal's own lines taken out, only the echo is left. Doubled breaks are folded
    // into one because a CR and its LF may have been separated by such a line; the expected text
    // gets its CR LF turned into a single break to match.
    echo.remove(message).replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    QCOMPARE(echo, QString::fromLatin1("@CH\r\n*CH=05\r\n@MO\r\n*MO=01\r\n" + burst)
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Lines shown before the first mode message belong to the start-up and are skipped; from there
    // on the list must match exactly, with nothing missing, added or swapped.
    QCOMPARE(shownMessages.mid(shownMessages.indexOf(messages.first())), messages);

    // The list was hidden throughout: its lines show as its tab does.
    auto *list = window.rssiList()->findChild<QPlainTextEdit *>();
    window.mainTabs()->setCurrentIndex(1);
    const QStringList lines = list->toPlainText().split(u'\n');
    // Equal to 300 only if the list ends without a line break, as split() would otherwise add an
    // empty last entry. Just the end of each row is compared, which leaves open what stands before
    // the level.
    QCOMPARE(lines.size(), kAnswers);
    for (int i = 0; i < kAnswers; ++i)
        QVERIFY2(lines[i].endsWith(levels[i]), qPrintable(lines[i]));
}

void TestMainWindow::menuOpensTheDialogs()
{
    WindowRig rig;
    rig.start();
    const QList<QAction *> actions = rig.window().findChildren<QAction *>();
    // Finds an action by its exact text; an "&" for a mnemonic in the menu text would be part of
    // the comparison and break the match.
    const auto action = [&actions](const QString &text) {
        for (QAction *a : actions) {
            if (a->text() == text)
                return a;
        }
        // The cast gives both return statements the type QAction *, which the lambda's deduced
        // return type requires.
        return static_cast<QAction *>(nullptr);
    };
    QCOMPARE(action(QStringLiteral("Option"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(action(QStringLiteral("COM port"))->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(action(QStringLiteral("Close"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    action(QStringLiteral("Option"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.startup->options()));
    zmt::testing::saveScreenshot(QStringLiteral("options"));
    rig.startup->options().close();
    action(QStringLiteral("Version"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.startup->versionBox()));
    zmt::testing::saveScreenshot(QStringLiteral("version"));
}

void TestMainWindow::runningTimeCounter()
{
    WindowRig rig;
    rig.start();
    shell::RunningTimeCounter *counter = rig.window().runningTime();
    QVERIFY(counter->isCounting());
    QCOMPARE(counter->text(), QStringLiteral("0:00:00"));
    QCOMPARE(counter->textColour(), QColor(Qt::green));
    // Off and on again: stopping turns the text red, and the restarted counter shows zero. The
    // texts are compared within the first second of counting.
    counter->toggle()->click();
    QVERIFY(!counter->isCounting());
    QCOMPARE(counter->textColour(), QColor(Qt::red));
    counter->toggle()->click();
    QVERIFY(counter->isCounting());
    QCOMPARE(counter->text(), QStringLiteral("0:00:00"));
    // A click on the display stops it and switches the toggle off.
    QTest::mouseClick(counter->display(), Qt::LeftButton);
    QVERIFY(!counter->isCounting());
    QVERIFY(!counter->toggle()->isChecked());
    QCOMPARE(counter->textColour(), QColor(Qt::red));
}

void TestMainWindow::damagedSettingsAreOnlyRead()
{
    // What a power loss leaves: the file's blocks, the last ones zeroed.
    const QByteArray damaged = zmt::testing::shippedSettings() + QByteArray(200, '\0');
    WindowRig rig(damaged);
    rig.start();
    // The readable part before the NUL bytes still counts: the model is offered and the caption is
    // the configured one, not "Error !!". Only writing is ruled out.
    QCOMPARE(rig.topBar().modelSelector()->count(), 1);
    QCOMPARE(rig.window().windowTitle(), QStringLiteral("Evaluation"));
    const QString told = rig.paths.settingsPath + QStringLiteral(" holds NUL bytes");
    QCOMPARE(rig.monitorText().count(told), 1);
    QCOMPARE(zmt::testing::readAll(rig.paths.settingsPath), damaged);

    rig.selectModel(0);
    choosePort(rig, QStringLiteral("FAKE"));
    QTest::mouseClick(rig.topBar().comSettingButton(), Qt::LeftButton);
    // The refused save is told in a box with the same reason, while the monitor keeps its single
    // line from the start. The chosen port applies to the running terminal all the same; the file
    // stays as it was, byte for byte.
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY2(rig.dialogs.warnings.first().contains(told), qPrintable(rig.dialogs.warnings.first()));
    QCOMPARE(rig.topBar().comPortButton()->text(), QStringLiteral("FAKE port"));
    QCOMPARE(zmt::testing::readAll(rig.paths.settingsPath), damaged);
    QCOMPARE(rig.monitorText().count(told), 1);
}

void TestMainWindow::settingsThatAreNoFileAreOnlyRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "FIFO"
                          << "a FIFO (named pipe), not a file";
    QTest::newRow("link to /dev/zero") << "device"
                                       << "a character device, not a file";
    // 1048577 is 1048576 + 1, one byte over kSettingsFileLimit, the smallest size that has to be
    // refused.
    QTest::newRow("larger than any settings file")
        << "large"
        << "1048577 bytes, more than a settings or graph file holds";
}

// "--settings FIFO" held the terminal before any window appeared, and
// "--settings /dev/zero" grew it by gigabytes: it starts on the defaults now,
// says why once, and leaves the path as it was.
void TestMainWindow::settingsThatAreNoFileAreOnlyRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Built by hand instead of with WindowRig, since the settings path must hold something other
    // than a plain file with given content. The directory is declared first and so removed last,
    // after the terminal using it is gone.
    const QTemporaryDir dir;
    core::AppPaths paths;
    paths.exeDir = dir.path();
    paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
    paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
    // The shipped settings are padded with semicolons to one byte over the limit, so their
    // beginning is valid and it is the size alone that gets them refused.
    if (kind == QLatin1String("FIFO"))
        QCOMPARE(::mkfifo(QFile::encodeName(paths.settingsPath).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), paths.settingsPath));
    else
        zmt::testing::writeAll(paths.settingsPath, zmt::testing::shippedSettings().leftJustified(
                                                       core::kSettingsFileLimit + 1, ';'));
    const QFileInfo before(paths.settingsPath);

    zmt::testing::ScriptedDialogs dialogs;
    shell::TerminalStartup startup(paths, dialogs, QStringLiteral("VIRTUAL"));
    // Monitor lines are collected and shown in batches; the flush puts them on screen for the
    // count. The window is not shown at all, so the message has to come from constructing the
    // start-up.
    startup.window().monitor()->flush();
    const QString told =
        QStringLiteral(">Cannot read ") + paths.settingsPath + QStringLiteral(": ") + reason;
    QCOMPARE(startup.window().monitor()->mainMonitor()->toPlainText().count(told), 1);
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Error!!"));
    const QFileInfo after(paths.settingsPath);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

void TestMainWindow::comSettingTellsAFailedSave()
{
    WindowRig rig;
    rig.start();
    rig.selectModel(0);
    const QByteArray before = zmt::testing::readAll(rig.paths.settingsPath);
    choosePort(rig, QStringLiteral("FAKE"));
    {
        // The disk fills up: no write gets more than a few bytes in.
        const zmt::testing::FileSizeLimit limit(8);
        QTest::mouseClick(rig.topBar().comSettingButton(), Qt::LeftButton);
    }
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    const QString warning = rig.dialogs.warnings.first();
    QVERIFY2(warning.contains(rig.paths.settingsPath) &&
                 warning.contains(QStringLiteral("File too large")),
             qPrintable(warning));
    // A save that fails halfway must leave the old file whole, neither cut to 8 bytes nor emptied.
    // As with damaged settings, the new port is still used for this session.
    QCOMPARE(zmt::testing::readAll(rig.paths.settingsPath), before);
    QCOMPARE(rig.topBar().comPortButton()->text(), QStringLiteral("FAKE port"));
}

// Expands to a main() that creates the QApplication and runs the class. The moc output is included
// below it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
