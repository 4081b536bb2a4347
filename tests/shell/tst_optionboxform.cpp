/*
 * Drives the option dialog the way a user would, with mouse clicks and key presses, and checks the
 * outcome in the colour set, the encoding rule, the callback count and the bytes of the settings
 * file. A test first prepares the settings file and the shared objects, then calls create(),
 * because the dialog picks up its start values there. Afterwards the test works on the same colour
 * set and encoding rule as the dialog, so a change on either side must be seen on the other.
 * Questions and warnings go to scripted dialogs that supply queued answers and keep a record.
 * Closing with OK, saving and failing to save are told apart by rereading the file and by whether
 * the form is still visible.
 */
#include "DialogFakes.h"
#include "FileTestSupport.h"
#include "core/EncodingRule.h"
#include "core/GraphColours.h"
#include "core/SettingsFile.h"
#include "shell/OptionBoxForm.h"
#include "ui/ColourSwatch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zmt;
using namespace zmt::shell;
using zmt::testing::ScriptedDialogs;

using zmt::testing::nonBlankLines;
using zmt::testing::readAll;

namespace {

// Settings that a save has to carry over. In "Graph color", c1Peak is a key the dialog owns and
// overwrites, while c9Future is unknown to it and has to survive in the same section.
constexpr char kOtherSections[] = "[Information]\n"
                                  "destination=Europe\n"
                                  "RemoteAddress=192.168.0.20\n"
                                  "[Application]\n"
                                  "FormCaption=ZMT  core::Terminal \n"
                                  "CPUpower=3\n"
                                  "[HelpResource]\n"
                                  "URL=https://example.com/zmt\n"
                                  "HelpLabel1=Label one\n"
                                  "[Graph color]\n"
                                  "c1Peak=1234\n"
                                  "c9Future=77\n"
                                  "[Vendor notes]\n"
                                  "note=kept\n";

// The section and key=value lines of one section, in file order.
QList<QByteArray> section(const QByteArray &text, const QByteArray &name)
{
    // A header line switches collecting on or off and is not collected itself. A missing section
    // and an empty one therefore both give an empty list, and a section that occurs twice gives
    // the lines of both.
    QList<QByteArray> result;
    bool inside = false;
    for (const QByteArray &line : nonBlankLines(text, true)) {
        if (line.startsWith('['))
            inside = line == '[' + name + ']';
        else if (inside)
            result.append(line);
    }
    return result;
}

// Colours are stored with red in the lowest byte, the reverse of QRgb. For example 0x563412 has to
// appear as red 0x12, green 0x34, blue 0x56.
QColor shown(quint32 bgr)
{
    return QColor::fromRgb(QRgb(core::bgrToRgb(bgr)));
}

} // namespace

class TestOptionBoxForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void swatchesShowTheColourSet();
    void currentSetsItsGroup_data();
    void currentSetsItsGroup();
    void clickOnSwatch_data();
    void clickOnSwatch();
    void saveWritesOptionsAndKeepsTheRest();
    void failedSaveKeepsTheDialogOpen_data();
    void failedSaveKeepsTheDialogOpen();
    void okWritesNothing();
    void encodingAppliesAtOnceAndIsSaved();
    void imageTypeReadAtCreation_data();
    void imageTypeReadAtCreation();
    void escapeCloses();
    void centredOnItsWindow();

private:
    void create();
    ui::ColourSwatch *swatch(core::GraphColour which) const;
    void writeSettings(const QByteArray &text);

    // The form is declared last and so destroyed first, before the encoding rule and dialogs it
    // was given by reference. Keep it below them.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // Empty by default; a test that wants writing to fail puts in a function returning another
    // device.
    core::SettingsFile::WriteTarget m_writeTarget;
    core::GraphColours m_colours;
    std::unique_ptr<core::EncodingRule> m_encoding;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Counts the runs of the callback handed to the form, so a test can demand exactly one call,
    // or none.
    int m_setColorCalls = 0;
    std::unique_ptr<TOptionBoxForm> m_form;
};

// QtTest runs all tests on one object and calls this before each test function and each data row,
// so every member a test may have changed is set afresh. The form is not created here, since tests
// first have to write the file or alter m_path, m_writeTarget or m_colours.
void TestOptionBoxForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("zmt.ini"));
    m_writeTarget = {};
    m_colours = core::GraphColours();
    m_encoding = std::make_unique<core::EncodingRule>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_setColorCalls = 0;
}

// Runs after a failed test too. The form has to go before the next init() replaces the encoding
// rule and the dialogs it refers to.
void TestOptionBoxForm::cleanup()
{
    m_form.reset();
}

// Call it after the settings file, m_path and m_writeTarget are in place; the image type, for one,
// is read while the form is being created.
void TestOptionBoxForm::create()
{
    m_form = std::make_unique<TOptionBoxForm>(m_colours, *m_encoding,
                                              core::SettingsFile(m_path, m_writeTarget), *m_dialogs,
                                              [this] { ++m_setColorCalls; });
}

// A swatch carries its colour's settings key as object name, so renaming one without the other
// makes this return null.
ui::ColourSwatch *TestOptionBoxForm::swatch(core::GraphColour which) const
{
    return m_form->findChild<ui::ColourSwatch *>(
        QString::fromLatin1(core::graphColourSpec(which).key));
}

// Replaces any former content. The file is closed when the function returns, so the bytes are on
// disk before create() reads them.
void TestOptionBoxForm::writeSettings(const QByteArray &text)
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

void TestOptionBoxForm::swatchesShowTheColourSet()
{
    // Set before create(), so that a form showing built-in defaults instead of the given set would
    // fail.
    m_colours.setColour(core::GraphColour::Back, 0x123456);
    create();
    QCOMPARE(m_form->windowTitle(), "Option");
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!m_form->isModal());

    // A group without an entry here would yield an empty title below, so a new colour group needs
    // its title added.
    const QMap<core::ColourGroup, QString> titles = {
        {core::ColourGroup::Console, " Screen Colour "},
        {core::ColourGroup::FrequencyDomain, "Graph colour <Freq domain>"},
        {core::ColourGroup::TimeDomain, "Graph colour <Time domain>"},
    };
    for (int i = 0; i < core::kGraphColourCount; ++i) {
        const auto which = core::GraphColour(i);
        const core::GraphColourSpec &spec = core::graphColourSpec(which);
        ui::ColourSwatch *shownSwatch = swatch(which);
        QVERIFY2(shownSwatch, spec.key);
        QCOMPARE(shownSwatch->text(), spec.caption);
        QCOMPARE(shownSwatch->colour(), shown(m_colours.colour(which)));
        auto *box = qobject_cast<QGroupBox *>(shownSwatch->parentWidget());
        QVERIFY2(box, spec.key);
        QCOMPARE(box->title(), titles.value(spec.group));
    }
    // Spelled out byte by byte, because the loop compares through shown() and would not notice a
    // mistake shared with the conversion: 0x123456 is red 0x56, green 0x34, blue 0x12.
    QCOMPARE(swatch(core::GraphColour::Back)->colour(), QColor(0x56, 0x34, 0x12));
    // The screen colours sit in a box that is itself inside the "Control window" box, hence the
    // two steps up.
    auto *screen = qobject_cast<QGroupBox *>(swatch(core::GraphColour::Font)->parentWidget());
    QCOMPARE(qobject_cast<QGroupBox *>(screen->parentWidget())->title(), " Control window ");
}

void TestOptionBoxForm::currentSetsItsGroup_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<core::GraphColour>("changed");
    QTest::addColumn<uint>("currentValue");
    QTest::addColumn<core::GraphColour>("otherGroup");

    // 12632256 is 0xC0C0C0, the same in either byte order. 16776960 is 0xFFFF00, which with red in
    // the lowest byte means full blue and green without red, so aqua. The last column names a
    // colour of the other graph that must stay as it was.
    QTest::newRow("frequency domain: peak bar silver")
        << "currentFreq" << core::GraphColour::C1Peak << 12632256u << core::GraphColour::C2Point;
    QTest::newRow("time domain: point aqua")
        << "currentTime" << core::GraphColour::C2Point << 16776960u << core::GraphColour::C1Peak;
}

void TestOptionBoxForm::currentSetsItsGroup()
{
    QFETCH(QString, button);
    QFETCH(core::GraphColour, changed);
    QFETCH(uint, currentValue);
    QFETCH(core::GraphColour, otherGroup);

    // Font belongs to neither graph. It gets a value other than its default white, so that a
    // button resetting the whole set would be caught.
    m_colours.setColour(core::GraphColour::Font, 0x0000FF);
    const quint32 otherBefore = m_colours.colour(otherGroup);
    create();
    // If the colour already had the expected value, the click below would prove nothing.
    QCOMPARE_NE(m_colours.colour(changed), currentValue);

    QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(m_colours.colour(changed), currentValue);
    QCOMPARE(swatch(changed)->colour(), shown(currentValue));
    QCOMPARE(m_colours.colour(otherGroup), otherBefore);
    QCOMPARE(m_colours.colour(core::GraphColour::Font), 0x0000FFu);
    QCOMPARE(m_setColorCalls, 1);
}

void TestOptionBoxForm::clickOnSwatch_data()
{
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<uint>("stored");

    // The empty optional stands for a cancelled dialog, which has to leave 16711680 (0xFF0000,
    // pure blue) in place. The confirmed colour 12 34 56 is stored reversed as 0x563412.
    QTest::newRow("confirmed") << std::optional<QColor>(QColor(0x12, 0x34, 0x56)) << 0x563412u;
    QTest::newRow("cancelled") << std::optional<QColor>() << 16711680u;
}

void TestOptionBoxForm::clickOnSwatch()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(uint, stored);

    create();
    const core::GraphColours before = m_colours;
    // The answer must be queued before the click, because the click handler asks for the colour
    // and finishes before mouseClick() returns.
    m_dialogs->colours.enqueue(answer);
    QTest::mouseClick(swatch(core::GraphColour::C2ThreLine), Qt::LeftButton);

    QCOMPARE(m_dialogs->colourKinds.size(), 1);
    QVERIFY(m_dialogs->colourKinds.first() == ui::UserDialogs::ColourDialog::Plain);
    QCOMPARE(m_colours.colour(core::GraphColour::C2ThreLine), stored);
    QCOMPARE(swatch(core::GraphColour::C2ThreLine)->colour(), shown(stored));
    // Putting the clicked colour back into a copy must restore the old set; any other colour that
    // changed along with it would make the two differ.
    core::GraphColours others = m_colours;
    others.setColour(core::GraphColour::C2ThreLine, before.colour(core::GraphColour::C2ThreLine));
    QVERIFY(others == before);
    // Holds for both rows: the callback runs once even when the choice was cancelled.
    QCOMPARE(m_setColorCalls, 1);
}

void TestOptionBoxForm::saveWritesOptionsAndKeepsTheRest()
{
    writeSettings(kOtherSections);
    create();
    m_form->show();
    // Changed after the form exists, so the save has to take its values from the shared set and
    // not from a copy made at creation.
    m_colours.applyCurrentFrequencyDomain();
    m_colours.setColour(core::GraphColour::Back, 0x00AA00);
    // A button's place in this list is also the number stored for it: entry 2, BMP, becomes
    // ClipBoardImageType=2 below. The text check guards that order.
    const QList<QRadioButton *> radios = m_form->findChildren<QRadioButton *>();
    QCOMPARE(radios.size(), 3);
    QCOMPARE(radios.at(2)->text(), "BMP");
    radios.at(2)->click();

    QTest::mouseClick(m_form->findChild<QPushButton *>("saveSettings"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs->warnings.isEmpty());

    const QByteArray text = readAll(m_path);
    const QByteArray before(kOtherSections);
    for (const char *name : {"Information", "Application", "HelpResource", "Vendor notes"})
        QCOMPARE(section(text, name), section(before, name));
    // Unknown keys stay even in a section that is rewritten, while c1Peak goes from 1234 to the
    // applied 12632256.
    QVERIFY(section(text, "Graph color").contains("c9Future=77"));
    QVERIFY(section(text, "Graph color").contains("c1Peak=12632256"));
    QVERIFY(section(text, "Graph color").contains("c2Point=16711680"));
    // Compared as a whole list, so an extra or reordered key fails as well. Back was set to
    // 0x00AA00, which is 170 * 256 = 43520.
    QCOMPARE(section(text, "ContWin color"), (QList<QByteArray>{"Font=16777215", "Back=43520"}));
    QCOMPARE(section(text, "Graph setting"), QList<QByteArray>{"ClipBoardImageType=2"});
    // Starts at 2 because Font and Back are stored under "ContWin color" and were compared above.
    for (int i = 2; i < core::kGraphColourCount; ++i) {
        const core::GraphColourSpec &spec = core::graphColourSpec(core::GraphColour(i));
        const QByteArray line =
            QByteArray(spec.key) + '=' + QByteArray::number(m_colours.colour(core::GraphColour(i)));
        QVERIFY2(section(text, "Graph color").contains(line), line.constData());
    }
}

void TestOptionBoxForm::failedSaveKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");
    // The reasons are the system's own error texts in English, so these rows depend on the
    // language of the messages.
    QTest::newRow("missing folder") << QStringLiteral("missing-folder/zmt.ini") << false
                                    << QStringLiteral("No such file or directory");
    QTest::newRow("disk full") << QStringLiteral("zmt.ini") << true
                               << QStringLiteral("No space left on device");
}

void TestOptionBoxForm::failedSaveKeepsTheDialogOpen()
{
    QFETCH(QString, fileName);
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    m_path = m_dir->filePath(fileName);
    if (diskFull) {
        // /dev/full can be opened, but writing to it fails for lack of space, so the error arises
        // later than with a missing folder. Systems without the device skip the row.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        writeSettings(kOtherSections);
        // Redirects the writing alone; m_path still names the real file, which the warning must
        // mention and which is compared at the end.
        m_writeTarget = [](const QString &) {
            return std::make_unique<QFile>(QStringLiteral("/dev/full"));
        };
    }
    create();
    m_form->show();
    QTest::mouseClick(m_form->findChild<QPushButton *>("saveSettings"), Qt::LeftButton);
    QCOMPARE(m_dialogs->warnings.size(), 1);
    const QString warning = m_dialogs->warnings.first();
    QVERIFY2(warning.contains(m_path) && warning.contains(reason), qPrintable(warning));
    QVERIFY(m_form->isVisible());
    // A failed save must leave the old file byte for byte. In the other row there is no file to
    // compare.
    if (diskFull)
        QCOMPARE(readAll(m_path), QByteArray(kOtherSections));
}

void TestOptionBoxForm::okWritesNothing()
{
    writeSettings(kOtherSections);
    create();
    // Taken after create(), so that anything written while the form is created does not count
    // against OK.
    const QByteArray created = readAll(m_path);
    m_form->show();
    m_colours.applyCurrentTimeDomain();
    m_form->findChildren<QRadioButton *>().at(1)->click();

    QTest::mouseClick(m_form->findChild<QPushButton *>("ok"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(readAll(m_path), created);
    // OK keeps the choices for the running program, both image type and colours, though none of
    // them reached the file.
    QCOMPARE(m_form->clipboardImageType(), 1);
    QCOMPARE(m_colours.colour(core::GraphColour::C2Point), 16776960u);
}

// The console and the graph files follow the choice at once; the file learns
// it on "Save Settings" only.
void TestOptionBoxForm::encodingAppliesAtOnceAndIsSaved()
{
    writeSettings(kOtherSections);
    create();
    const QByteArray created = readAll(m_path);
    m_form->show();
    auto *encodings = m_form->findChild<QComboBox *>("textEncoding");
    // The prepared file has no "Text" section, so this is the default. It is also the entry above
    // UTF-8, which is why one Down key is enough.
    QCOMPARE(encodings->currentText(), "Shift_JIS");
    QCOMPARE(encodings->count(), 3);

    QTest::keyClick(encodings, Qt::Key_Down);
    QCOMPARE(encodings->currentText(), "UTF-8");
    QCOMPARE(m_encoding->encoding(), core::TextEncoding::Utf8);
    QCOMPARE(readAll(m_path), created);

    QTest::mouseClick(m_form->findChild<QPushButton *>("saveSettings"), Qt::LeftButton);
    QCOMPARE(section(readAll(m_path), "Text"), QList<QByteArray>{"Encoding=UTF-8"});

    // Changed from outside while the form is hidden after the save; showing it again has to bring
    // the list up to date.
    m_encoding->setEncoding(core::TextEncoding::Latin1);
    m_form->show();
    QCOMPARE(encodings->currentText(), "Latin-1");
}

void TestOptionBoxForm::imageTypeReadAtCreation_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("type");

    // Empty bytes mean that no file is written at all. A number without a button, such as 7, falls
    // back to 0, EMF.
    QTest::newRow("no file") << QByteArray() << 0;
    QTest::newRow("EMF") << QByteArray("[Graph setting]\nClipBoardImageType=0\n") << 0;
    QTest::newRow("WMF") << QByteArray("[Graph setting]\nClipBoardImageType=1\n") << 1;
    QTest::newRow("BMP") << QByteArray("[Graph setting]\nClipBoardImageType=2\n") << 2;
    QTest::newRow("out of range") << QByteArray("[Graph setting]\nClipBoardImageType=7\n") << 0;
}

void TestOptionBoxForm::imageTypeReadAtCreation()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, type);

    if (!settings.isEmpty())
        writeSettings(settings);
    create();
    QCOMPARE(m_form->clipboardImageType(), type);
    const QList<QRadioButton *> radios = m_form->findChildren<QRadioButton *>();
    QCOMPARE(radios.size(), 3);
    QVERIFY(radios.at(type)->isChecked());
    QCOMPARE(radios.at(type)->text(), (QStringList{"EMF", "WMF", "BMP"}.at(type)));
    QCOMPARE(radios.at(0)->parentWidget()->property("title").toString(), "Clipboard image type");
}

void TestOptionBoxForm::escapeCloses()
{
    create();
    m_form->show();
    m_form->activateWindow();
    // Keyboard focus takes effect in an active window, so wait for it before giving the button
    // focus. The key goes to the button and still has to close the form.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *ok = m_form->findChild<QPushButton *>("ok");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_setColorCalls, 0);
}

void TestOptionBoxForm::centredOnItsWindow()
{
    QWidget window;
    window.setGeometry(200, 150, 900, 700);
    window.show();
    m_form = std::make_unique<TOptionBoxForm>(
        m_colours, *m_encoding, core::SettingsFile(m_path), *m_dialogs, [] {}, &window);
    m_form->show();
    const QPoint offset = m_form->frameGeometry().center() - window.frameGeometry().center();
    // Allows two pixels for both axes together, since the centre of a rectangle is rounded to
    // whole pixels.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString::number(offset.manhattanLength())));
    // The form was given this window and must go first: the window ends with this function,
    // whereas m_form would otherwise last until cleanup().
    m_form.reset();
}

QTEST_MAIN(TestOptionBoxForm)
#include "tst_optionboxform.moc"
