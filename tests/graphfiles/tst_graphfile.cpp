/*
 * Saves measurement graphs as sections of key=value lines, loads them back and checks content,
 * bytes and messages. Helpers build a frequency or a time content from known level patterns; the
 * tests pass these, or text written by hand, through saveGraphFile() and loadGraphFile() in a
 * temporary folder that init() renews. Failure cases start from a valid saved file and change a
 * small piece of it, so a refusal can be put down to that piece. Channels are checked against the
 * plan of a model, taken from the file or from the selection.
 */
#include "FileTestSupport.h"
#include "core/RegularFile.h"
#include "graphfiles/GraphFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>
#include <sys/stat.h>

using namespace zmt::airmonitor;
using namespace zmt::graphfiles;
using zmt::testing::nonBlankLines;
using zmt::testing::readAll;
using zmt::testing::writeAll;

namespace {

// The model selector of the tests: position 0 a 434 MHz model (channels 0 to
// 116), position 1 a 429 MHz model (channels 7 to 46).
const QList<int> kModelList = {3, 0};
// Stands for the selected model when there is none. A file whose Number is -1 or missing then has
// no model to fall back on and is refused; with a selection it can load under that model.
constexpr int kNoSelection = -1;

const QString kMemo = QStringLiteral("屋上ソ表～①ⅰ");
// kMemo as a Windows machine in Japan writes it.
const QByteArray kShiftJisMemo = QByteArray::fromHex("89AE 8FE3 835C 955C 8160 8740 FA40");

// Levels that differ per channel and cover the ends of what a file holds.
FreqRssiTable patternTable()
{
    FreqRssiTable table;
    for (int i = 0; i < FreqRssiTable::kChannels; ++i) {
        // Even channels start from -140 and odd ones from -95, plus 0 to 6: channel 7 gives -95 +
        // 0 = -95 (5F in the file), channel 8 gives -140 + 1 = -139 (8B). Rows that search for the
        // first digits of a value depend on the two lists starting differently.
        table.current[std::size_t(i)] = -(i % 2 ? 95 : 140) + i % 7;
        table.peak[std::size_t(i)] = -i;
    }
    table.peak[10] = -255;
    return table;
}

TimeSamples patternSamples()
{
    TimeSamples samples;
    // Starts at 1, so point 0 keeps its default. The remainder holds the magnitude to 0 to 255,
    // which two hexadecimal digits can store: 255 gives -255, and 256 would give 0.
    for (int i = 1; i < TimeSamples::kSize; ++i)
        samples.levels[std::size_t(i)] = -(i % 256);
    return samples;
}

// A frequency file of the 429 MHz model and a time file of the 434 MHz one,
// as the terminal writes them.
GraphFileContent validFrequencyContent()
{
    // The stored range, 7 to 46, is the whole plan of model 1, while the scan range, 10 to 40,
    // lies inside it, so mixing up the two pairs shows. Rows of the broken-file test search the
    // saved text for these numbers and must change with them.
    return frequencyFileContent({1, QStringLiteral("memo"), QStringLiteral("2024/05/01 10:00")},
                                patternTable(), 7, 46, QStringLiteral("10"), QStringLiteral("40"));
}

GraphFileContent validTimeContent()
{
    // Channel 116 is the last one of model 0: 117 is just past it, and switching to model 1 puts
    // 116 itself outside the plan. The 100 is the last point, so 101 levels are stored.
    return timeFileContent({0, QStringLiteral("memo"), QStringLiteral("date")}, patternSamples(),
                           100, QStringLiteral("116"));
}

// The value of the first line "key=value" in a file's text.
QByteArray valueOf(const QByteArray &text, const QByteArray &key)
{
    for (const QByteArray &line : text.split('\n')) {
        // Matching from the line start with the '=' included keeps "Value" from finding the
        // "PeakValue=" line.
        if (line.startsWith(QByteArray(key + '=')))
            return line.sliced(key.size() + 1);
    }
    return {};
}

// A file the terminal wrote, its CR LF line ends made LF; nothing when a
// line ends otherwise.
QByteArray linesOf(const QString &path)
{
    QByteArray text = readAll(path);
    // Equal counts mean that no LF stands without a CR before it. On a mismatch the empty result
    // makes the caller's check for expected text fail, which is how a wrong line end is noticed.
    if (text.count("\r\n") != text.count('\n'))
        return {};
    return text.replace("\r\n", "\n");
}

QByteArray savedText(const GraphFileContent &content)
{
    // Uses a folder of its own because _data slots call this, and QtTest runs those before init()
    // prepares a row. The text is read while dir still exists; its destructor removes the folder
    // on return.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    return saveGraphFile(path, content) ? linesOf(path) : QByteArray();
}

} // namespace

// QtTest calls a test slot once for each row added by the slot of the same name ending in _data.
// The names and types in QFETCH have to match the columns added there.
class TestGraphFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each row, not once per slot. Replacing the pointer deletes the previous
        // folder with its files, so rows can reuse a name such as survey.AMF without meeting a
        // link or FIFO left by the row before.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void newFileHasEveryKeyInOrder_data();
    void newFileHasEveryKeyInOrder();
    void frequencyRoundTrip_data();
    void frequencyRoundTrip();
    void timeRoundTrip();
    void levelsBeyondTwoDigits_data();
    void levelsBeyondTwoDigits();
    void existingFileIsUpdated();
    void unusualButSoundFilesLoad_data();
    void unusualButSoundFilesLoad();
    void memoInEveryEncoding_data();
    void memoInEveryEncoding();
    void shiftJisComesBackByteForByte();
    void textTheEncodingCannotHoldIsRefused_data();
    void textTheEncodingCannotHoldIsRefused();
    void filesThatLoseNothingLoad_data();
    void filesThatLoseNothingLoad();
    void brokenFileChangesNothing_data();
    void brokenFileChangesNothing();
    void unwritableFileIsReported();
    void pathWithoutAFileSaysWhy_data();
    void pathWithoutAFileSaysWhy();
    void whatIsNoGraphFileIsLeftAlone_data();
    void whatIsNoGraphFileIsLeftAlone();

private:
    QString filePath(const QString &name) const { return m_dir->filePath(name); }
    QString saved(const GraphFileContent &content, const QString &name)
    {
        const QString path = filePath(name);
        QString error;
        // Only warns, since QVERIFY returns without a value and does not fit a function with a
        // result. The path comes back even after a failed save, so callers have to check the file.
        if (!saveGraphFile(path, content, &error))
            qWarning("%s", qPrintable(error));
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGraphFile::newFileHasEveryKeyInOrder_data()
{
    QTest::addColumn<GraphFileContent>("content");
    QTest::addColumn<QList<QByteArray>>("lines");

    FreqRssiTable table;
    table.current[0] = -95;
    table.peak[1] = -10;
    // A level is stored as two hexadecimal digits of its magnitude, in channel order: -95 is 5F
    // and -10 is 0A. Channels not set come out as 8C, which is -140. The range 0 to 2 gives three
    // levels per line.
    QTest::newRow("frequency")
        << frequencyFileContent({0, QStringLiteral("memo"), QStringLiteral("date")}, table, 0, 2,
                                QStringLiteral("0"), QStringLiteral("2"))
        << QList<QByteArray>{"[Model Name]", "Name=Main",    "Number=0",        "[User Text]",
                             "Text1=memo",   "Text2=date",   "[Status]",        "Mode=FreqMode",
                             "MinCh=0",      "MaxCh=2",      "StartCh=0",       "EndCh=2",
                             "[RSSI Level]", "Value=5F8C8C", "PeakValue=8C0A8C"};

    TimeSamples samples;
    samples.levels[1] = -95;
    samples.levels[10] = -30;
    // Eleven points, 0 to 10, make 22 digits: 8C for point 0, 5F for -95, eight times 8C, then 1E
    // for -30. Without a model, Number is written as -1, and empty texts keep their keys.
    QTest::newRow("time, no model")
        << timeFileContent({-1, {}, {}}, samples, 10, QStringLiteral("7"))
        << QList<QByteArray>{"[Model Name]",
                             "Name=Main",
                             "Number=-1",
                             "[User Text]",
                             "Text1=",
                             "Text2=",
                             "[Status]",
                             "Mode=TimeMode",
                             "MinTm=0",
                             "MaxTm=10",
                             "Channel=7",
                             "[RSSI Level]",
                             "Value=8C5F8C8C8C8C8C8C8C8C1E"};
}

void TestGraphFile::newFileHasEveryKeyInOrder()
{
    QFETCH(GraphFileContent, content);
    QFETCH(QList<QByteArray>, lines);
    // Blank lines are dropped first, so this checks the lines and their order;
    // shiftJisComesBackByteForByte() covers the blank lines between sections.
    QCOMPARE(nonBlankLines(linesOf(saved(content, QStringLiteral("new")))), lines);
}

void TestGraphFile::frequencyRoundTrip_data()
{
    QTest::addColumn<int>("modelNumber");
    QTest::addColumn<int>("minCh");
    QTest::addColumn<int>("maxCh");
    QTest::addColumn<int>("characters");
    // The last column is two digits per channel with both ends counted: 0 to 63 is 64 channels and
    // 128 digits, 7 to 46 is 40 and 80, 0 to 116 is 117 and 234.
    QTest::newRow("channels 0 to 63") << 0 << 0 << 63 << 128;
    QTest::newRow("whole 429 MHz plan") << 1 << 7 << 46 << 80;
    QTest::newRow("whole 434 MHz plan") << 0 << 0 << 116 << 234;
    QTest::newRow("one channel") << 0 << 116 << 116 << 2;
}

// The file holds the levels of its own range; loading it back gives the same
// content and restores that range only, leaving every other channel alone.
void TestGraphFile::frequencyRoundTrip()
{
    QFETCH(int, modelNumber);
    QFETCH(int, minCh);
    QFETCH(int, maxCh);
    QFETCH(int, characters);
    const FreqRssiTable measured = patternTable();
    const GraphFileContent content = frequencyFileContent(
        {modelNumber, QStringLiteral("メモ: 屋上"), QStringLiteral("2024/05/01")}, measured, minCh,
        maxCh, QString::number(minCh), QString::number(maxCh));
    const QString path = saved(content, QStringLiteral("survey.AMF"));
    QCOMPARE(valueOf(linesOf(path), "Value").size(), characters);
    QCOMPARE(valueOf(linesOf(path), "PeakValue").size(), characters);

    QString error;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(*loaded, content);

    FreqRssiTable restored;
    // The fillers differ between the two lists: outside the file's range they have to stay -1 and
    // -2, which shows a channel overwritten by mistake or one list written into the other.
    restored.current.fill(-1);
    restored.peak.fill(-2);
    const FrequencyRestore range = applyFrequencyFile(*loaded, restored);
    QCOMPARE(range.minCh, minCh);
    QCOMPARE(range.maxCh, maxCh);
    QCOMPARE(range.scanStart, minCh);
    QCOMPARE(range.scanEnd, maxCh);
    for (int i = 0; i < FreqRssiTable::kChannels; ++i) {
        const bool inFile = i >= minCh && i <= maxCh;
        QCOMPARE(restored.current[std::size_t(i)], inFile ? measured.current[std::size_t(i)] : -1);
        QCOMPARE(restored.peak[std::size_t(i)], inFile ? measured.peak[std::size_t(i)] : -2);
    }
}

void TestGraphFile::timeRoundTrip()
{
    const TimeSamples measured = patternSamples();
    const GraphFileContent content = validTimeContent();
    const QString path = saved(content, QStringLiteral("sampling.AMT"));
    QCOMPARE(valueOf(linesOf(path), "MaxTm"), "100");
    // Points 0 to 100 are 101 levels of two digits each; MaxTm is the last point, not the number
    // of levels.
    QCOMPARE(valueOf(linesOf(path), "Value").size(), 202);

    QString error;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(*loaded, content);

    TimeSamples restored;
    restored.levels.fill(-1);
    const TimeRestore restore = applyTimeFile(*loaded, restored);
    QCOMPARE(restore.points, 100);
    QCOMPARE(restore.channel, 116);
    // The filler was -1, so finding kNoLevel shows that applying the file sets point 0 too. Points
    // above 100 keep the filler.
    QCOMPARE(restored.levels[0], kNoLevel);
    for (int i = 1; i < TimeSamples::kSize; ++i)
        QCOMPARE(restored.levels[std::size_t(i)], i <= 100 ? measured.levels[std::size_t(i)] : -1);
}

void TestGraphFile::levelsBeyondTwoDigits_data()
{
    QTest::addColumn<qint32>("level");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint32>("readBack");
    QTest::newRow("-255 dBm") << -255 << QByteArray("FF") << -255;
    QTest::newRow("-256 dBm, from *AM=00") << -256 << QByteArray("FF") << -255;
    QTest::newRow("0 dBm") << 0 << QByteArray("00") << 0;
    QTest::newRow("above 0 dBm") << 5 << QByteArray("00") << 0;
    // The magnitude 2147483648 does not fit a qint32, so the level has to be limited without first
    // negating it in that type.
    QTest::newRow("lowest integer")
        << std::numeric_limits<qint32>::min() << QByteArray("FF") << -255;
}

// Two digits hold magnitudes up to 255: a level below -255 dBm is stored as
// -255 dBm rather than as digits the loader cannot read back.
void TestGraphFile::levelsBeyondTwoDigits()
{
    QFETCH(qint32, level);
    QFETCH(QByteArray, stored);
    QFETCH(qint32, readBack);
    FreqRssiTable table;
    table.current[5] = level;
    const QString path = saved(
        frequencyFileContent({0, {}, {}}, table, 5, 5, QStringLiteral("5"), QStringLiteral("5")),
        QStringLiteral("edge.AMF"));
    // The range 5 to 5 leaves a single level on the line. The leading line break keeps
    // "PeakValue=" from matching, and the closing one rules out a third digit.
    QVERIFY(linesOf(path).contains(QByteArray("\nValue=" + stored + '\n')));
    const std::optional<GraphFileContent> loaded = loadGraphFile(path, kModelList, kNoSelection);
    QVERIFY(loaded);
    QCOMPARE(loaded->current, QList<qint32>{readBack});
}

// Saving over a file keeps what the terminal does not write (other sections,
// keys and comments) and replaces what it does; a time file saved over a
// frequency file loads as a time file.
void TestGraphFile::existingFileIsUpdated()
{
    const QString path = filePath(QStringLiteral("survey.AMF"));
    // These lines end in LF alone. linesOf() below gives text only when the line ends are all CR
    // LF, so the save has to convert the lines it keeps as well.
    writeAll(path, "; notes of the survey\n"
                   "[Site]\n"
                   "Place=roof\n"
                   "[Status]\n"
                   "Mode=FreqMode\n"
                   "Operator=K. Sato\n"
                   "MinCh=0\n"
                   "[RSSI Level]\n"
                   "Value=00\n");
    const GraphFileContent content = validTimeContent();
    QString error;
    QVERIFY2(saveGraphFile(path, content, &error), qPrintable(error));

    const QByteArray text = linesOf(path);
    // MinCh=0 stays because a time file writes MinTm, MaxTm and Channel instead. The leftover key
    // must not affect loading, which the comparison of the whole content at the end confirms.
    for (const char *kept :
         {"; notes of the survey\n", "[Site]\nPlace=roof\n", "Operator=K. Sato\n", "MinCh=0\n"})
        QVERIFY2(text.contains(kept), kept);
    QVERIFY(text.contains("Mode=TimeMode\n"));
    QVERIFY(!text.contains("Value=00\n"));
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(*loaded, content);
}

void TestGraphFile::unusualButSoundFilesLoad_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<GraphMode>("mode");
    // Name and Text2 are left out, and loading needs neither; the missing text reads as empty.
    // Channels 7 to 8 take two levels, 5f and 8C, giving -95 and -140.
    const QByteArray frequency = "[Model Name]\nNumber=1\n[User Text]\nText1=memo\n"
                                 "[Status]\nMode=FreqMode\nMinCh=7\nMaxCh=8\n"
                                 "StartCh=8\nEndCh=7\n[RSSI Level]\nValue=5f8C\nPeakValue=5F5F\n";
    QTest::newRow("lower-case digits, start above end") << frequency << GraphMode::Frequency;
    QTest::newRow("CR LF, other case of names")
        << QByteArray(frequency).replace("\n", "\r\n").replace("[Status]", "[STATUS]")
        << GraphMode::Frequency;
    // A mode that is neither frequency nor time needs no range and no levels, so the test compares
    // just the mode and the header.
    QTest::newRow("other mode: texts and model only")
        << QByteArray("[Model Name]\nNumber=1\n[User Text]\nText1=memo\n[Status]\nMode=Spectrum\n")
        << GraphMode::Other;
}

void TestGraphFile::unusualButSoundFilesLoad()
{
    QFETCH(QByteArray, text);
    QFETCH(GraphMode, mode);
    const QString path = filePath(QStringLiteral("hand.AMF"));
    writeAll(path, text);
    QString error;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->mode, mode);
    QCOMPARE(loaded->header, (GraphFileHeader{1, QStringLiteral("memo"), QString()}));
    if (mode == GraphMode::Frequency) {
        QCOMPARE(loaded->current, (QList<qint32>{-95, -140}));
        QCOMPARE(loaded->peak, (QList<qint32>{-95, -95}));
    }
}

void TestGraphFile::memoInEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("memo");

    // "ソ" and "表" end in 0x5C, the backslash, in Shift_JIS; the fullwidth
    // tilde, the circled digit and the small roman numeral are the Windows
    // code page's own.
    QTest::newRow("UTF-8") << QByteArray() << kMemo.toUtf8();
    // The mark stands directly before "[Model Name]". It has to be dropped, or that section's name
    // would not match and Number, which has no fallback here, would be missing.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") << kMemo.toUtf8();
    QTest::newRow("Shift_JIS") << QByteArray() << kShiftJisMemo;
}

// The same file from another machine, each read to the same memo, without
// being asked which encoding it is in.
void TestGraphFile::memoInEveryEncoding()
{
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, memo);
    const QString path = filePath(QStringLiteral("windows.AMF"));
    writeAll(path, signature +
                       "[Model Name]\r\nName=Main\r\nNumber=1\r\n[User Text]\r\nText1=" + memo +
                       "\r\nText2=2024/05/01 10:00\r\n[Status]\r\nMode=FreqMode\r\nMinCh=7\r\n"
                       "MaxCh=8\r\nStartCh=7\r\nEndCh=8\r\n[RSSI Level]\r\nValue=5F8C\r\n"
                       "PeakValue=5F5F\r\n");
    QString error;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->header, (GraphFileHeader{1, kMemo, QStringLiteral("2024/05/01 10:00")}));
    QCOMPARE(loaded->current, (QList<qint32>{-95, -140}));
}

// A Shift_JIS file as the terminal writes it, read and saved again, is the
// same file: the memo's bytes, the line ends and every level.
void TestGraphFile::shiftJisComesBackByteForByte()
{
    // Two blank lines stand between sections, as a newly saved file has them. The levels include
    // both ends of the two-digit range, FF for -255 and 00 for 0.
    const QByteArray original =
        "[Model Name]\r\nName=Main\r\nNumber=1\r\n\r\n\r\n[User Text]\r\nText1=" + kShiftJisMemo +
        "\r\nText2=2024/05/01 10:00\r\n\r\n\r\n[Status]\r\nMode=FreqMode\r\nMinCh=7\r\nMaxCh=9\r\n"
        "StartCh=7\r\nEndCh=9\r\n\r\n\r\n[RSSI Level]\r\nValue=5F8CFF\r\nPeakValue=5F5F00\r\n";
    const QString path = filePath(QStringLiteral("from windows.AMF"));
    writeAll(path, original);
    QString error;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, kNoSelection, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->header.text1, kMemo);

    const QString copy = filePath(QStringLiteral("saved here.AMF"));
    // The two saves cover different starting points: the copy does not exist yet, while the second
    // save updates a file already holding these keys. Both have to end in the same bytes.
    QVERIFY2(saveGraphFile(copy, *loaded, zmt::core::TextEncoding::ShiftJis, &error),
             qPrintable(error));
    QCOMPARE(readAll(copy), original);
    QVERIFY2(saveGraphFile(path, *loaded, zmt::core::TextEncoding::ShiftJis, &error),
             qPrintable(error));
    QCOMPARE(readAll(path), original);
}

void TestGraphFile::textTheEncodingCannotHoldIsRefused_data()
{
    QTest::addColumn<zmt::core::TextEncoding>("encoding");
    QTest::addColumn<GraphFileHeader>("header");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QString>("reason");

    using enum zmt::core::TextEncoding;
    QTest::newRow("memo in Latin-1")
        << Latin1 << GraphFileHeader{1, QStringLiteral("屋上"), {}} << QByteArray()
        << QStringLiteral("User Memo field holds \"屋\" (U+5C4B), which Latin-1 cannot hold");
    QTest::newRow("date in Shift_JIS over a file")
        << ShiftJis << GraphFileHeader{1, {}, QStringLiteral("2024/05/01 ☀")}
        << QByteArray("[Site]\nPlace=roof\n")
        << QStringLiteral("Date/Time field holds \"☀\" (U+2600), which Shift_JIS cannot hold");
    // The header fits Shift_JIS; the character that does not is in a comment line of the old file,
    // which a save would keep. So the whole resulting text has to be encodable, not just the new
    // values, and the reason names no field.
    QTest::newRow("a line kept from the old file")
        << ShiftJis << GraphFileHeader{1, QStringLiteral("メモ"), {}}
        << QByteArray("; \xE2\x98\x83 snow on the mast\n[Site]\nPlace=roof\n")
        << QStringLiteral("\"☃\" (U+2603) cannot be written in Shift_JIS");
}

// Refused before the file is touched: no file is made, an old one stays.
void TestGraphFile::textTheEncodingCannotHoldIsRefused()
{
    QFETCH(zmt::core::TextEncoding, encoding);
    QFETCH(GraphFileHeader, header);
    QFETCH(QByteArray, existing);
    QFETCH(QString, reason);
    const QString path = filePath(QStringLiteral("memo.AMF"));
    if (!existing.isEmpty())
        writeAll(path, existing);
    FreqRssiTable table;
    QString error;
    QVERIFY(!saveGraphFile(
        path, frequencyFileContent(header, table, 7, 46, QStringLiteral("7"), QStringLiteral("46")),
        encoding, &error));
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
    // A file may exist afterwards only if the row wrote one before; a refused save must not leave
    // an empty file behind.
    QCOMPARE(QFileInfo::exists(path), !existing.isEmpty());
    if (!existing.isEmpty())
        QCOMPARE(readAll(path), existing);
}

void TestGraphFile::filesThatLoseNothingLoad_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<int>("selected");
    QTest::addColumn<qint32>("firstLevel");
    QTest::addColumn<QString>("notice");

    const QByteArray text = savedText(validFrequencyContent());
    const QByteArray value = valueOf(text, "Value");
    const QByteArray peak = valueOf(text, "PeakValue");
    const qint32 first = validFrequencyContent().current.first();
    // Channels 7 to 46 take 80 digits, so the four after them belong to no channel. Such surplus
    // is skipped with a notice, whereas a line that is too short is refused in
    // brokenFileChangesNothing().
    QTest::newRow("Value longer than its channels")
        << value + '\n'
        << value + "8C8C\n"
        << kNoSelection << first
        << QStringLiteral("[RSSI Level] Value: \"8C8C\" after the last level of channels 7 to "
                          "46 is ignored");
    QTest::newRow("PeakValue with a stray character")
        << peak + '\n'
        << peak + "x\n"
        << kNoSelection << first
        << QStringLiteral("[RSSI Level] PeakValue: \"x\" after the last level");
    // Model 1 is selected and is also the number in the expected content, so the comparison shows
    // the selection filled in for -1. No notice is given for it.
    QTest::newRow("Number -1 keeps the selected model")
        << QByteArray("Number=1\n") << QByteArray("Number=-1\n") << 1 << first << QString();
    QTest::newRow("Number missing keeps the selected model")
        << QByteArray("Number=1\n") << QByteArray() << 1 << first << QString();
    // Hexadecimal 100 is 256. The line then has 81 characters, three for channel 7 and 78 for the
    // other 39 channels, which must still be read at their right places.
    QTest::newRow("-256 dBm in three characters")
        << "Value=" + value.left(2) << QByteArray("Value=100") << kNoSelection << -256 << QString();
}

// Nothing read is lost or made up, and what is left unread is said: the
// content is the saved one but for the first level.
void TestGraphFile::filesThatLoseNothingLoad()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, replacement);
    QFETCH(int, selected);
    QFETCH(qint32, firstLevel);
    QFETCH(QString, notice);
    GraphFileContent expected = validFrequencyContent();
    const QString path = saved(expected, QStringLiteral("lenient.AMF"));
    QByteArray text = linesOf(path);
    QVERIFY2(text.contains(line), line.constData());
    writeAll(path, text.replace(line, replacement));

    QString error;
    QStringList notices;
    const std::optional<GraphFileContent> loaded =
        loadGraphFile(path, kModelList, selected, &error, &notices);
    QVERIFY2(loaded, qPrintable(error));
    expected.current.first() = firstLevel;
    QCOMPARE(*loaded, expected);
    if (notice.isEmpty()) {
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'\n')));
    } else {
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().startsWith(path + QStringLiteral(": ") + notice),
                 qPrintable(notices.first()));
    }
}

void TestGraphFile::brokenFileChangesNothing_data()
{
    QTest::addColumn<GraphMode>("base");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("selected");

    // Builds a row for a frequency file with no model selected. The line must be text found in the
    // saved file; a line break at its end ties the match to the end of a line.
    const auto freq = [](const char *name, const QByteArray &line, const QByteArray &replacement,
                         const char *key) {
        QTest::newRow(name) << GraphMode::Frequency << line << replacement
                            << QString::fromLatin1(key) << kNoSelection;
    };
    const auto time = [](const char *name, const QByteArray &line, const QByteArray &replacement,
                         const char *key, int selected = kNoSelection) {
        QTest::newRow(name) << GraphMode::Time << line << replacement << QString::fromLatin1(key)
                            << selected;
    };
    const QByteArray frequencyText = savedText(validFrequencyContent());
    const QByteArray value = valueOf(frequencyText, "Value");
    const QByteArray peak = valueOf(frequencyText, "PeakValue");
    const QByteArray samples = valueOf(savedText(validTimeContent()), "Value");

    // With no selection there is no plan to check the channels against, so a missing number is
    // refused here although filesThatLoseNothingLoad() accepts it with a model selected.
    freq("Number missing, no model selected", "Number=1\n", "", "[Model Name] Number");
    freq("Number not decimal", "Number=1\n", "Number=one\n", "[Model Name] Number");
    freq("Number beyond the list", "Number=1\n", "Number=2\n", "[Model Name] Number");
    freq("Number -1, no model selected", "Number=1\n", "Number=-1\n", "[Model Name] Number");
    // Read without the guard on its length, it would be model 0.
    freq("Number beyond an integer", "Number=1\n", "Number=99999999999\n", "[Model Name] Number");
    // Model 1 covers channels 7 to 46, so 6 and 47 are the nearest ones outside.
    freq("MinCh below the plan", "MinCh=7\n", "MinCh=6\n", "[Status] MinCh");
    freq("MaxCh beyond the plan", "MaxCh=46\n", "MaxCh=47\n", "[Status] MaxCh");
    // Both channels are within the plan, so only their order is wrong, and MaxCh is the key
    // reported.
    freq("MinCh above MaxCh", "MinCh=7\nMaxCh=46\n", "MinCh=30\nMaxCh=20\n", "[Status] MaxCh");
    freq("MaxCh with blanks", "MaxCh=46\n", "MaxCh=4 6\n", "[Status] MaxCh");
    freq("StartCh outside the plan", "StartCh=10\n", "StartCh=3\n", "[Status] StartCh");
    freq("EndCh empty", "EndCh=40\n", "EndCh=\n", "[Status] EndCh");
    freq("Value missing", "Value=" + value + '\n', "", "[RSSI Level] Value");
    freq("Value one digit short", value + '\n', value.chopped(1) + '\n', "[RSSI Level] Value");
    // The length stays the same, so the digit count is right and the bad character itself has to
    // be found. The first level remains 5F and the second becomes G0.
    freq("Value not hexadecimal", "Value=" + value.left(4), "Value=" + value.left(2) + "G0",
         "[RSSI Level] Value");
    // Again two characters, but ones a general number parser would take as -5, so a successful
    // conversion is not enough to accept a level.
    freq("Value with a sign", "Value=" + value.left(2), "Value=-5", "[RSSI Level] Value");
    freq("PeakValue short", peak + '\n', peak.chopped(2) + '\n', "[RSSI Level] PeakValue");
    freq("PeakValue blank inside", "PeakValue=" + peak.left(2), "PeakValue=8 ",
         "[RSSI Level] PeakValue");
    time("MinTm not 0", "MinTm=0\n", "MinTm=1\n", "[Status] MinTm");
    time("MinTm negative", "MinTm=0\n", "MinTm=-1\n", "[Status] MinTm");
    time("MaxTm below 10", "MaxTm=100\n", "MaxTm=9\n", "[Status] MaxTm");
    time("MaxTm above 5000", "MaxTm=100\n", "MaxTm=5001\n", "[Status] MaxTm");
    time("MaxTm beyond an integer", "MaxTm=100\n", "MaxTm=99999999999\n", "[Status] MaxTm");
    time("Channel outside the plan", "Channel=116\n", "Channel=117\n", "[Status] Channel");
    // A parser that honours the 0x prefix would read 16, a channel within the plan; the key takes
    // decimal digits only.
    time("Channel not decimal", "Channel=116\n", "Channel=0x10\n", "[Status] Channel");
    // With Number=-1 the selected model 1 supplies the plan, 7 to 46, and Channel=116, which suits
    // model 0, falls outside it.
    time("Number -1, channel beyond the selected model", "Number=0\n", "Number=-1\n",
         "[Status] Channel", 1);
    time("Value for fewer points", samples + '\n', samples.chopped(2) + '\n', "[RSSI Level] Value");
}

// A broken file is refused whole: the loader returns no content, so the page
// has nothing to apply; the message starts with the application error and
// names the file and the key; and the file itself is not rewritten.
void TestGraphFile::brokenFileChangesNothing()
{
    QFETCH(GraphMode, base);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, replacement);
    QFETCH(QString, key);
    QFETCH(int, selected);
    const QString path =
        saved(base == GraphMode::Frequency ? validFrequencyContent() : validTimeContent(),
              QStringLiteral("broken.AMF"));
    QByteArray text = linesOf(path);
    // Guards the row itself: if the text were not found, replace() would change nothing and a
    // valid file would be tested as a broken one.
    QVERIFY2(text.contains(line), line.constData());
    writeAll(path, text.replace(line, replacement));

    QString error;
    QVERIFY(!loadGraphFile(path, kModelList, selected, &error));
    QVERIFY2(error.startsWith(kApplicationError + u'\n' + path + u':'), qPrintable(error));
    QVERIFY2(error.contains(key), qPrintable(error));
    // replace() changed text in place, so it holds the broken text as written, not the one first
    // saved.
    QCOMPARE(readAll(path), text);
}

void TestGraphFile::unwritableFileIsReported()
{
    const QString path = filePath(QStringLiteral("no such folder/survey.AMF"));
    QString error;
    QVERIFY(!saveGraphFile(path, validFrequencyContent(), &error));
    QVERIFY2(error.contains(path), qPrintable(error));

    QVERIFY(!loadGraphFile(path, kModelList, kNoSelection, &error));
    QVERIFY2(error.startsWith(kApplicationError + u'\n' + path + u':'), qPrintable(error));
}

void TestGraphFile::pathWithoutAFileSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<QString>("reason");
    QTest::newRow("in no folder") << QStringLiteral("no such folder/survey.AMF") << QString()
                                  << QStringLiteral("No such file or directory");
    QTest::newRow("a link to nothing")
        << QStringLiteral("gone.AMF") << QStringLiteral("nothing.AMF")
        << QStringLiteral("No such file or directory");
    QTest::newRow("a symbolic link loop")
        << QStringLiteral("loop.AMF") << QStringLiteral("loop.AMF")
        << QStringLiteral("a loop of symbolic links");
    QTest::newRow("below a file") << QStringLiteral("plain.AMF/survey.AMF") << QString()
                                  << QStringLiteral("Not a directory");
}

void TestGraphFile::pathWithoutAFileSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, linkTarget);
    QFETCH(QString, reason);
    // Written for each row but needed by the last: with a regular file as its parent, the path
    // fails as "Not a directory" rather than as missing.
    writeAll(filePath(QStringLiteral("plain.AMF")), "[Model Name]\n");
    const QString path = filePath(name);
    if (!linkTarget.isEmpty())
        QVERIFY(QFile::link(linkTarget, path));
    QString error;
    QVERIFY(!loadGraphFile(path, kModelList, kNoSelection, &error));
    QCOMPARE(error, kApplicationError + u'\n' + path + QStringLiteral(": ") + reason);
}

void TestGraphFile::whatIsNoGraphFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // "scan --out" grew to 17.9 GB reading /dev/zero behind a link, and
    // waited for ever on a FIFO.
    QTest::newRow("link to /dev/zero") << "device"
                                       << "a character device, not a file";
    QTest::newRow("FIFO") << "FIFO"
                          << "a FIFO (named pipe), not a file";
    // One byte above kSettingsFileLimit, which is therefore 1048576, or 1024 * 1024.
    QTest::newRow("larger than any graph file")
        << "large"
        << "1048577 bytes, more than a settings or graph file holds";
}

// Neither saved over nor read: the save says why, naming the file, and the
// measurement it came from stays to be saved elsewhere.
void TestGraphFile::whatIsNoGraphFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = filePath(QStringLiteral("survey.AMF"));
    const QByteArray large(zmt::core::kSettingsFileLimit + 1, ';');
    // A link reaches the device without the rights needed to create a device node. mkfifo()
    // returns 0 on success, and as nothing has the FIFO open, an ordinary blocking open for
    // reading would wait for a writer.
    if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("FIFO"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        writeAll(path, large);

    QString error;
    QVERIFY(!saveGraphFile(path, validFrequencyContent(), &error));
    QVERIFY2(error.contains(path + QStringLiteral(": ") + reason), qPrintable(error));
    QVERIFY(!loadGraphFile(path, kModelList, kNoSelection, &error));
    QVERIFY2(error.startsWith(kApplicationError + u'\n' + path + QStringLiteral(": ") + reason),
             qPrintable(error));
    const QFileInfo after(path);
    // isSymLink() looks at the path itself, so the link has to survive and not be replaced by a
    // new file. isFile() follows links and is false for devices and FIFOs, which leaves the large
    // file as the only regular one.
    QCOMPARE(after.isSymLink(), kind == QLatin1String("device"));
    QCOMPARE(after.isFile(), kind == QLatin1String("large"));
    if (kind == QLatin1String("large"))
        QCOMPARE(readAll(path), large);
}

// Starts a QCoreApplication, so no display is needed. The .moc include after it supplies the
// meta-object code, as the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestGraphFile)
#include "tst_graphfile.moc"
