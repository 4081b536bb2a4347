/*
 * Checks the version box against a settings file, a picture and a program file placed in a
 * temporary folder. Each test writes what it needs and then calls create(), which builds the box
 * with paths into that folder, so the inputs must be ready by then. The results are read from the
 * child labels, found by object name, and from the scripted dialogs, which record opened links and
 * warnings. Missing input has to lead to substitute texts in the box, not to a warning.
 */
#include "DialogFakes.h"
#include "core/AppPaths.h"
#include "core/SettingsFile.h"
#include "shell/LinkLabel.h"
#include "shell/VerBoxForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zmt;
using namespace zmt::shell;
using zmt::testing::ScriptedDialogs;

namespace {

// These names serve both as object names of the labels and as keys in "HelpResource". Their order
// has to match the list of expected texts in textsAndPictureFromSettings().
const QStringList kTextLabels = {"HelpLabel1", "HelpLabel4", "HelpLabel5", "HelpLabel6",
                                 "HelpLabel8"};

} // namespace

class TestVerBoxForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutSettingsFile();
    void wideEnoughForItsCaption();
    void textsAndPictureFromSettings_data();
    void textsAndPictureFromSettings();
    void versionFromTheExecutable_data();
    void versionFromTheExecutable();
    void linkHoverAndClick();
    void closes_data();
    void closes();

private:
    void create(const QString &exePath = QCoreApplication::applicationFilePath());
    QString label(const QString &name) const;
    void writeSettings(const QByteArray &text);

    // Destroyed in reverse order, so the form goes before the dialogs it refers to.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TVerBoxForm> m_form;
};

void TestVerBoxForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

// Removes the form while its dialogs still exist; the next init() replaces them.
void TestVerBoxForm::cleanup()
{
    m_form.reset();
}

// The folders point into the temporary directory, but the program path is by default this test's
// real executable, because the version is read from that file. Neither the settings file nor
// "share" is made here.
void TestVerBoxForm::create(const QString &exePath)
{
    core::AppPaths paths;
    paths.exeDir = m_dir->path();
    paths.exePath = exePath;
    paths.dataDir = m_dir->filePath("share");
    m_form = std::make_unique<TVerBoxForm>(core::SettingsFile(m_dir->filePath("zmt.ini")), paths,
                                           *m_dialogs);
}

// A missing label gives a text with its name instead of a null access, so the failed comparison
// tells which label is absent.
QString TestVerBoxForm::label(const QString &name) const
{
    const auto *found = m_form->findChild<QLabel *>(name);
    return found ? found->text() : QStringLiteral("<no label %1>").arg(name);
}

void TestVerBoxForm::writeSettings(const QByteArray &text)
{
    QFile file(m_dir->filePath("zmt.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

void TestVerBoxForm::withoutSettingsFile()
{
    create();
    QCOMPARE(m_form->windowTitle(), " Version Box");
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!m_form->isModal());
    QCOMPARE(label("URL"), "ini file error");
    for (const QString &name : kTextLabels)
        QCOMPARE(label(name), "Error !!");
    // Comes from the version block of the test program itself, so it does not depend on the
    // settings file.
    QCOMPARE(label("version"), "Ver. 1.0.1.1");

    // The picture "Error !!" does not exist: the area stays, with a note.
    const auto *picture = m_form->findChild<QLabel *>("HelpImage1");
    QVERIFY(picture->pixmap().isNull());
    QVERIFY(!picture->text().isEmpty());
    QVERIFY(picture->toolTip().contains("Error !!"));
    // Creating the box without a settings file leaves one behind.
    QVERIFY(QFile::exists(m_dir->filePath("zmt.ini")));
}

// The texts of a missing settings file are short; the box still leaves its
// caption room between the title bar's icon and buttons.
void TestVerBoxForm::wideEnoughForItsCaption()
{
    create();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Title bars may draw the caption in bold, so the wider font is measured.
    QFont bold = m_form->font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(m_form->windowTitle());
    // The title bar's height serves as the width of one square button. With a caption of 100
    // pixels and a height of 30, the box must be at least 100 + 6 * 30 = 280 wide.
    const int button =
        m_form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_form.get());
    QVERIFY2(m_form->width() >= caption + 6 * button, qPrintable(QString::number(m_form->width())));
    // Equal limits mean a fixed size: the user cannot widen a box that turned out too narrow.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
}

void TestVerBoxForm::textsAndPictureFromSettings_data()
{
    QTest::addColumn<QString>("folder");
    // An empty folder name leads to the temporary directory itself, which create() passes as the
    // executable's folder; "share" is its data folder.
    QTest::newRow("picture beside the executable") << QString();
    QTest::newRow("installed: picture among the shipped files") << QStringLiteral("share");
}

void TestVerBoxForm::textsAndPictureFromSettings()
{
    QFETCH(QString, folder);
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::darkCyan);
    QVERIFY(QDir(m_dir->path()).mkpath(m_dir->filePath("share")));
    QVERIFY(image.save(QDir(m_dir->filePath(folder)).filePath("about.png")));
    // The tags in HelpLabel4 must appear as typed, not turn into bold text.
    writeSettings("[HelpResource]\n"
                  "URL=https://example.com/zmt\n"
                  "HelpImage1=about.png\n"
                  "HelpLabel1=ZMT  core::Terminal\n"
                  "HelpLabel4=<b>four</b>\n"
                  "HelpLabel5=five\n"
                  "HelpLabel6=six\n"
                  "HelpLabel8=eight\n");
    create();

    QCOMPARE(label("URL"), "https://example.com/zmt");
    const QStringList expected = {"ZMT  core::Terminal", "<b>four</b>", "five", "six", "eight"};
    for (qsizetype i = 0; i < kTextLabels.size(); ++i) {
        QCOMPARE(label(kTextLabels.at(i)), expected.at(i));
        // Comparing text() is not enough: a QLabel left to detect the format returns the same
        // string but draws the tags as markup.
        QCOMPARE(m_form->findChild<QLabel *>(kTextLabels.at(i))->textFormat(), Qt::PlainText);
    }
    const auto *picture = m_form->findChild<QLabel *>("HelpImage1");
    // The unusual size proves that this picture was loaded, and that it was not scaled.
    QCOMPARE(picture->pixmap().size(), QSize(40, 30));
}

void TestVerBoxForm::versionFromTheExecutable_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("reasonShown");

    // An empty program stands for the test's own executable. A shell script has no version block,
    // so the box shows "Version 0.00" and gives the reason in the tool tip.
    QTest::newRow("this test's block") << QByteArray() << "Ver. 1.0.1.1" << false;
    QTest::newRow("no block") << QByteArray("#!/bin/sh\n") << "Version 0.00" << true;
}

void TestVerBoxForm::versionFromTheExecutable()
{
    QFETCH(QByteArray, program);
    QFETCH(QString, version);
    QFETCH(bool, reasonShown);

    QString exePath = QCoreApplication::applicationFilePath();
    if (!program.isEmpty()) {
        exePath = m_dir->filePath("program");
        // The file lives in this block alone, so it is closed and its content written out before
        // create() reads it.
        QFile file(exePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(program);
    }
    create(exePath);
    QCOMPARE(label("version"), version);
    QCOMPARE(!m_form->findChild<QLabel *>("version")->toolTip().isEmpty(), reasonShown);
    QVERIFY(m_dialogs->warnings.isEmpty());
}

void TestVerBoxForm::linkHoverAndClick()
{
    writeSettings("[HelpResource]\nURL=www.example.com/zmt\n");
    create();
    m_form->show();
    auto *link = m_form->findChild<LinkLabel *>("URL");
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // Enter and leave events are sent straight to the label, so the colour change does not depend
    // on where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_dialogs->openedUrls, QList{QUrl("http://www.example.com/zmt")});
    QVERIFY(m_dialogs->warnings.isEmpty());
}

void TestVerBoxForm::closes_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK button") << false;
    QTest::newRow("Escape on the focused button") << true;
}

void TestVerBoxForm::closes()
{
    QFETCH(bool, escape);

    create();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *ok = m_form->findChild<QPushButton *>("ok");
    // Gives the button the focus, so that Escape is tested where the user would press it. That
    // works only once the window is active, hence the wait above.
    ok->setFocus();
    if (escape)
        QTest::keyClick(ok, Qt::Key_Escape);
    else
        QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(TestVerBoxForm)
#include "tst_verboxform.moc"
