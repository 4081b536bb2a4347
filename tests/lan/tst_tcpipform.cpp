/*
 * Runs the TCP/IP settings dialog against a settings file in a temporary folder, with recorders
 * for its warnings and notices and a clock the tests move by hand. The dialog holds two sets of
 * values: what its fields show, and what was last confirmed, which RemoteAddress and RemotePort
 * return. Most of the checks are about which button turns the first into the second, and when. The
 * fields are read at construction, so a test writes the settings file before it calls create.
 */
#include "DialogFakes.h"
#include "EngineFakes.h"
#include "FileTestSupport.h"
#include "LanFakes.h"
#include "WindowTestSupport.h"
#include "lan/widgets/NoticeWindow.h"
#include "lan/widgets/TcpIpForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zmt;
using lan::TTcpIpForm;
using testing::readAll;

namespace {

// The spaces at both ends belong to the texts, which are compared exactly.
const QStringList kConnectNotice{QStringLiteral(" Just moment "),
                                 QStringLiteral(" Try connect now ")};

} // namespace

class TestTcpIpForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsReadAtCreation_data();
    void fieldsReadAtCreation();
    void showsItsTexts();
    void cancelTakesNothing();
    void okTakesTheFieldsAfterTheNotice();
    void cancelDuringTheNoticeStaysCancelled();
    void saveWritesBothKeysAndKeepsTheRest();
    void failedSaveIsShownAndKeepsTheDialogOpen();
    void noticeWindowShowsTheLines();

private:
    void create();
    // Child widgets are found by their object names; if one is renamed in the form, findChild
    // returns null and the test crashes on it.
    QLineEdit *address() const { return m_form->findChild<QLineEdit *>("remoteAddress"); }
    QSpinBox *port() const { return m_form->findChild<QSpinBox *>("portNumber"); }
    void click(const char *button) const
    {
        QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    testing::ScriptedDialogs m_dialogs;
    testing::RecordingNotices m_notices;
    std::unique_ptr<testing::FakeClock> m_clock;
    std::unique_ptr<TTcpIpForm> m_form;
};

// Gives each test its own empty folder, empty recorders and a new clock. The settings file is just
// named here and not written, so a test that writes nothing starts without one.
void TestTcpIpForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("zmt.ini"));
    m_dialogs = {};
    m_notices = {};
    m_clock = std::make_unique<testing::FakeClock>();
}

void TestTcpIpForm::cleanup()
{
    // The form must go first: the next init replaces the clock and the folder it was built with.
    m_form.reset();
}

// Uses m_path as it stands at the call, so a test can fill the file or point the path elsewhere
// beforehand.
void TestTcpIpForm::create()
{
    m_form =
        std::make_unique<TTcpIpForm>(core::SettingsFile(m_path), m_dialogs, m_notices, *m_clock);
}

void TestTcpIpForm::fieldsReadAtCreation_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("shownAddress");
    QTest::addColumn<int>("shownPort");

    // With nothing usable stored, the address is empty and the port is 30704.
    QTest::newRow("no settings file") << QByteArray() << QString() << 30704;
    QTest::newRow("stored") << QByteArray("[Information]\nRemoteAddress=192.168.0.20\n"
                                          "PortNumber=10001\n")
                            << QStringLiteral("192.168.0.20") << 10001;
    QTest::newRow("port no number")
        << QByteArray("[Information]\nPortNumber=x1\n") << QString() << 30704;
    // One above 65535, the highest port there is. It is replaced by 30704 and not cut down to the
    // limit.
    QTest::newRow("port out of range")
        << QByteArray("[Information]\nPortNumber=65536\n") << QString() << 30704;
}

void TestTcpIpForm::fieldsReadAtCreation()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, shownAddress);
    QFETCH(int, shownPort);

    // An empty row stands for no file at all, not for an empty one.
    if (!settings.isEmpty())
        testing::writeAll(m_path, settings);
    create();
    QCOMPARE(address()->text(), shownAddress);
    QCOMPARE(port()->value(), shownPort);
    // What was read counts as confirmed at once, before a button is pressed.
    QCOMPARE(m_form->RemoteAddress(), shownAddress);
    QCOMPARE(m_form->RemotePort(), QString::number(shownPort));
}

void TestTcpIpForm::showsItsTexts()
{
    create();
    QCOMPARE(m_form->windowTitle(), QStringLiteral(" TCP/IP ｱﾄﾞﾚｽ設定 "));
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QStringList labels;
    for (const QLabel *label : m_form->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY(labels.contains(QStringLiteral("ﾘﾓｰﾄIPｱﾄﾞﾚｽ")));
    QVERIFY(labels.contains(QStringLiteral("ﾎﾟｰﾄﾅﾝﾊﾞｰ （固定）")));
    QCOMPARE(m_form->findChild<QPushButton *>("ok")->text(), QStringLiteral("OK"));
    QCOMPARE(m_form->findChild<QPushButton *>("cancel")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    const auto *save = m_form->findChild<QPushButton *>("save");
    QCOMPARE(save->text(), QStringLiteral("設定値保存"));
    QCOMPARE(save->toolTip(), QStringLiteral("設定値を保存します。次回立上げ時に採用されます。"));
    // The user cannot type a port; the stored one is shown as it is.
    QVERIFY(port()->isReadOnly());
    QCOMPARE(port()->minimum(), 0);
    QCOMPARE(port()->maximum(), 65535);

    m_form->show();
    const QRect screen = m_form->screen()->availableGeometry();
    // The window with its frame is centred on the part of the screen left free by panels. Halving
    // odd sizes can put it one pixel off in one direction; one pixel off in both makes a length of
    // 2 and fails.
    const QPoint offset = m_form->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    testing::saveScreenshot(QStringLiteral("tcpipform"));
}

void TestTcpIpForm::cancelTakesNothing()
{
    testing::writeAll(m_path, "[Information]\nRemoteAddress=192.168.0.20\n");
    create();
    // Read after create, so that the later comparison shows just what the button did to the file.
    const QByteArray created = readAll(m_path);
    m_form->show();
    address()->setText(QStringLiteral("10.0.0.9"));

    click("cancel");
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    // Rejected is also the result of a dialog that was never finished, so the closed window is
    // checked as well.
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->RemoteAddress(), QStringLiteral("192.168.0.20"));
    // Shown again, it offers what was confirmed last.
    QCOMPARE(address()->text(), QStringLiteral("192.168.0.20"));
    QVERIFY(m_notices.log.isEmpty());
    QVERIFY(m_clock->waits.isEmpty());
    QCOMPARE(readAll(m_path), created);
}

void TestTcpIpForm::okTakesTheFieldsAfterTheNotice()
{
    create();
    const QByteArray created = readAll(m_path);
    m_form->show();
    // The spaces around the address must be gone from the confirmed value.
    address()->setText(QStringLiteral(" 192.168.1.100 "));
    bool openDuringWait = false;
    // Looks at the form while the wait is running, because after advance the dialog has already
    // been accepted.
    m_clock->during = [this, &openDuringWait] { openDuringWait = m_form->isVisible(); };

    click("ok");
    m_clock->advance(250);
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    // One entry means the notice was shown and not hidden again: a hide would have added an empty
    // one. The notice is still up when the dialog ends.
    QCOMPARE(m_notices.log, QList<QStringList>{kConnectNotice});
    QCOMPARE(m_clock->waits, QList<int>{250});
    QVERIFY(openDuringWait);
    QCOMPARE(m_form->RemoteAddress(), QStringLiteral("192.168.1.100"));
    QCOMPARE(m_form->RemotePort(), QStringLiteral("30704"));
    // OK takes the values for this run and leaves the file alone; storing them is up to the save
    // button.
    QCOMPARE(readAll(m_path), created);
}

// The notice's end must not accept a dialog the user cancelled meanwhile.
void TestTcpIpForm::cancelDuringTheNoticeStaysCancelled()
{
    create();
    m_form->show();
    QSignalSpy accepted(m_form.get(), &QDialog::accepted);
    click("ok");
    // One millisecond short of the 250, so the dialog is still open and the cancel comes at the
    // last possible moment. The next step reaches the end of the wait.
    m_clock->advance(249);
    QVERIFY(m_form->isVisible());
    click("cancel");
    m_clock->advance(1);
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    QVERIFY(!m_form->isVisible());
    // The signal count also catches an acceptance that a later rejection would hide from result().
    QCOMPARE(accepted.size(), 0);
}

void TestTcpIpForm::saveWritesBothKeysAndKeepsTheRest()
{
    testing::writeAll(m_path, "[Information]\ndestination=Europe\n[Vendor]\nnote=kept\n");
    create();
    m_form->show();
    address()->setText(QStringLiteral("192.168.1.100"));

    click("save");
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QCOMPARE(m_form->RemoteAddress(), QStringLiteral("192.168.1.100"));
    // Saving accepts the dialog at once, without the notice and the wait that OK has.
    QVERIFY(m_notices.log.isEmpty());
    // The new keys join the end of their own section, ahead of [Vendor], and the lines that were
    // there keep their order.
    QCOMPARE(
        testing::nonBlankLines(readAll(m_path), true),
        (QList<QByteArray>{"[Information]", "destination=Europe", "RemoteAddress=192.168.1.100",
                           "PortNumber=30704", "[Vendor]", "note=kept"}));
}

void TestTcpIpForm::failedSaveIsShownAndKeepsTheDialogOpen()
{
    // The folder does not exist, so the file cannot be created in it.
    m_path = m_dir->filePath(QStringLiteral("missing-folder/zmt.ini"));
    create();
    m_form->show();
    address()->setText(QStringLiteral("192.168.1.100"));

    click("save");
    QCOMPARE(m_dialogs.warnings.size(), 1);
    QVERIFY(m_form->isVisible());
    // The values are not confirmed unless the write worked: the typed address stays in the field
    // alone.
    QCOMPARE(m_form->RemoteAddress(), QString());
}

// The other tests put a recorder in this window's place; here the real one is shown and hidden.
void TestTcpIpForm::noticeWindowShowsTheLines()
{
    lan::NoticeWindow notice;
    notice.showNotice(kConnectNotice);
    QVERIFY(notice.isVisible());
    QVERIFY(notice.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(notice.text(), kConnectNotice.join(u'\n'));
    testing::saveScreenshot(QStringLiteral("notice"));
    notice.hideNotice();
    QVERIFY(!notice.isVisible());
}

QTEST_MAIN(TestTcpIpForm)
#include "tst_tcpipform.moc"
