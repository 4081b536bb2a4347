/*
 * Checks that GetVersion2 reads version fields back out of program files and raises
 * VersionInfoError when it finds no intact block. The test's own executable is the main sample:
 * its field values are compared directly, and its raw block is cut out to build stray, truncated
 * and altered files. A second fixture program covers the values a build fills in by default.
 * Generated files go into a temporary directory that is renewed before each test run.
 */
#include "FileTestSupport.h"
#include "shell/GetVersion2.h"
#include "shell/VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zmt;
using namespace zmt::shell;

using zmt::testing::readAll;

namespace {

// Returns the version block embedded in the running test executable, marker included, or an empty
// array if none is found.
QByteArray ownBlock()
{
    const std::optional<VersionBlock> block =
        VersionBlock::find(readAll(QCoreApplication::applicationFilePath()));
    return block ? block->bytes() : QByteArray();
}

} // namespace

class TestGetVersion2 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a file written for one
    // row cannot be seen by the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void readsTheTwelveFields();
    void defaultsOfTheBuild();
    void stringTableKeyedByTranslation();
    void translationText_data();
    void translationText();
    void findsTheBlockPastStrayMarkers();
    void missingOrDamagedBlockRaises_data();
    void missingOrDamagedBlockRaises();

private:
    // Returns an empty string when the file cannot be opened or fully written, so callers check
    // the path first. Empty input succeeds, since 0 bytes written equals size 0, and leaves an
    // empty file. The name is fixed, so a second call in one test replaces the first file.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(QStringLiteral("program"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGetVersion2::readsTheTwelveFields()
{
    const TEXEVersionData data = GetVersion2(QCoreApplication::applicationFilePath());
    QCOMPARE(data.CompanyName, "ZMT Test Works");
    QCOMPARE(data.FileDescription, "Version reading test");
    QCOMPARE(data.FileVersion, "1.0.1.1");
    QCOMPARE(data.InternalName, "tst-getversion2");
    // Quotes, a backslash, non-ASCII text, a line break and an @...@ placeholder must all come
    // through the build unchanged.
    QCOMPARE(data.LegalCopyright, "Copyright (C) \"ZMT\" \\ test");
    QCOMPARE(data.LegalTrademarks, "ZMT(TM)");
    QCOMPARE(data.OriginalFileName, "tst_getversion2.bin");
    QCOMPARE(data.ProductName, QString::fromUtf8("ZMT 評価ターミナル"));
    QCOMPARE(data.ProductVersion, "1.0 beta");
    QCOMPARE(data.Comments, "first line\nsecond line");
    QCOMPARE(data.PrivateBuild, "@FILE_VERSION@ stays as written");
    // This field has no entry in the block, and a missing entry reads as empty.
    QVERIFY(data.SpecialBuild.isEmpty());
}

void TestGetVersion2::defaultsOfTheBuild()
{
    QString fileVersion = QStringLiteral(ZMT_PROJECT_VERSION);
    while (fileVersion.count(QLatin1Char('.')) < 3)
        fileVersion += QStringLiteral(".0");

    const TEXEVersionData data = GetVersion2(QStringLiteral(ZMT_VERSION_FIXTURE));
    QCOMPARE(data.FileVersion, fileVersion);
    QCOMPARE(data.ProductVersion, fileVersion);
    QCOMPARE(data.FileDescription, "ZMT-429V - Evaluation software program");
    QCOMPARE(data.InternalName, "zmt_version_fixture");
    QCOMPARE(data.OriginalFileName, "zmt_version_fixture");
    QVERIFY(!data.CompanyName.isEmpty());
    QVERIFY(!data.ProductName.isEmpty());
    QVERIFY(data.LegalCopyright.contains("GNU General Public License"));
    QVERIFY(data.LegalTrademarks.isEmpty());
    QVERIFY(data.Comments.isEmpty());
    QVERIFY(data.PrivateBuild.isEmpty());
    QVERIFY(data.SpecialBuild.isEmpty());
}

// Language 0x0411 and code page 0x03a4 were given to the build; the keys it
// wrote must carry them as eight lower-case digits.
void TestGetVersion2::stringTableKeyedByTranslation()
{
    const QByteArray block = ownBlock();
    QVERIFY(block.contains("\\StringFileInfo\\041103a4\\FileVersion"));
    // The literal keeps its embedded zero bytes, which a plain C string search would stop at.
    // After the key come the length 4 and then 0x0411 and 0x03a4, low byte first: 11 04 a4 03.
    QVERIFY(
        block.contains(QByteArrayLiteral("\\VarFileInfo\\Translation\x04\0\0\0\x11\x04\xa4\x03")));
    QVERIFY(!block.contains("\\SpecialBuild"));
}

void TestGetVersion2::translationText_data()
{
    QTest::addColumn<uint>("language");
    QTest::addColumn<uint>("codePage");
    QTest::addColumn<QString>("text");

    QTest::newRow("US English, Unicode") << 0x0409u << 0x04b0u << "040904b0";
    QTest::newRow("Japanese, Shift JIS") << 0x0411u << 0x03a4u << "041103a4";
    QTest::newRow("neutral, UTF-8") << 0x0000u << 0xfde9u << "0000fde9";
    QTest::newRow("all bits") << 0xffffu << 0xffffu << "ffffffff";
}

void TestGetVersion2::translationText()
{
    QFETCH(uint, language);
    QFETCH(uint, codePage);
    QFETCH(QString, text);
    // Qualified because the test slot of the same name hides the free function.
    QCOMPARE(zmt::shell::translationText(quint16(language), quint16(codePage)), text);
}

void TestGetVersion2::findsTheBlockPastStrayMarkers()
{
    const QByteArray block = ownBlock();
    QVERIFY(!block.isEmpty());
    // A full marker with size-like bytes after it, but no valid content, so the search has to
    // reject it and go on.
    const QByteArray stray = QByteArrayLiteral("ZMT.VersionBlock\x40\0\0\0\x01\0\0\0 not a block");
    // first(20) keeps the 16-byte marker and four more bytes, giving a real block's start that
    // breaks off.
    const QString path = writeFile(QByteArray(100, '\xcc') + stray + block.first(20) + stray +
                                   block + QByteArray(50, '\0'));
    QVERIFY(!path.isEmpty());
    QCOMPARE(GetVersion2(path).FileVersion, "1.0.1.1");
}

void TestGetVersion2::missingOrDamagedBlockRaises_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");

    const QByteArray block = ownBlock();
    QByteArray flipped = block;
    // Flipping one bit leaves the length intact, so only a check of the content can notice it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
    QByteArray oversized = block;
    // Offset 16 is the first byte after the marker, where the size begins.
    oversized[16] = char(oversized[16] + 1);

    QTest::newRow("no such file") << QByteArray() << false << "No such file or directory";
    QTest::newRow("empty file") << QByteArray() << true << "no version information";
    QTest::newRow("no block") << QByteArray("#!/bin/sh\nexit 0\n") << true
                              << "no version information";
    QTest::newRow("marker only") << QByteArray("ZMT.VersionBlock") << true
                                 << "no version information";
    QTest::newRow("truncated block")
        << block.first(block.size() - 1) << true << "no version information";
    QTest::newRow("damaged text") << flipped << true << "no version information";
    // The eight extra bytes let the enlarged size still fit in the file, so rejection cannot come
    // from running out of data.
    QTest::newRow("size beyond the block")
        << oversized + QByteArray(8, '\0') << true << "no version information";
}

void TestGetVersion2::missingOrDamagedBlockRaises()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, reason);

    const QString path =
        exists ? writeFile(bytes) : m_dir->filePath(QStringLiteral("no-such-program"));
    QVERIFY(!path.isEmpty());
    try {
        GetVersion2(path);
        // Reached only if nothing was thrown; it records the failure and returns.
        QFAIL("no error raised");
    } catch (const VersionInfoError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
}

QTEST_GUILESS_MAIN(TestGetVersion2)
#include "tst_getversion2.moc"
