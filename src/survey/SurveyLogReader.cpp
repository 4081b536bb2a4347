/*
 * Parses a survey log line by line into a SurveyLog and gives up at the first line that breaks a
 * rule. readSurveyLog() opens the file and runs a LogParser over it; header() turns the first line
 * that is not blank into the columns, and row() checks the later ones against them. A failing step
 * leaves its reason through fail(), which adds the line number, and readSurveyLog() puts the path
 * in front.
 */
#include "survey/SurveyLogReader.h"

#include "airmonitor/FreqRssiTable.h"
#include "core/RegularFile.h"
#include "survey/LevelHistogram.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace zmt::survey {
namespace {

// Far beyond a header of all 128 channels; a longer line is no survey log.
constexpr qint64 kLongestLine = 64 * 1024;

QList<QByteArray> fieldsOf(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QList<QByteArray> fields = line.split(',');
    for (QByteArray &field : fields) {
        field = field.trimmed();
        // The size test keeps a lone quote, which both starts and ends with one, from being sliced
        // to a negative length.
        if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
            field = field.sliced(1, field.size() - 2);
    }
    return fields;
}

// Quotes a field for a message, cut to 24 characters so that a damaged line cannot flood it.
QString shown(const QByteArray &field)
{
    constexpr qsizetype kShown = 24;
    const QString text = QString::fromUtf8(field);
    return u'"' + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) + u'"';
}

// Good for one file: the log, the line number and the problem gather in members, and a successful
// read() moves the log out.
class LogParser
{
public:
    std::optional<SurveyLog> read(QFile &file);
    const QString &problem() const { return m_problem; }

private:
    bool header(const QList<QByteArray> &fields);
    bool row(const QList<QByteArray> &fields);
    bool fail(const QString &reason);

    SurveyLog m_log;
    qint64 m_line = 0;
    QString m_problem;
};

std::optional<SurveyLog> LogParser::read(QFile &file)
{
    bool haveHeader = false;
    while (!file.atEnd()) {
        // Up to one byte more than the longest line, its end included.
        const QByteArray line = file.readLine(kLongestLine + 2);
        // Counted before blank lines are passed over, so a message names the line as an editor
        // numbers it.
        ++m_line;
        // The test for the line end lets a line of exactly 65536 bytes plus its LF pass. It stands
        // before the check for a cut line, so an overlong last line is an error and not taken for
        // a row still being written.
        if (line.size() > kLongestLine && !line.endsWith('\n')) {
            fail(QStringLiteral("longer than %1 bytes").arg(kLongestLine));
            return {};
        }
        if (line.trimmed().isEmpty())
            continue;
        // Every line of a log ends in LF; a last line without it was still
        // being written when the file was copied, and may end inside a level.
        if (haveHeader && file.atEnd() && !line.endsWith('\n')) {
            // A header without a line end does not come here: it is parsed as usual, and the log
            // then fails for having no rows.
            m_log.cutLine = m_line;
            break;
        }
        // A field's number ends at a NUL byte ("-9\0" reads as -9).
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0) {
            fail(QStringLiteral("a NUL byte at byte %1").arg(nul + 1));
            return {};
        }
        // Spreadsheets may start a UTF-8 file with its byte order mark.
        const QList<QByteArray> fields =
            fieldsOf(haveHeader || !line.startsWith("\xEF\xBB\xBF") ? line : line.sliced(3));
        if (!(haveHeader ? row(fields) : header(fields)))
            return {};
        haveHeader = true;
    }
    if (!haveHeader) {
        m_line = 0;
        fail(QStringLiteral("the log is empty: no header line"));
        return {};
    }
    if (m_log.rows.isEmpty()) {
        m_line = 0;
        fail(m_log.cutLine > 0 ? QStringLiteral("the log has a header and no whole sweep: line "
                                                "%1 is cut (no line end)")
                                     .arg(m_log.cutLine)
                               : QStringLiteral("the log has a header but no sweeps"));
        return {};
    }
    // The move is spelled out because a member, unlike a local variable, would be copied into the
    // result.
    return std::move(m_log);
}

bool LogParser::header(const QList<QByteArray> &fields)
{
    // split() returns at least one field even for an empty line, so first() has something to read.
    if (fields.first() != "timestamp")
        return fail(shown(fields.first()) +
                    QStringLiteral(" where a survey log's header starts with \"timestamp\""));
    if (fields.size() < 2)
        return fail(QStringLiteral("the header names no channel"));
    // Takes "ch12" as well as "ch12_433.2250MHz"; without a frequency the second group is empty.
    // At most three digits make the channel, so toInt() cannot overflow.
    static const QRegularExpression name(
        QStringLiteral("^ch([0-9]{1,3})(?:_([0-9]{1,4}(?:\\.[0-9]{1,6})?)MHz)?$"));
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QRegularExpressionMatch match = name.match(QString::fromUtf8(fields[i]));
        if (!match.hasMatch())
            return fail(QStringLiteral("column %1: %2 is no channel column (\"ch12_433.2250MHz\")")
                            .arg(i + 1)
                            .arg(shown(fields[i])));
        const int channel = match.captured(1).toInt();
        if (channel >= airmonitor::FreqRssiTable::kChannels)
            return fail(QStringLiteral("column %1: channel %2 lies outside 0 to %3")
                            .arg(i + 1)
                            .arg(channel)
                            .arg(airmonitor::FreqRssiTable::kChannels - 1));
        // Demanding a higher channel each time also rules out duplicates: after 12, a second 12
        // fails.
        if (!m_log.columns.isEmpty() && channel <= m_log.columns.last().channel)
            return fail(QStringLiteral("column %1: channel %2 does not follow channel %3")
                            .arg(i + 1)
                            .arg(channel)
                            .arg(m_log.columns.last().channel));
        m_log.columns.append({channel, match.captured(2)});
    }
    return true;
}

bool LogParser::row(const QList<QByteArray> &fields)
{
    // One more than the channels, for the timestamp in field 0; field i therefore belongs to
    // column i - 1.
    const qsizetype expected = m_log.columns.size() + 1;
    if (fields.size() != expected)
        return fail(
            QStringLiteral("%1 fields where the header names %2").arg(fields.size()).arg(expected));
    SurveyLog::Row row;
    row.time = QDateTime::fromString(QString::fromLatin1(fields.first()), Qt::ISODateWithMs);
    if (!row.time.isValid())
        return fail(shown(fields.first()) + QStringLiteral(" is no ISO 8601 time"));
    row.levels.reserve(m_log.columns.size());
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].isEmpty()) {
            // An empty field still takes its place, so levels and columns keep the same index.
            // kMissing is -32768, which no accepted level can equal.
            row.levels.append(SurveyLog::kMissing);
            continue;
        }
        bool ok = false;
        const int level = fields[i].toInt(&ok);
        // toInt() takes whole numbers only, so "-80.5" fails here just as "-300" and "5" do.
        if (!ok || level < LevelHistogram::kLowest || level > LevelHistogram::kHighest)
            return fail(QStringLiteral("column %1: %2 is no level of %3 to %4 dBm")
                            .arg(surveyColumnName(m_log.columns[i - 1]))
                            .arg(shown(fields[i]))
                            .arg(LevelHistogram::kLowest)
                            .arg(LevelHistogram::kHighest));
        // The range check above makes the narrowing to qint16 lossless.
        row.levels.append(qint16(level));
    }
    m_log.rows.append(std::move(row));
    return true;
}

bool LogParser::fail(const QString &reason)
{
    m_problem = m_line > 0 ? QStringLiteral("line %1: %2").arg(m_line).arg(reason) : reason;
    return false;
}

} // namespace

std::optional<SurveyLog> readSurveyLog(const QString &path, QString *error)
{
    QString refusal;
    const std::unique_ptr<QFile> file = core::openForReading(path, &refusal);
    if (!file) {
        if (error)
            *error = path + QStringLiteral(": ") + refusal;
        return {};
    }
    LogParser parser;
    std::optional<SurveyLog> log = parser.read(*file);
    // Each way out of read() without a log has gone through fail(), so problem() is filled in
    // here.
    if (!log && error)
        *error = path + QStringLiteral(": ") + parser.problem();
    return log;
}

} // namespace zmt::survey
