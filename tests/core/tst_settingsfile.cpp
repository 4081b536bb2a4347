/*
 * Checks that SettingsFile reads and rewrites an INI file without losing content it does not know,
 * and that a failed access leaves the old bytes in place. The tests write raw bytes into a fresh
 * temporary folder, call `access` with a callback that reads and writes through IniAccess, and
 * then compare the file with what was there. Failure shows in the return value and in an optional
 * error text; the callback runs even when the file cannot be read, and then sees the defaults.
 * Rows that need a special file system condition are skipped where it cannot be set up. Two tests
 * start a separate writer program, one for a limit that holds for a whole process and one for
 * writers that overlap.
 */
#include "FileSystemConditions.h"
#include "FileTestSupport.h"
#include "core/RegularFile.h"
#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using zmt::core::IniAccess;
using zmt::core::SettingsFile;

using zmt::testing::nonBlankLines;
using zmt::testing::readAll;
using zmt::testing::writeAll;

namespace {

// A hand-edited file: a file comment, a section and keys the program does not
// know, odd spacing, comments of both kinds, a repeated key, lines the
// reader does not understand (no '=', no key, no ']', a comment behind a
// section's name, a DOS end-of-file mark) and a comment after the last entry.
constexpr char kHandEdited[] = "; core::Terminal settings\n"
                               "; edited by hand\n"
                               "\n"
                               "[Unknown Section]   ; kept as a whole\n"
                               "  Odd Key   =   odd value  \n"
                               ";comment before key\n"
                               "Plain=1;not a comment\n"
                               "a note without an equals sign\n"
                               "dup=first\n"
                               "dup=second\n"
                               "\n"
                               "[ContWin color]\n"
                               "Font\n"
                               "Font=16777215\n"
                               "# hash comment\n"
                               "Back = 8388608\n"
                               "=no key\n"
                               ";\001a comment that looks like a kept line\n"
                               "Extra=kept\n"
                               "[broken section\n"
                               "\n"
                               "[HelpResource]\n"
                               "URL=http://example.com/\n"
                               "; trailing comment\n"
                               "\x1a";

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // A fresh folder for each test and each data row: some rows leave a FIFO, a folder or a
    // write-only file under the name zmt.ini, which would spoil the next row.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void pathForExecutable_data();
    void pathForExecutable();
    void missingFileGivesDefaultsAndIsCreated();
    void readerLeavesTheFileAsItIs();
    void unknownContentAndCommentsSurvive_data();
    void unknownContentAndCommentsSurvive();
    void readInt_data();
    void readInt();
    void textIsUtf8AndNamesIgnoreCase();
    void fileIsWrittenBackInItsOwnForm_data();
    void fileIsWrittenBackInItsOwnForm();
    void valueTheEncodingCannotHoldKeepsOldFile();
    void lineBreaksCannotInjectKeys();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void unreadableFileIsNotOverwritten_data();
    void unreadableFileIsNotOverwritten();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void damagedFileIsOnlyRead_data();
    void damagedFileIsOnlyRead();
    void terminalsSharingTheFileKeepEachOthersKeys();

private:
    // Only builds the path; the file exists once a test or an access has made it.
    QString filePath(const QString &name = QStringLiteral("zmt.ini")) const
    {
        return m_dir->filePath(name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsFile::pathForExecutable_data()
{
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("iniPath");
    QTest::newRow("windows") << QStringLiteral("C:/Tools/ZMT core::Terminal.exe")
                             << QStringLiteral("C:/Tools/ZMT core::Terminal.ini");
    QTest::newRow("no extension") << QStringLiteral("/opt/zmt/zmt-terminal")
                                  << QStringLiteral("/opt/zmt/zmt-terminal.ini");
    // The dot belongs to the folder, so nothing is cut from the name. Cutting at the last dot of
    // the whole path would give /opt/zmt.ini.
    QTest::newRow("dot in directory")
        << QStringLiteral("/opt/zmt.d/terminal") << QStringLiteral("/opt/zmt.d/terminal.ini");
    // Just the last extension is exchanged: zmt.term.exe becomes zmt.term.ini.
    QTest::newRow("last extension only")
        << QStringLiteral("/opt/zmt.term.exe") << QStringLiteral("/opt/zmt.term.ini");
    // A leading dot makes a hidden name and does not start an extension; taken for one, it would
    // leave /opt/.ini.
    QTest::newRow("hidden name") << QStringLiteral("/opt/.zmt") << QStringLiteral("/opt/.zmt.ini");
}

void TestSettingsFile::pathForExecutable()
{
    QFETCH(QString, exePath);
    QFETCH(QString, iniPath);
    QCOMPARE(SettingsFile::pathForExecutable(exePath), iniPath);
}

void TestSettingsFile::missingFileGivesDefaultsAndIsCreated()
{
    const SettingsFile settings(filePath());
    QString text;
    int number = 0;
    // Filled beforehand, so that the comparison below proves that a successful access empties it.
    QString error = QStringLiteral("untouched");
    QVERIFY(settings.access(
        [&](IniAccess &ini) {
            text = ini.readString("Application", "AppTitle", QStringLiteral("Error!!"));
            number = ini.readInt("Application", "CPUpower", 1);
        },
        &error));
    QCOMPARE(error, QString());
    QCOMPARE(text, QStringLiteral("Error!!"));
    QCOMPARE(number, 1);
    // The callback has written nothing, yet the missing file is there afterwards.
    QVERIFY(QFileInfo(filePath()).isFile());
}

// A write would tidy the hand-edited spacing; a read must not touch it.
void TestSettingsFile::readerLeavesTheFileAsItIs()
{
    writeAll(filePath(), kHandEdited);
    const SettingsFile settings(filePath());
    QString value;
    // The key is stored with blanks around both name and value; the lookup uses the bare name and
    // gets the value without them.
    QVERIFY(settings.access(
        [&](IniAccess &ini) { value = ini.readString("Unknown Section", "Odd Key", {}); }));
    QCOMPARE(value, QStringLiteral("odd value"));
    // Byte for byte, so blank lines, odd spacing and the end-of-file mark count too.
    QCOMPARE(readAll(filePath()), QByteArray(kHandEdited));
}

void TestSettingsFile::unknownContentAndCommentsSurvive_data()
{
    QTest::addColumn<QByteArray>("original");
    // What the file is written back with: its mark and its line ends.
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << QByteArray(kHandEdited) << QByteArray() << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray(kHandEdited).replace("\n", "\r\n") << QByteArray()
                           << QByteArray("\r\n");
    // A lone CR is understood as a line end but not kept: this is the one row whose file comes
    // back with other line ends, LF.
    QTest::newRow("CR") << QByteArray(kHandEdited).replace("\n", "\r") << QByteArray()
                        << QByteArray("\n");
    QTest::newRow("UTF-8 signature") << "\xEF\xBB\xBF" + QByteArray(kHandEdited)
                                     << QByteArray("\xEF\xBB\xBF") << QByteArray("\n");
}

void TestSettingsFile::unknownContentAndCommentsSurvive()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, lineEnd);
    writeAll(filePath(), original);
    const SettingsFile settings(filePath());

    QString duplicate;
    int font = 0;
    QVERIFY(settings.access([&](IniAccess &ini) {
        // The key stands twice in the section, as "first" and then "second"; the first one counts.
        duplicate = ini.readString("Unknown Section", "dup", {});
        // A line with the bare word Font stands above the real entry. Taken for the key, it would
        // give something other than 16777215.
        font = ini.readInt("ContWin color", "Font", 0);
        // This key exists and must change where it stands. The section of the next one does not
        // exist and has to be added.
        ini.writeInt("ContWin color", "Back", 255);
        ini.writeInt("Graph color", "c1Main", 15780518);
    }));
    QCOMPARE(duplicate, QStringLiteral("first"));
    QCOMPARE(font, 16777215);

    // Against the original, the blanks around Odd Key and Back are gone, Back has its new value,
    // and the new section stands ahead of the trailing comment and the end-of-file mark.
    // Everything else keeps its order, including the lines the reader does not understand.
    const QList<QByteArray> expected = {
        "; core::Terminal settings",
        "; edited by hand",
        "[Unknown Section]   ; kept as a whole",
        "Odd Key=odd value",
        ";comment before key",
        "Plain=1;not a comment",
        "a note without an equals sign",
        "dup=first",
        "dup=second",
        "[ContWin color]",
        "Font",
        "Font=16777215",
        "# hash comment",
        "Back=255",
        "=no key",
        ";\001a comment that looks like a kept line",
        "Extra=kept",
        "[broken section",
        "[HelpResource]",
        "URL=http://example.com/",
        "[Graph color]",
        "c1Main=15780518",
        "; trailing comment",
        "\x1a",
    };
    const QByteArray saved = readAll(filePath());
    QVERIFY(saved.startsWith(signature));
    QByteArray lines = saved.sliced(signature.size());
    // Each LF must be part of the expected line end. For CR LF a single bare LF makes the second
    // count larger, so mixed line ends fail here.
    QCOMPARE(lines.count(lineEnd), lines.count('\n'));
    // Blank lines are left out of the comparison, since a rewrite may set them differently. The
    // line ends are turned into LF first so that one expected list serves all rows.
    QCOMPARE(nonBlankLines(lines.replace(lineEnd, "\n")), expected);

    // Written again, the file stays as it is: nothing is lost or added per start.
    QVERIFY(settings.access([](IniAccess &ini) { ini.writeInt("ContWin color", "Back", 255); }));
    // The second write stores the value that is already there. If each save added a blank line,
    // the file would grow with every start.
    QCOMPARE(readAll(filePath()), saved);
}

void TestSettingsFile::readInt_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("16777215") << 16777215;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("blanks around") << QByteArray("  42  ") << 42;
    // 7 is the default the test passes, so this row and those after it say that the stored text
    // does not count as a number.
    QTest::newRow("empty") << QByteArray("") << 7;
    // Numbers are read in base ten only; 0x10 gives the default and not 16.
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 7;
    QTest::newRow("trailing text") << QByteArray("12abc") << 7;
    // Beyond the 2147483647 a 32-bit int can hold: the default comes back, not a wrapped or cut
    // number.
    QTest::newRow("too large") << QByteArray("99999999999") << 7;
}

void TestSettingsFile::readInt()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, value);
    writeAll(filePath(), "[S]\nK=" + stored + '\n');
    // Differs from the default 7, so a callback that did not run cannot pass for one that got the
    // default.
    int read = 0;
    QVERIFY(
        SettingsFile(filePath()).access([&](IniAccess &ini) { read = ini.readInt("S", "K", 7); }));
    QCOMPARE(read, value);
}

void TestSettingsFile::textIsUtf8AndNamesIgnoreCase()
{
    // The two blanks before v1 belong to the value; reading and writing trim at the ends only.
    const QString caption = QStringLiteral("ZMT 評価ターミナル  v1");
    const SettingsFile settings(filePath());
    QVERIFY(settings.access([&](IniAccess &ini) { ini.writeString("S", "Caption", caption); }));
    // The file did not exist before, so this also shows the form of a new file: UTF-8 with LF line
    // ends.
    QVERIFY(readAll(filePath()).contains(QByteArray("Caption=" + caption.toUtf8() + '\n')));

    QString read;
    // Section and key are asked for in another case than they were written in.
    QVERIFY(settings.access([&](IniAccess &ini) { read = ini.readString("s", "CAPTION", {}); }));
    QCOMPARE(read, caption);
}

void TestSettingsFile::fileIsWrittenBackInItsOwnForm_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("captionBytes");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QByteArray>("memoBytes");

    // "表" and "ソ" end in 0x5C, the backslash, in Shift_JIS.
    const QString caption = QStringLiteral("表示ソフト");
    const QString memo = QStringLiteral("メモ");
    // A reader or writer that took each 5C byte for a backslash of its own would damage this
    // caption.
    QTest::newRow("Shift_JIS from Windows")
        << QByteArray() << QByteArray("\r\n") << caption
        << QByteArray::fromHex("955c8ea6835c83748367") << memo << QByteArray::fromHex("83818382");
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("\r\n")
                                       << caption << caption.toUtf8() << memo << memo.toUtf8();
    // The byte E9 starts a longer sequence in UTF-8 as well as in Shift_JIS, and the blank after
    // it cannot continue either one. That rules both encodings out and leaves Latin-1.
    QTest::newRow("Latin-1: neither UTF-8 nor Shift_JIS")
        << QByteArray() << QByteArray("\n") << QStringLiteral("Caf\u00E9 1")
        << QByteArray("Caf\xE9 1") << QStringLiteral("M\u00FCller") << QByteArray("M\xFCller");
}

// A file edited elsewhere reads as it was written there and is written back
// in the same form: a file the terminal only reads stays as it is byte for
// byte, and a value it adds takes the file's encoding and line ends.
void TestSettingsFile::fileIsWrittenBackInItsOwnForm()
{
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QString, caption);
    QFETCH(QByteArray, captionBytes);
    QFETCH(QString, memo);
    QFETCH(QByteArray, memoBytes);
    // As the terminal writes it: two blank lines before a section.
    const QByteArray original = signature + "[Application]" + lineEnd +
                                "FormCaption=" + captionBytes + lineEnd + lineEnd + lineEnd +
                                "[ContWin color]" + lineEnd + "Back=8388608" + lineEnd;
    writeAll(filePath(), original);
    const SettingsFile settings(filePath());
    QString read;
    // This access only reads, so the file must afterwards equal the original, mark and line ends
    // included.
    QVERIFY(settings.access(
        [&](IniAccess &ini) { read = ini.readString("Application", "FormCaption", {}); }));
    QCOMPARE(read, caption);
    QCOMPARE(readAll(filePath()), original);

    QString error;
    QVERIFY2(settings.access(
                 [&](IniAccess &ini) { ini.writeString("ContWin color", "Memo", memo); }, &error),
             qPrintable(error));
    const QByteArray saved = readAll(filePath());
    // Looks for the whole line with the file's line end on both sides, so a value in the wrong
    // encoding fails just as one set off by a bare LF does. The message shows the bytes in
    // hexadecimal because they need not be printable text.
    QVERIFY2(saved.contains(QByteArray(lineEnd + "Memo=" + memoBytes + lineEnd)),
             saved.toHex(' ').constData());
    // The write went to another section; the mark and the caption ahead of it must come back with
    // the same bytes as before.
    QVERIFY(saved.startsWith(
        QByteArray(signature + "[Application]" + lineEnd + "FormCaption=" + captionBytes)));
}

void TestSettingsFile::valueTheEncodingCannotHoldKeepsOldFile()
{
    const QByteArray original = QByteArray::fromHex("5B415D0D0A543D955C0D0A"); // [A] T=表
    writeAll(filePath(), original);
    QString error;
    // The file is recognised as Shift_JIS, which has no code for this character. The access fails
    // as a whole; it neither stores a substitute nor turns the file into UTF-8.
    QVERIFY(!SettingsFile(filePath())
                 .access([](IniAccess &ini) { ini.writeString("A", "U", QStringLiteral("☃")); },
                         &error));
    // The message has to name the file, the character with its code point, and the encoding, so
    // that a user can find what to change.
    QVERIFY2(error.contains(filePath()) && error.contains(QStringLiteral("\"☃\" (U+2603)")) &&
                 error.contains(QStringLiteral("Shift_JIS")),
             qPrintable(error));
    QCOMPARE(readAll(filePath()), original);
    // One entry means that no temporary file is left beside the settings file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsFile::lineBreaksCannotInjectKeys()
{
    const SettingsFile settings(filePath());
    QVERIFY(settings.access([](IniAccess &ini) {
        // Each CR and each LF becomes one blank: the CR LF pair gives two, the later LF gives one,
        // and the value stays on one line.
        ini.writeString("Information", "RemoteAddress",
                        QStringLiteral("10.0.0.1\r\n[Application]\nAppTitle=Injected"));
    }));
    QString title;
    QString address;
    QVERIFY(settings.access([&](IniAccess &ini) {
        // Had the line break reached the file, an [Application] section would now exist and the
        // title would be "Injected" instead of the default.
        title = ini.readString("Application", "AppTitle", QStringLiteral("Error!!"));
        address = ini.readString("Information", "RemoteAddress", {});
    }));
    QCOMPARE(title, QStringLiteral("Error!!"));
    QCOMPARE(address, QStringLiteral("10.0.0.1  [Application] AppTitle=Injected"));
}

void TestSettingsFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("readOnlyDirectory");
    // A name at the file system's length limit leaves no room for the
    // temporary file's longer name, even for a privileged user.
    QTest::newRow("no room for temporary") << QString(251, u's') + QStringLiteral(".ini") << false;
    QTest::newRow("read-only directory") << QStringLiteral("zmt.ini") << true;
}

void TestSettingsFile::failedWriteKeepsOldFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, readOnlyDirectory);

    // 251 letters and ".ini" make 255, the usual limit for a file name, so the file itself can be
    // made but no longer name beside it.
    const QString path = filePath(fileName);
    const QByteArray original = "[ContWin color]\nBack=8388608\n";
    writeAll(path, original);
    // Held by pointer because only one row needs it and because it has to end before the test
    // does.
    std::unique_ptr<zmt::testing::ReadOnlyFolder> readOnly;
    if (readOnlyDirectory) {
        readOnly = std::make_unique<zmt::testing::ReadOnlyFolder>(m_dir->path());
        if (!readOnly->failure().isEmpty())
            QSKIP(qPrintable(readOnly->failure()));
    }

    int before = 0;
    QString error;
    const bool ok = SettingsFile(path).access(
        [&](IniAccess &ini) {
            // Reading works in both rows, and the value is still delivered although the access as
            // a whole fails later.
            before = ini.readInt("ContWin color", "Back", 0);
            ini.writeInt("ContWin color", "Back", 255);
        },
        &error);
    // Let go before the checks: a failing check returns at once, and by then the folder should no
    // longer be read-only.
    readOnly.reset();

    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(before, 8388608);
    QCOMPARE(readAll(path), original);
    // A failed write must not leave a temporary file behind either.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsFile::unreadableFileIsNotOverwritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("directory in its place") << "directory"
                                            << "a folder, not a file";
    QTest::newRow("write-only file") << "write-only"
                                     << "Permission denied";
    // Read as a file, /dev/zero grew the terminal by gigabytes, and a FIFO
    // held it before any window appeared.
    QTest::newRow("FIFO in its place") << "FIFO"
                                       << "a FIFO (named pipe), not a file";
    QTest::newRow("link to /dev/zero") << "device"
                                       << "a character device, not a file";
    // One byte over the limit of 1048576 bytes, with the count in the message.
    QTest::newRow("larger than any settings file")
        << "large"
        << "1048577 bytes, more than a settings or graph file holds";
}

void TestSettingsFile::unreadableFileIsNotOverwritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray original = "[Application]\nAppTitle=ZMT\n";
    // The file starts with a proper AppTitle entry and is filled up with semicolons. Reading only
    // as far as the limit would find that entry, and the title check below would fail.
    const QByteArray large =
        original + QByteArray(zmt::core::kSettingsFileLimit + 1 - original.size(), ';');
    const QByteArray path = QFile::encodeName(filePath());
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("zmt.ini")));
    } else if (kind == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), filePath()));
    } else if (kind == QLatin1String("large")) {
        writeAll(filePath(), large);
    } else {
        // The permission bits do not keep root from reading, so the condition cannot be made for
        // such a user.
        if (::geteuid() == 0)
            QSKIP("a privileged user reads write-only files");
        writeAll(filePath(), original);
        QVERIFY(QFile::setPermissions(filePath(), QFile::WriteOwner));
    }
    const QFileInfo before(filePath());

    QString title;
    QString error;
    const SettingsFile settings(filePath());
    // The callback runs although nothing could be read: it gets the default for the title, and its
    // write must come to nothing. Writing it out would replace the user's file with one that holds
    // a single key.
    QVERIFY(!settings.access(
        [&](IniAccess &ini) {
            title = ini.readString("Application", "AppTitle", QStringLiteral("Error!!"));
            ini.writeString("Application", "AppTitle", QStringLiteral("Overwritten"));
        },
        &error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot read ") + filePath() + QStringLiteral(": ") +
                              reason),
             qPrintable(error));
    // The object keeps the reason after the access, in the same words as the error.
    QCOMPARE(settings.readOnlyReason(), error);
    QCOMPARE(title, QStringLiteral("Error!!"));
    const QFileInfo after(filePath());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    if (kind == QLatin1String("large"))
        QCOMPARE(readAll(filePath()), large);
    if (kind == QLatin1String("write-only")) {
        // The test has to give itself read permission again before it can compare the content.
        QVERIFY(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readAll(filePath()), original);
    }
    // QDir lists a FIFO only when system files are asked for, so the filter includes them. One
    // name in the list means that nothing was added beside the original entry.
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zmt.ini")});
}

void TestSettingsFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full tmpfs") << QStringLiteral("tmpfs")
                                << QStringLiteral("No space left on device");
    // The full disk an ordinary user can make.
    QTest::newRow("file size limit") << QStringLiteral("limit") << QStringLiteral("File too large");
    // Only the write target is a device here; the settings file lies in the ordinary temporary
    // folder and must keep its content.
    QTest::newRow("/dev/full as the write target")
        << QStringLiteral("device") << QStringLiteral("No space left on device");
}

void TestSettingsFile::fullDiskKeepsOldFile()
{
    QFETCH(QString, condition);
    QFETCH(QString, reason);
    QString folder = m_dir->path();
    std::unique_ptr<zmt::testing::SmallTmpfs> tmpfs;
    // Stays empty except in the device row, which sets a function that supplies the file to write
    // to.
    SettingsFile::WriteTarget target;
    if (condition == QStringLiteral("device")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        // Leaves the requested path aside and opens /dev/full, where every write fails as on a
        // disk without space.
        target = [](const QString &) {
            return std::make_unique<QFile>(QStringLiteral("/dev/full"));
        };
    } else if (condition == QStringLiteral("tmpfs")) {
        folder = m_dir->filePath(QStringLiteral("small"));
        tmpfs = std::make_unique<zmt::testing::SmallTmpfs>(folder, 8 * 1024);
        if (!tmpfs->failure().isEmpty())
            QSKIP(qPrintable(tmpfs->failure()));
    }
    const QString path = folder + QStringLiteral("/zmt.ini");
    const QByteArray original = "[COM port]\nPortName=COM3\n";
    // Written before the disk is filled, while there is still room for it.
    writeAll(path, original);
    QStringList files = {QStringLiteral("zmt.ini")};
    if (tmpfs) {
        // Takes up the space that is left, in pieces of 512 bytes until one does not fit. Without
        // a buffer each failure shows at once, and the bound of 64 KiB ends the loop even if the
        // file system is larger than asked for. The block closes the file before the access
        // begins.
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(512, 'f')) == 512 && filler.size() < 64 * 1024) {
        }
        // The listing at the end is sorted by name, so filler comes ahead of zmt.ini.
        files.prepend(QStringLiteral("filler"));
    }

    QString error;
    bool ok = false;
    if (condition == QStringLiteral("limit")) {
        // In a process of its own: the limit holds for every file the process
        // writes, and no write of the test's own must meet it.
        QProcess writer;
        writer.start(
            QStringLiteral(ZMT_SETTINGS_WRITER),
            {path, QStringLiteral("PortName"), QStringLiteral("COM7"), QStringLiteral("8")});
        QVERIFY(writer.waitForFinished(30000));
        // Passing a file size limit raises SIGXFSZ, which ends a process by default. A normal exit
        // shows that the writer lived on to report the error.
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        ok = writer.exitCode() == 0;
        // The program reports through its exit code and standard error; turned into `ok` and
        // `error`, they go through the same checks as an access in this process.
        error = QString::fromLocal8Bit(writer.readAllStandardError());
    } else {
        ok = SettingsFile(path, target)
                 .access(
                     [](IniAccess &ini) {
                         ini.writeString("COM port", "PortName", QStringLiteral("COM7"));
                     },
                     &error);
    }
    QVERIFY(!ok);
    // The system's own reason has to reach the user along with the path.
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
    QCOMPARE(readAll(path), original);
    // Neither a partly written temporary file nor anything else may remain in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
}

void TestSettingsFile::damagedFileIsOnlyRead_data()
{
    const QByteArray first = "[Information]\r\ndestination=Europe\r\n";
    const QByteArray second = "[COM port]\r\nPortName=COM3\r\n";
    QTest::addColumn<QByteArray>("original");
    // All entries are whole and the NUL bytes only follow them, yet this is enough to make the
    // file read-only.
    QTest::newRow("zeros at the end") << first + second + QByteArray(300, '\0');
    // The zeros stand directly before "[COM port]", with no line end between, and the section
    // behind them must still be found.
    QTest::newRow("zeros amid the file") << first + QByteArray(16, '\0') + second;
}

void TestSettingsFile::damagedFileIsOnlyRead()
{
    QFETCH(QByteArray, original);
    writeAll(filePath(), original);
    const SettingsFile settings(filePath());
    // Copied before the first access, when no damage is known yet. The copy can learn the reason
    // later only if the two share it.
    const SettingsFile copy = settings;

    QString destination;
    QString port;
    QString error;
    QVERIFY(!settings.access(
        [&](IniAccess &ini) {
            destination = ini.readString("Information", "destination", {});
            // The default differs from the stored COM3, so the check below tells a real read from
            // a fallback.
            port = ini.readString("COM port", "PortName", QStringLiteral("COM1"));
            ini.writeString("COM port", "PortName", QStringLiteral("COM7"));
        },
        &error));
    QCOMPARE(destination, QStringLiteral("Europe"));
    QCOMPARE(port, QStringLiteral("COM3"));
    // The callback asked for COM7, but none of it may reach the damaged file, whose other content
    // may still be wanted.
    QCOMPARE(readAll(filePath()), original);
    QVERIFY2(error.contains(filePath()) && error.contains(QStringLiteral("NUL")),
             qPrintable(error));
    // The reason stays available after the access, for use without another attempt.
    QCOMPARE(settings.readOnlyReason(), error);

    // The dialogs hold copies; the file stays untouched for the rest of the run.
    writeAll(filePath(), "[COM port]\nPortName=COM3\n");
    QCOMPARE(copy.readOnlyReason(), error);
    // The file has no NUL bytes any more and this copy has not made an access before; the write is
    // refused all the same because of the reason found through the other object.
    QVERIFY(!copy.access(
        [](IniAccess &ini) { ini.writeString("COM port", "PortName", QStringLiteral("COM7")); }));
    QCOMPARE(readAll(filePath()), QByteArray("[COM port]\nPortName=COM3\n"));
}

// Terminals that share the file each save a key of their own again and
// again: the last value of every one is there in the end, and what no one
// wrote is kept.
void TestSettingsFile::terminalsSharingTheFileKeepEachOthersKeys()
{
    // Four processes with 300 writes each. If one of them saved content it had read before
    // another's write, the other's key would fall back to an older value or vanish.
    constexpr int kWriters = 4;
    constexpr int kWrites = 300;
    const QByteArray original = "[Application]\nAppTitle=ZMT\n";
    writeAll(filePath(), original);
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers that stay valid
        // as it grows.
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(
            QStringLiteral(ZMT_SETTINGS_WRITER),
            {filePath(), QStringLiteral("Key%1").arg(i), QString::number(kWrites)});
    }
    // Waiting starts only when all writers have been started, so that their writes overlap.
    // Waiting inside the first loop would run them one after another and prove nothing.
    for (const std::unique_ptr<QProcess> &writer : writers) {
        QVERIFY(writer->waitForFinished(120000));
        // A writer that failed even once shows up here, with its own error text as the message.
        QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0,
                 writer->readAllStandardError().constData());
    }

    QStringList last;
    QString title;
    // Read after all writers have ended, so the values are final. Race is the section in which the
    // writer program keeps its keys.
    QVERIFY(SettingsFile(filePath()).access([&](IniAccess &ini) {
        for (int i = 0; i < kWriters; ++i)
            last.append(ini.readString("Race", QByteArray("Key" + QByteArray::number(i)), {}));
        title = ini.readString("Application", "AppTitle", {});
    }));
    // The writes count from 0, so the last of 300 stores 299, and all four keys must hold it.
    QCOMPARE(last, QStringList(kWriters, QString::number(kWrites - 1)));
    QCOMPARE(title, QStringLiteral("ZMT"));
    // After 1200 writes from four processes only the settings file itself may be left in the
    // folder, with no temporary file beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zmt.ini")});
}

// A main without a GUI also lets the tests run where there is no display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
