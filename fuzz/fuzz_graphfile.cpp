// Loads arbitrary bytes as a graph file, as the window's "Read graph data "
// does with the first model selected: the loader reads and checks the file,
// and the levels are applied only when it accepts. A refused file must leave
// the measurement as it was and the file as it lay; an accepted one must
// change only the levels of its own range, and write back (in UTF-8, which
// holds every text a file can give) to a file that reads as the same content
// but for -256 dBm, stored as -255 dBm, both when it updates the fuzzed file
// and when it makes a new one.
#include "graphfiles/GraphFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

using namespace zmt::airmonitor;
using namespace zmt::graphfiles;

namespace {

// Every model of the table, so that both channel plans are reached.
const QList<int> kModelList = {0, 1, 2, 3, 4, 5};
constexpr int kSelectedModel = 0;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Scratch
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.AMF"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.AMT"));
};

Scratch &scratch()
{
    static Scratch instance;
    return instance;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A measurement no file can hold: levels above 0 dBm.
template <std::size_t N> void fillUnsavable(std::array<qint32, N> &levels, int seed)
{
    for (std::size_t i = 0; i < N; ++i)
        levels[i] = 1 + int(i) + seed;
}

// Levels outside [first, first + count) are the untouched ones; those inside
// came from a file.
template <std::size_t N>
void checkApplied(const std::array<qint32, N> &levels, const std::array<qint32, N> &before,
                  const QList<qint32> &file, qint32 first)
{
    for (std::size_t i = 0; i < N; ++i) {
        const qint64 offset = qint64(i) - first;
        if (offset >= 0 && offset < file.size())
            check(levels[i] == file[offset] && levels[i] <= 0 && levels[i] >= -256);
        else
            check(levels[i] == before[i]);
    }
}

// The content as two hexadecimal digits per level hold it.
GraphFileContent asStored(GraphFileContent content)
{
    for (QList<qint32> *levels : {&content.current, &content.peak, &content.samples}) {
        for (qint32 &level : *levels)
            level = std::max(level, -255);
    }
    return content;
}

void checkRewrite(const QString &path, const GraphFileContent &content)
{
    QString error;
    check(saveGraphFile(path, content, zmt::core::TextEncoding::Utf8, &error));
    const std::optional<GraphFileContent> again =
        loadGraphFile(path, kModelList, kSelectedModel, &error);
    check(again && *again == asStored(content));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Scratch &files = scratch();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile input(files.input);
        check(input.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(input.write(bytes) == bytes.size());
    }

    FreqRssiTable table;
    fillUnsavable(table.current, 0);
    fillUnsavable(table.peak, 1000);
    TimeSamples samples;
    fillUnsavable(samples.levels, 2000);
    const FreqRssiTable tableBefore = table;
    const TimeSamples samplesBefore = samples;

    QString error;
    const std::optional<GraphFileContent> content =
        loadGraphFile(files.input, kModelList, kSelectedModel, &error);
    check(readAll(files.input) == bytes);
    if (!content) {
        check(error.startsWith(kApplicationError + u'\n' + files.input + u':'));
        check(table.current == tableBefore.current && table.peak == tableBefore.peak);
        check(samples.levels == samplesBefore.levels);
        return 0;
    }

    switch (content->mode) {
    case GraphMode::Frequency:
        applyFrequencyFile(*content, table);
        checkApplied(table.current, tableBefore.current, content->current, content->minCh);
        checkApplied(table.peak, tableBefore.peak, content->peak, content->minCh);
        check(samples.levels == samplesBefore.levels);
        break;
    case GraphMode::Time:
        applyTimeFile(*content, samples);
        checkApplied(samples.levels, samplesBefore.levels, content->samples, 0);
        check(table.current == tableBefore.current && table.peak == tableBefore.peak);
        break;
    case GraphMode::Other:
        break;
    }

    QFile::remove(files.fresh);
    checkRewrite(files.fresh, *content);
    // A file holding NUL bytes, as a power loss leaves them, is read but
    // never written over by the settings file's writer.
    if (!bytes.contains('\0'))
        checkRewrite(files.input, *content);
    return 0;
}
