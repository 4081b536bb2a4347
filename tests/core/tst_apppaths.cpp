/*
 * Checks which settings file resolveAppPaths settles on, what that file then contains, and whether
 * the program counts as installed. Each test builds a small tree in a temporary folder, resolves
 * the paths into it and compares the outcome; the _data method of the same name supplies the rows,
 * one run per row. All files are written before bin/ is made read-only, because the tests could
 * not place them there afterwards.
 */
#include "FileSystemConditions.h"
#include "FileTestSupport.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using zmt::core::AppPaths;
using zmt::core::resolveAppPaths;
using zmt::testing::readAll;
using zmt::testing::writeAll;

namespace {

// The three texts differ, so the content found in the chosen file tells which source it came from.
constexpr char kBeside[] = "[Application]\nFormCaption=Beside\n";
constexpr char kShipped[] = "[Application]\nFormCaption=Shipped\n";
constexpr char kUserCopy[] = "[COM port]\nPortName=COM7\n";

} // namespace

// An installed layout in a folder of its own: prefix/bin/zmt-terminal,
// prefix/share/zmt-terminal/zmt-terminal.ini, and a configuration folder
// that stands in for the user's.
class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void settingsLocation_data();
    void settingsLocation();
    void installedOrBuildTree_data();
    void installedOrBuildTree();
};

// In the byte array columns null and empty mean different things: a null value means no such file,
// an empty one a file of length zero. For the content column, null means the resolved path must
// not exist yet.
void TestAppPaths::settingsLocation_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QByteArray>("userCopy");
    QTest::addColumn<QString>("configRoot");
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly");

    // Default construction gives a null array, which isNull() tells apart from the QByteArray("")
    // used further down.
    const QByteArray none;
    const QByteArray besideText = kBeside;
    const QByteArray shippedText = kShipped;
    const QByteArray userText = kUserCopy;
    const QString config = QStringLiteral("config");
    // A configuration folder below a plain file cannot be made, root or not.
    const QString blocked = QStringLiteral("plain-file/config");

    // name: writable bin/, beside, shipped, user's copy, config root, --settings
    //       -> where, content, read-only
    QTest::newRow("build tree") << true << besideText << false << none << config << false
                                << "beside" << besideText << false;
    // Root can write to bin/, so a writable folder alone must not draw the settings there: with a
    // shipped file present they go to the configuration folder, starting as a copy of it.
    QTest::newRow("installed, run by root")
        << true << none << true << none << config << false << "config" << shippedText << false;
    QTest::newRow("installed, run by a user")
        << false << none << true << none << config << false << "config" << shippedText << false;
    // A file of length zero beside the program does not count as settings; the shipped text is
    // still the one copied.
    QTest::newRow("installed, empty file beside")
        << true << QByteArray("") << true << none << config << false << "config" << shippedText
        << false;
    // A copy that is already in the configuration folder wins over the shipped text and is not
    // overwritten.
    QTest::newRow("installed, user's copy kept")
        << true << none << true << userText << config << false << "config" << userText << false;
    // The file beside the program cannot be saved to here, so its text is carried over to the
    // configuration folder.
    QTest::newRow("unpacked, read-only") << false << besideText << false << none << config << false
                                         << "config" << besideText << false;
    // With no source to copy, only the place is decided: the path is returned but no file is made.
    QTest::newRow("nothing shipped")
        << true << none << false << none << config << false << "beside" << none << false;
    QTest::newRow("nothing shipped, read-only")
        << false << none << false << none << config << false << "config" << none << false;
    // The last resort is the shipped file itself, usable for reading only.
    QTest::newRow("config folder cannot be made")
        << true << none << true << none << blocked << false << "shipped" << shippedText << true;
    // An explicit path beats both the file beside and the shipped one, and nothing is copied to
    // it.
    QTest::newRow("--settings") << true << besideText << true << none << config << true
                                << "override" << none << false;
}

void TestAppPaths::settingsLocation()
{
    QFETCH(bool, writable);
    QFETCH(QByteArray, beside);
    QFETCH(bool, shipped);
    QFETCH(QByteArray, userCopy);
    QFETCH(QString, configRoot);
    QFETCH(bool, override);
    QFETCH(QString, where);
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("prefix/bin")));
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    writeAll(bin + QStringLiteral("/zmt-terminal"), "exe");
    // Testing isNull() rather than isEmpty() lets the row with an empty file beside really create
    // that file.
    if (!beside.isNull())
        writeAll(bin + QStringLiteral("/zmt-terminal.ini"), beside);
    const QString shippedPath =
        root.filePath(QStringLiteral("prefix/share/zmt-terminal/zmt-terminal.ini"));
    if (shipped) {
        QVERIFY(root.mkpath(QStringLiteral("prefix/share/zmt-terminal")));
        writeAll(shippedPath, kShipped);
    }
    // Written in every row, though only the root "plain-file/config" runs into it: a folder cannot
    // be made below a regular file.
    writeAll(root.filePath(QStringLiteral("plain-file")), "");
    const QString configDir = root.filePath(configRoot + QStringLiteral("/zmt-terminal"));
    if (!userCopy.isNull()) {
        QVERIFY(root.mkpath(configDir));
        writeAll(configDir + QStringLiteral("/zmt-terminal.ini"), userCopy);
    }
    const QString overridePath = root.filePath(QStringLiteral("elsewhere.ini"));
    // Taken before resolving and compared at the end, so that a trial file left behind in bin/
    // would be noticed.
    const QStringList binBefore = QDir(bin).entryList(QDir::Files);

    // Declared outside the block so that the result outlives the read-only guard, which is gone
    // before the files are checked.
    AppPaths paths;
    {
        std::unique_ptr<zmt::testing::ReadOnlyFolder> readOnlyBin;
        if (!writable) {
            readOnlyBin = std::make_unique<zmt::testing::ReadOnlyFolder>(bin);
            // Where the folder cannot be made read-only the row's premise does not hold, so it is
            // skipped instead of failing.
            if (!readOnlyBin->failure().isEmpty())
                QSKIP(qPrintable(readOnlyBin->failure()));
        }
        paths = resolveAppPaths(bin + QStringLiteral("/zmt-terminal"),
                                override ? overridePath : QString(), root.filePath(configRoot));
    }

    const QMap<QString, QString> places = {
        {QStringLiteral("beside"), bin + QStringLiteral("/zmt-terminal.ini")},
        {QStringLiteral("config"), configDir + QStringLiteral("/zmt-terminal.ini")},
        {QStringLiteral("shipped"), shippedPath},
        {QStringLiteral("override"), overridePath},
    };
    // value() yields an empty string for an unknown key, so a misspelt place in a row shows up as
    // a mismatch here.
    QCOMPARE(paths.settingsPath, places.value(where));
    if (content.isNull())
        QVERIFY(!QFileInfo::exists(paths.settingsPath));
    else
        QCOMPARE(readAll(paths.settingsPath), content);
    // The reason doubles as the flag: it is empty exactly when the settings can be saved, and
    // otherwise has to name the shipped file.
    QCOMPARE(paths.settingsReadOnlyReason.isEmpty(), !readOnly);
    if (readOnly)
        QVERIFY2(paths.settingsReadOnlyReason.contains(shippedPath),
                 qPrintable(paths.settingsReadOnlyReason));
    QCOMPARE(QDir(bin).entryList(QDir::Files), binBefore);
    // The user's folder has to accept new files even when its content came from a read-only place.
    if (where == QStringLiteral("config"))
        QVERIFY(QFileInfo(configDir).isWritable());
}

// Shipped files, a folder that is not writable and a path under /usr each suffice alone to count
// as installed. The documents folder has no bearing on that; it only decides between itself and
// the home folder.
void TestAppPaths::installedOrBuildTree_data()
{
    QTest::addColumn<QString>("bin");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("documentsThere");
    QTest::addColumn<bool>("installed");
    QTest::newRow("build tree") << "prefix/bin" << false << true << true << false;
    QTest::newRow("shipped files beside") << "prefix/bin" << true << true << true << true;
    QTest::newRow("folder not writable") << "prefix/bin" << false << false << true << true;
    // Only the path is looked at; nothing is made there.
    QTest::newRow("under /usr") << "/usr/bin" << false << true << true << true;
    QTest::newRow("no documents folder: home") << "prefix/bin" << false << true << false << false;
}

void TestAppPaths::installedOrBuildTree()
{
    QFETCH(QString, bin);
    QFETCH(bool, shipped);
    QFETCH(bool, writable);
    QFETCH(bool, documentsThere);
    QFETCH(bool, installed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    // An absolute folder is taken as it stands and never created; a relative one is made inside
    // the temporary tree.
    const QString binDir = QDir::isAbsolutePath(bin) ? bin : root.filePath(bin);
    if (!QDir::isAbsolutePath(bin))
        QVERIFY(root.mkpath(bin));
    if (shipped) {
        QVERIFY(root.mkpath(QStringLiteral("prefix/share/zmt-terminal")));
        writeAll(root.filePath(QStringLiteral("prefix/share/zmt-terminal/zmt-terminal.ini")),
                 kShipped);
    }
    const QString documents = root.filePath(QStringLiteral("Documents"));
    if (documentsThere)
        QVERIFY(root.mkpath(documents));

    // Held to the end of the method. Being declared after dir it is destroyed first, so the guard
    // is released before the temporary tree is removed.
    std::unique_ptr<zmt::testing::ReadOnlyFolder> readOnlyBin;
    if (!writable) {
        readOnlyBin = std::make_unique<zmt::testing::ReadOnlyFolder>(binDir);
        if (!readOnlyBin->failure().isEmpty())
            QSKIP(qPrintable(readOnlyBin->failure()));
    }
    // Every row passes an explicit settings path, yet the expected installed flag varies: the two
    // are decided separately.
    const AppPaths paths =
        resolveAppPaths(binDir + QStringLiteral("/zmt-terminal"), root.filePath("elsewhere.ini"),
                        root.filePath(QStringLiteral("config")), documents);
    QCOMPARE(paths.installed, installed);
    QCOMPARE(paths.documentsDir, documentsThere ? documents : QDir::homePath());
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
