/*
 * Saves an air monitor graph as sections of keys and loads it back with checks. Saving tries the
 * two free texts in the chosen encoding and then the target path before it writes anything.
 * Loading probes the file, then runs a GraphFileReader inside the settings file's access. The
 * reader settles the mode and the model first, because the channel limits for the later keys come
 * from that model. A failed check yields no content and one reason, while surplus level text
 * yields a notice beside the content.
 */
#include "graphfiles/GraphFile.h"

#include "core/ModelTable.h"
#include "core/RegularFile.h"
#include "core/SettingsFile.h"
#include "engine/HexText.h"

#include <algorithm>
#include <cerrno>

namespace zmt::graphfiles {

using airmonitor::GraphFileContent;
using airmonitor::GraphMode;
using airmonitor::TimeSamples;
using core::IniAccess;

namespace {

constexpr char kModelSection[] = "Model Name";
constexpr char kTextSection[] = "User Text";
constexpr char kStatusSection[] = "Status";
constexpr char kLevelSection[] = "RSSI Level";

// Saving and loading share these words, and the comparison on loading is exact, including case.
constexpr char kFreqMode[] = "FreqMode";
constexpr char kTimeMode[] = "TimeMode";

constexpr int kMinPoints = 10;
// This bounds MaxTm, which is the last index and not a count: indexes 0 to MaxTm need MaxTm + 1
// samples, so the largest allowed value describes exactly kSize of them.
constexpr int kMaxPoints = TimeSamples::kSize - 1;
constexpr int kLargestMagnitude = 0xFF;
// From the answer "*AM=00".
constexpr qint32 kLowestLevel = -256;

// One value per level, the magnitude in two upper-case hexadecimal digits,
// without separators.
QString levelString(const QList<qint32> &levels)
{
    QByteArray text;
    text.reserve(levels.size() * 2);
    // Widening to 64 bits before the minus sign keeps the smallest qint32 from overflowing. The
    // clamp holds each level to two digits, which keeps the pairs aligned for the reader: -80
    // becomes 50, a positive level becomes 00, and -256 becomes FF, which reads back as -255.
    for (const qint32 level : levels)
        text += engine::hex2(int(std::clamp<qint64>(-qint64(level), 0, kLargestMagnitude)));
    return QString::fromLatin1(text);
}

void writeContent(IniAccess &ini, const GraphFileContent &content)
{
    ini.writeString(kModelSection, "Name", QStringLiteral("Main"));
    ini.writeInt(kModelSection, "Number", content.header.modelNumber);
    ini.writeString(kTextSection, "Text1", content.header.text1);
    ini.writeString(kTextSection, "Text2", content.header.text2);
    switch (content.mode) {
    case GraphMode::Frequency:
        ini.writeString(kStatusSection, "Mode", QLatin1String(kFreqMode));
        ini.writeInt(kStatusSection, "MinCh", content.minCh);
        ini.writeInt(kStatusSection, "MaxCh", content.maxCh);
        // StartCh and EndCh are the selectors' texts and are stored as they stand, unlike the
        // numeric limits above, which also fix how many levels the reader expects.
        ini.writeString(kStatusSection, "StartCh", content.startCh);
        ini.writeString(kStatusSection, "EndCh", content.endCh);
        ini.writeString(kLevelSection, "Value", levelString(content.current));
        ini.writeString(kLevelSection, "PeakValue", levelString(content.peak));
        break;
    case GraphMode::Time:
        ini.writeString(kStatusSection, "Mode", QLatin1String(kTimeMode));
        // The first index is fixed at 0; readTime() refuses a file that says otherwise.
        ini.writeInt(kStatusSection, "MinTm", 0);
        ini.writeInt(kStatusSection, "MaxTm", content.maxTm);
        ini.writeString(kStatusSection, "Channel", content.channel);
        ini.writeString(kLevelSection, "Value", levelString(content.samples));
        break;
    // Without a measurement only the model and the two texts are written.
    case GraphMode::Other:
        break;
    }
}

// A value as a message quotes it: short enough to read.
QString quoted(const QString &value)
{
    constexpr qsizetype kShown = 20;
    return u'"' + (value.size() > kShown ? value.left(kShown) + QStringLiteral("...") : value) +
           u'"';
}

// Returns 0 to 15, or -1 for any other character. Lower-case digits are accepted too, although
// levelString() writes upper case.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Reads the keys of one file and checks each against the model list and the
// model's plan; the first key that is wrong ends the reading with its reason.
class GraphFileReader
{
public:
    // The reader keeps references to the settings access and the model list, so both must outlive
    // it; loadGraphFile() therefore creates it inside the access callback.
    GraphFileReader(const IniAccess &ini, const QList<int> &modelList, int selectedModel)
        : m_ini(ini), m_modelList(modelList), m_selectedModel(selectedModel)
    {}

    std::optional<GraphFileContent> read();

    // "[Section] Key: reason" for the key that was wrong.
    const QString &problem() const { return m_problem; }
    // "[Section] Key: what was left unread" for each such key.
    const QStringList &notices() const { return m_notices; }

private:
    // The model's position in the list, or nothing when the file names none
    // the list has and a measurement needs one.
    std::optional<int> modelNumber(bool measurement);
    bool readFrequency(GraphFileContent &content);
    bool readTime(GraphFileContent &content);

    std::optional<qint32> decimal(const char *section, const char *key);
    std::optional<qint32> inRange(const char *section, const char *key, qint32 low, qint32 high,
                                  const QString &range);
    // A channel selector's text: the decimal number of a channel of the plan.
    std::optional<QString> channelText(const char *key);
    std::optional<QList<qint32>> levels(const char *key, qint32 count, const QString &range);

    // Records the reason and returns false, so a bool function can return the call itself;
    // functions with an optional result call it and then return an empty one.
    bool fail(const char *section, const char *key, const QString &reason);

    const IniAccess &m_ini;
    const QList<int> &m_modelList;
    const int m_selectedModel;
    // Stays null until modelNumber() finds a table row. readFrequency(), readTime() and
    // channelText() use it without a test, so they may run only after modelNumber(true) has
    // succeeded.
    const core::TModel *m_model = nullptr;
    QString m_problem;
    QStringList m_notices;
};

std::optional<GraphFileContent> GraphFileReader::read()
{
    GraphFileContent content;
    content.header.text1 = m_ini.readString(kTextSection, "Text1", {});
    content.header.text2 = m_ini.readString(kTextSection, "Text2", {});
    const QString mode = m_ini.readString(kStatusSection, "Mode", {});
    if (mode == QLatin1String(kFreqMode))
        content.mode = GraphMode::Frequency;
    else if (mode == QLatin1String(kTimeMode))
        content.mode = GraphMode::Time;

    // The mode has to be known by now, because it decides whether a missing model is an error. A
    // file with neither mode word can still load its texts without a model.
    const std::optional<int> number = modelNumber(content.mode != GraphMode::Other);
    if (!number)
        return {};
    content.header.modelNumber = *number;
    switch (content.mode) {
    case GraphMode::Frequency:
        if (!readFrequency(content))
            return {};
        break;
    case GraphMode::Time:
        if (!readTime(content))
            return {};
        break;
    case GraphMode::Other:
        break;
    }
    return content;
}

// A number in the file wins over the selected model, and a bad one is refused instead of falling
// back to the selection. With five models in the list, 4 is accepted and 5 is refused with the
// range 0 to 4.
std::optional<int> GraphFileReader::modelNumber(bool measurement)
{
    int number = m_selectedModel;
    const QString text = m_ini.readString(kModelSection, "Number", {});
    // A file saved without a model names none: it is read with the model
    // selected now.
    if (!text.isEmpty() && text != QLatin1String("-1")) {
        const std::optional<qint32> named = decimal(kModelSection, "Number");
        if (!named)
            return {};
        if (*named < 0 || *named >= m_modelList.size()) {
            fail(kModelSection, "Number",
                 m_modelList.isEmpty()
                     ? QStringLiteral("%1, but the model list is empty").arg(*named)
                     : QStringLiteral("%1 is not a position in the model list (0 to %2)")
                           .arg(*named)
                           .arg(m_modelList.size() - 1));
            return {};
        }
        number = *named;
    } else if (measurement && (number < 0 || number >= m_modelList.size())) {
        fail(kModelSection, "Number",
             QStringLiteral("%1: the file names no model, and none is selected to read its "
                            "channels with")
                 .arg(text.isEmpty() ? QStringLiteral("missing") : text));
        return {};
    }
    // Reached with a number out of range only when there is no measurement and the file names no
    // model. The selection, such as -1, is then passed on and m_model stays null, which read()
    // allows for by reading no channels in that mode.
    if (number < 0 || number >= m_modelList.size())
        return number;
    // Two indexes are in play: the file stores a position in the model list, and the list entry at
    // that position is the row in ModelTable. Each is checked against its own size.
    const int row = m_modelList[number];
    if (row < 0 || std::size_t(row) >= core::ModelTable.size()) {
        fail(kModelSection, "Number", QStringLiteral("names no model of the table"));
        return {};
    }
    m_model = &core::ModelTable[std::size_t(row)];
    return number;
}

// Each key is checked against limits set by the ones before it: the plan bounds MinCh, MinCh
// bounds MaxCh, and the two together give the number of levels. Reordering the reads would break
// that chain.
bool GraphFileReader::readFrequency(GraphFileContent &content)
{
    const QString plan =
        QStringLiteral("the model's channels %1 to %2").arg(m_model->MinCh).arg(m_model->MaxCh);
    const std::optional<qint32> minCh =
        inRange(kStatusSection, "MinCh", m_model->MinCh, m_model->MaxCh, plan);
    if (!minCh)
        return false;
    // Taking MinCh as the lower limit ensures that the count below is at least 1.
    const std::optional<qint32> maxCh = inRange(
        kStatusSection, "MaxCh", *minCh, m_model->MaxCh,
        QStringLiteral("MinCh %1 to the model's last channel %2").arg(*minCh).arg(m_model->MaxCh));
    if (!maxCh)
        return false;
    const std::optional<QString> startCh = channelText("StartCh");
    if (!startCh)
        return false;
    const std::optional<QString> endCh = channelText("EndCh");
    if (!endCh)
        return false;
    const QString channels = QStringLiteral("channels %1 to %2").arg(*minCh).arg(*maxCh);
    // Both ends are included: channels 10 to 20 are 11 levels, so each level string needs at least
    // 22 characters.
    const qint32 count = *maxCh - *minCh + 1;
    std::optional<QList<qint32>> current = levels("Value", count, channels);
    if (!current)
        return false;
    std::optional<QList<qint32>> peak = levels("PeakValue", count, channels);
    if (!peak)
        return false;

    // The measurement fields are filled only after every key has passed, so a failure leaves none
    // of them half set.
    content.minCh = *minCh;
    content.maxCh = *maxCh;
    content.startCh = *startCh;
    content.endCh = *endCh;
    content.current = std::move(*current);
    content.peak = std::move(*peak);
    return true;
}

bool GraphFileReader::readTime(GraphFileContent &content)
{
    const std::optional<qint32> minTm = decimal(kStatusSection, "MinTm");
    if (!minTm)
        return false;
    if (*minTm != 0)
        return fail(kStatusSection, "MinTm",
                    QStringLiteral("%1 where the first index is always 0").arg(*minTm));
    const std::optional<qint32> maxTm =
        inRange(kStatusSection, "MaxTm", kMinPoints, kMaxPoints,
                QStringLiteral("%1 to %2 sampling points").arg(kMinPoints).arg(kMaxPoints));
    if (!maxTm)
        return false;
    const std::optional<QString> channel = channelText("Channel");
    if (!channel)
        return false;
    // MaxTm is the last index, hence one more sample than its value: MaxTm 10 needs 11 samples, or
    // 22 characters.
    std::optional<QList<qint32>> samples =
        levels("Value", *maxTm + 1, QStringLiteral("indexes 0 to %1").arg(*maxTm));
    if (!samples)
        return false;

    content.maxTm = *maxTm;
    content.channel = *channel;
    content.samples = std::move(*samples);
    return true;
}

// Returns the number, or nothing with the reason recorded. A missing key and an empty value look
// the same here, since the default is an empty string.
std::optional<qint32> GraphFileReader::decimal(const char *section, const char *key)
{
    const QString text = m_ini.readString(section, key, {});
    if (text.isEmpty()) {
        fail(section, key, QStringLiteral("missing or empty"));
        return {};
    }
    // A sign and nine digits at most: every number of a graph file fits.
    const QStringView digits = text.startsWith(u'-') ? QStringView(text).sliced(1) : text;
    // Nine digits reach 999999999 at most, which fits a qint32, so toInt() below cannot overflow.
    // A lone minus sign fails as empty, a plus sign is refused, and comparing with '0' to '9'
    // excludes the digits of other scripts.
    const bool decimalDigits =
        !digits.isEmpty() && digits.size() <= 9 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!decimalDigits) {
        fail(section, key, quoted(text) + QStringLiteral(" is not a decimal number"));
        return {};
    }
    return text.toInt();
}

std::optional<qint32> GraphFileReader::inRange(const char *section, const char *key, qint32 low,
                                               qint32 high, const QString &range)
{
    const std::optional<qint32> value = decimal(section, key);
    // An empty result from decimal() skips this test and is passed on, so the reason already
    // recorded is not replaced.
    if (value && (*value < low || *value > high)) {
        fail(section, key, QStringLiteral("%1 lies outside %2").arg(*value).arg(range));
        return {};
    }
    return value;
}

std::optional<QString> GraphFileReader::channelText(const char *key)
{
    const QString plan =
        QStringLiteral("the model's channels %1 to %2").arg(m_model->MinCh).arg(m_model->MaxCh);
    if (!inRange(kStatusSection, key, m_model->MinCh, m_model->MaxCh, plan))
        return {};
    // The number serves only for the check; the caller gets the text as the file has it, so "07"
    // is tested as 7 and returned as "07".
    return m_ini.readString(kStatusSection, key, {});
}

// Walks the string from the left, taking two characters per level, or three for "100" while there
// are more characters than the remaining pairs need. For three levels, "50100FF" gives -80, -256
// and -255. For two levels, "1000" has no surplus and gives -16 and 0.
std::optional<QList<qint32>> GraphFileReader::levels(const char *key, qint32 count,
                                                     const QString &range)
{
    const QString text = m_ini.readString(kLevelSection, key, {});
    QList<qint32> values;
    values.reserve(count);
    qsizetype at = 0;
    for (qint32 n = 0; n < count; ++n) {
        // Recomputed for each level because a three-character value uses up one surplus character.
        // Since that is taken only when there is a surplus, the remainder never drops below what
        // the pairs need, and a shortage can show up only at the first level.
        const qsizetype pairsNeed = qsizetype(count - n) * 2;
        const qsizetype left = text.size() - at;
        if (left < pairsNeed) {
            fail(kLevelSection, key,
                 QStringLiteral("%1 characters where %2 need %3")
                     .arg(text.size())
                     .arg(range)
                     .arg(at + pairsNeed));
            return {};
        }
        // A writer that does not stop at two digits puts -256 dBm as "100";
        // only a string longer than its pairs can hold one.
        if (left > pairsNeed && QStringView(text).sliced(at, 3) == u"100") {
            values.append(kLowestLevel);
            at += 3;
            continue;
        }
        const int high = hexDigit(text[at]);
        const int low = hexDigit(text[at + 1]);
        if (high < 0 || low < 0) {
            fail(kLevelSection, key,
                 QStringLiteral("%1 at character %2 is not two hexadecimal digits")
                     .arg(quoted(text.mid(at, 2)))
                     .arg(at + 1));
            return {};
        }
        // The digits hold the magnitude and the sign is implied: "50" is 5 * 16 + 0 = 80, stored
        // as -80.
        values.append(-(high * 16 + low));
        at += 2;
    }
    // All levels asked for have been read by now, so leftover text is reported as a notice and
    // does not refuse the file.
    if (at < text.size())
        m_notices.append(QStringLiteral("[%1] %2: %3 after the last level of %4 is ignored")
                             .arg(QLatin1String(kLevelSection), QLatin1String(key),
                                  quoted(text.sliced(at)), range));
    return values;
}

bool GraphFileReader::fail(const char *section, const char *key, const QString &reason)
{
    m_problem =
        QStringLiteral("[%1] %2: %3").arg(QLatin1String(section), QLatin1String(key), reason);
    return false;
}

// Builds the message for a failed load: the application error heading on its own line, then the
// path and the reason.
QString refusal(const QString &path, const QString &problem)
{
    return kApplicationError + u'\n' + path + QStringLiteral(": ") + problem;
}

} // namespace

// Returns false with the reason in error, which may be null. Both checks come before the settings
// file is opened for writing, so a text that cannot be encoded or a path that cannot be replaced
// ends the save before any key is written.
bool saveGraphFile(const QString &path, const GraphFileContent &content,
                   core::TextEncoding encoding, QString *error)
{
    const std::pair<const char *, const QString &> texts[] = {{"User Memo", content.header.text1},
                                                              {"Date/Time", content.header.text2}};
    for (const auto &[field, text] : texts) {
        QString refused;
        // A trial run: the encoded result is dropped, and only its success and the refused
        // character matter.
        if (!core::encodeText(encoding, text, &refused)) {
            if (error)
                *error =
                    QStringLiteral("%1 was not written: the %2 field holds %3, which %4 "
                                   "cannot hold. Choose another text encoding under "
                                   "Setting / Option, or remove the character.")
                        .arg(path, QLatin1String(field), refused, core::textEncodingName(encoding));
            return false;
        }
    }
    // Within this statement the local name hides the refusal() function above.
    if (const QString refusal = core::checkReplaceable(path); !refusal.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot save %1: %2").arg(path, refusal);
        return false;
    }
    core::SettingsFile file(path);
    file.writeAs({.encoding = encoding, .byteOrderMark = false, .crlf = true});
    return file.access([&content](IniAccess &ini) { writeContent(ini, content); }, error);
}

// The selected model counts only when the file names none. Both output pointers may be null.
// Notices are appended to what the list already holds, and only when the load succeeds.
std::optional<GraphFileContent> loadGraphFile(const QString &path, const QList<int> &modelList,
                                              int selectedModel, QString *error,
                                              QStringList *notices)
{
    // Reading through the settings file's reader without writing back, which
    // also hides why a file cannot be read: that is found out first.
    const core::FileContent probe = core::readRegularFile(path, core::kSettingsFileLimit);
    if (probe.missing || !probe.refusal.isEmpty()) {
        if (error)
            *error = refusal(path, probe.missing ? core::fileErrorText(ENOENT) : probe.refusal);
        return {};
    }

    core::SettingsFile file(path);
    file.keepAsItIs(QStringLiteral("a graph file is only read when it is loaded"));
    std::optional<GraphFileContent> content;
    QString problem;
    QStringList unread;
    // The reader and the access it refers to end with this callback, and problem() and notices()
    // return references into the reader, so the results are copied to locals that outlive it.
    file.access([&](IniAccess &ini) {
        GraphFileReader reader(ini, modelList, selectedModel);
        content = reader.read();
        problem = reader.problem();
        unread = reader.notices();
    });
    if (!content) {
        if (error)
            *error = refusal(path, problem);
        return content;
    }
    if (notices) {
        for (const QString &notice : std::as_const(unread))
            notices->append(path + QStringLiteral(": ") + notice);
    }
    return content;
}

} // namespace zmt::graphfiles
