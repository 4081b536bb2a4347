// A LAN model in the real window: the address dialog, the control connection
// to the built-in virtual adapter on the loopback address, and the virtual
// module behind both, whose DTR the adapter's pin drives.
#include "WindowRig.h"
#include "lan/AdapterConnection.h"
#include "lan/widgets/NoticeWindow.h"
#include "lan/widgets/TcpIpForm.h"
#include "shell/BuiltInLanAdapter.h"
#include "sim/VirtualLanAdapter.h"
#include "sim/VirtualModule.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>

using namespace zmt;
using zmt::testing::WindowRig;

namespace {

// The model table of a build for a LAN variant: after "ZMT-434V    434VHz"
// for Europe.
const std::array<core::TVariantModel, 1> kLanRows = {{
    {"Europe",
     {"ZMT-434V-LAN   434VHz", 0, 116, core::TModelType::TxRx, core::ChannelPlan434, 90, 4800}},
}};
constexpr int kLanItem = 1;

const QByteArray kRelease = QByteArray::fromHex("1b0200000000000000");
const QByteArray kAssert = QByteArray::fromHex("1b0200000002000000");
// The adapter's answers to them, a line per byte.
const QString kReleaseReply = QStringLiteral("1B  27\n00  0\n00  0\n00  0\n00  0\n");
const QString kAssertReply = QStringLiteral("1B  27\n02  2\n00  0\n00  0\n00  0\n");

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// The new user's settings, with the adapter's control port where the test
// serves it.
QByteArray lanSettings(quint16 controlPort)
{
    return "[Information]\r\ndestination=Europe\r\nPortNumber=" + QByteArray::number(controlPort) +
           "\r\n[Application]\r\nFormCaption=Evaluation\r\nAppTitle=ZMT terminal\r\n"
           "[Virtual module]\r\nLatencyMs=0\r\nLinePacing=0\r\n";
}

// The window of a LAN build. The address dialog is answered with the
// loopback address; the adapter's requests are recorded as they arrive.
struct LanRig : WindowRig
{
    quint16 controlPort;
    int addressAsked = 0;
    QList<QByteArray> requests;

    explicit LanRig(const QString &port = QStringLiteral("VIRTUAL"), Clock clock = Clock::Immediate,
                    quint16 control = freePort())
        : WindowRig(lanSettings(control), port, clock, kLanRows), controlPort(control)
    {
        // Long enough for a reply on a loaded machine, short enough for the
        // connect-time read, to which the virtual adapter says nothing.
        startup->adapterConnection().control().setReplyWindow(100);
        QObject::connect(&adapter(), &sim::VirtualLanAdapter::requestReceived, &adapter(),
                         [this](const QByteArray &request) { requests.append(request); });
        answerAddress(true);
    }

    sim::VirtualLanAdapter &adapter() { return startup->builtInAdapter()->adapter(); }

    void answerAddress(bool confirm)
    {
        dialogs.onModal = [this, confirm](QDialog &dialog) {
            ++addressAsked;
            auto &form = dynamic_cast<lan::TTcpIpForm &>(dialog);
            form.findChild<QLineEdit *>(QStringLiteral("remoteAddress"))
                ->setText(QStringLiteral("127.0.0.1"));
            // OK closes the dialog after its notice.
            QSignalSpy finished(&form, &QDialog::finished);
            form.findChild<QPushButton *>(confirm ? "ok" : "cancel")->click();
            if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }))
                return int(QDialog::Rejected);
            return form.result();
        };
    }

    // Read on the module's own thread; nothing while no LAN port is open.
    std::optional<bool> moduleDtr()
    {
        const QPointer<sim::VirtualModule> module = startup->builtInAdapter()->module();
        if (!module)
            return std::nullopt;
        bool on = false;
        QMetaObject::invokeMethod(
            module, [&] { on = module->dtr(); }, Qt::BlockingQueuedConnection);
        return on;
    }

    void openLanModel()
    {
        start();
        selectModel(kLanItem);
        pressComPort();
    }
};

} // namespace

class TestLanWindow : public QObject
{
    Q_OBJECT

private slots:
    void cancelledAddressLeavesThePortClosed();
    void lanSessionDrivesTheModulesDtr();
    void startupExchangeFollowsTheLineRelease();
    void failedConnectionClosesThePortAndTheUserTriesAgain_data();
    void failedConnectionClosesThePortAndTheUserTriesAgain();
    void withoutSettingsTheDialogHoldsTheAdaptersPort();
};

void TestLanWindow::cancelledAddressLeavesThePortClosed()
{
    LanRig rig(QStringLiteral("FAKE"));
    rig.answerAddress(false);
    rig.openLanModel();
    QCOMPARE(rig.window().windowTitle(),
             QStringLiteral("Evaluation for ZMT-434V-LAN   434VHz ( Uses TCP/IP )"));
    QCOMPARE(rig.addressAsked, 1);
    QVERIFY(!rig.fake);
    QVERIFY(!rig.terminal().isPortOpen());
    QVERIFY(!rig.startup->adapterConnection().isConnected());
    QVERIFY(!rig.topBar().portLed()->isOn());
    QVERIFY(!rig.window().mainTabs()->isVisible());
    QVERIFY(rig.topBar().modelSelector()->isEnabled());
}

// The line is released when the port opens (the adapter still had it
// asserted), asserted by the module's data mode and released again when the
// port closes; then the connection goes.
void TestLanWindow::lanSessionDrivesTheModulesDtr()
{
    LanRig rig;
    rig.adapter().answer(kAssert);
    const int beeps = rig.dialogs.beeps;
    rig.openLanModel();
    QCOMPARE(rig.addressAsked, 1);
    QVERIFY(rig.terminal().isPortOpen());
    QCOMPARE(rig.moduleDtr(), std::optional<bool>(true));
    QTRY_COMPARE(rig.requests, QList<QByteArray>{kRelease});
    QTRY_COMPARE(rig.moduleDtr(), std::optional<bool>(false));
    QTRY_VERIFY(rig.monitorText().contains(kReleaseReply));
    const qsizetype connected = rig.monitorText().indexOf(QStringLiteral(">XPort connected\n"));
    QVERIFY(connected >= 0 && connected < rig.monitorText().indexOf(kReleaseReply));

    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral(">LoRa command mode")));
    rig.terminal().features().sendConsoleCommand("@MDTX");
    QTRY_COMPARE(rig.requests, (QList<QByteArray>{kRelease, kAssert}));
    QTRY_COMPARE(rig.moduleDtr(), std::optional<bool>(true));
    QVERIFY(rig.topBar().dtrLed()->isOn());
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral("*MD=TX\n") + kAssertReply));

    // The button is locked in a data mode; the close is the button's own.
    rig.window().pressComPort();
    QVERIFY(!rig.terminal().isPortOpen());
    QTRY_COMPARE(rig.requests, (QList<QByteArray>{kRelease, kAssert, kRelease}));
    QTRY_COMPARE(rig.adapter().clientCount(), 0);
    QTRY_VERIFY(
        rig.monitorText().endsWith(kReleaseReply + QStringLiteral(">XPort disconnected\n")));
    QCOMPARE(rig.dialogs.beeps, beeps);
}

// On the wall clock, as the adapter's answers take their time: a module
// left in a data mode must be out of it before "@CH" goes.
void TestLanWindow::startupExchangeFollowsTheLineRelease()
{
    LanRig rig(QStringLiteral("VIRTUAL"), WindowRig::Clock::Wall);
    rig.openLanModel();
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral("*CH=1B\n")));
    const QString text = rig.monitorText();
    const qsizetype reply = text.indexOf(kReleaseReply);
    QVERIFY2(reply >= 0 && reply < text.indexOf(QStringLiteral("@CH\n")), qPrintable(text));
}

void TestLanWindow::failedConnectionClosesThePortAndTheUserTriesAgain_data()
{
    QTest::addColumn<bool>("midSession");
    QTest::addColumn<QString>("reason");
    QTest::newRow("adapter goes away mid-session")
        << true << QStringLiteral("The remote host closed the connection");
    QTest::newRow("no adapter at the address") << false << QStringLiteral("Connection refused");
}

void TestLanWindow::failedConnectionClosesThePortAndTheUserTriesAgain()
{
    QFETCH(bool, midSession);
    QFETCH(QString, reason);

    LanRig rig;
    if (!midSession)
        rig.adapter().close();
    const int beeps = rig.dialogs.beeps;
    rig.openLanModel();
    if (midSession) {
        QTRY_COMPARE(rig.requests, QList<QByteArray>{kRelease});
        QTRY_VERIFY(rig.monitorText().contains(kReleaseReply));
        rig.adapter().close();
    }
    QTRY_VERIFY(!rig.terminal().isPortOpen());
    QVERIFY(rig.startup->notices().isVisible());
    QCOMPARE(rig.startup->notices().text(),
             QStringLiteral(">Network error occured !! \n>LAN adapter 127.0.0.1:%1: %2.\n"
                            ">The COM port is closed; open it again to reconnect.")
                 .arg(rig.controlPort)
                 .arg(reason));
    QCOMPARE(rig.dialogs.beeps, beeps + 1);
    QVERIFY(!rig.topBar().portLed()->isOn());
    QVERIFY(!rig.window().mainTabs()->isVisible());
    QVERIFY(rig.window().isVisible());
    QVERIFY(rig.window().isEnabled());
    QVERIFY(rig.topBar().modelSelector()->isEnabled());
    QVERIFY(rig.monitorText().contains(QStringLiteral(">LAN adapter connection failed: ")));

    QVERIFY(rig.adapter().listen(rig.controlPort));
    rig.requests.clear();
    rig.pressComPort();
    QCOMPARE(rig.addressAsked, 2);
    QVERIFY(rig.terminal().isPortOpen());
    QTRY_COMPARE(rig.requests, QList<QByteArray>{kRelease});
    QVERIFY(!rig.startup->notices().isVisible());
    QVERIFY(rig.terminal().isPortOpen());
    QCOMPARE(rig.dialogs.beeps, beeps + 1);
}

void TestLanWindow::withoutSettingsTheDialogHoldsTheAdaptersPort()
{
    WindowRig rig(QByteArray(), QStringLiteral("VIRTUAL"), WindowRig::Clock::Immediate, kLanRows);
    lan::TTcpIpForm &form = rig.startup->tcpIpForm();
    QCOMPARE(form.findChild<QSpinBox *>(QStringLiteral("portNumber"))->value(), 30704);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("remoteAddress"))->text(), QString());
    QCOMPARE(form.RemotePort(), QStringLiteral("30704"));
    // No LAN model is offered for the destination "All", so nothing listens.
    QVERIFY(!rig.startup->builtInAdapter());
}

QTEST_MAIN(TestLanWindow)
#include "tst_lanwindow.moc"
