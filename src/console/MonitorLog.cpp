/*
 * Passes each monitor call on first and then, while a file is open, appends the text as stamped,
 * escaped lines. log() does the formatting with two flags kept between calls, so a line or a CR LF
 * pair may be split over several calls. commit() writes the result and, on failure, drops the file
 * and reports it.
 */
#include "console/MonitorLog.h"

#include "core/EncodingRule.h"
#include "core/RegularFile.h"

#include <utility>

namespace zmt::console {
namespace {

constexpr char kEscapeDigits[] = "0123456789ABCDEF";

} // namespace

MonitorLog::MonitorLog(engine::MonitorSink &next, const core::EncodingRule &encoding, Clock clock)
    : m_next(next), m_encoding(encoding), m_received(encoding.encoding()),
      m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{}
MonitorLog::~MonitorLog()
{
    close();
}

bool MonitorLog::open(const QString &path, QString *error)
{
    std::unique_ptr<QFile> file = core::openForWriting(path, core::WriteMode::Append, error);
    if (!file)
        return false;
    close();
    m_file = std::move(file);
    m_path = path;
    m_atLineStart = true;
    m_afterCr = false;
    // Discards a character left incomplete before this file was opened, so its bytes cannot turn
    // up at the start of the new log.
    m_received.finish();
    m_received.setEncoding(m_encoding.encoding());
    return true;
}

void MonitorLog::close()
{
    if (!m_file)
        return;
    // The file is opened for appending, so without this the next session's first stamp would land
    // behind the unfinished line.
    if (!m_atLineStart)
        m_file->write("\n");
    m_file->close();
    m_file.reset();
    m_path.clear();
    m_atLineStart = true;
    m_afterCr = false;
}

void MonitorLog::echoReceived(QByteArrayView chars, bool dataMode)
{
    m_next.echoReceived(chars, dataMode);
    if (!m_file)
        return;
    QString text;
    // Bytes held under the old encoding are flushed ahead of the new text, before the decoder
    // switches.
    if (m_received.encoding() != m_encoding.encoding()) {
        text = m_received.finish();
        m_received.setEncoding(m_encoding.encoding());
    }
    text += m_received.decode(chars);
    log(text);
}

void MonitorLog::echoSent(QByteArrayView line)
{
    m_next.echoSent(line);
    if (m_file)
        log(core::decodeText(m_encoding.encoding(), line));
}

void MonitorLog::write(const QString &text)
{
    m_next.write(text);
    if (m_file)
        log(text);
}

// One call is one moment: all lines it begins share a time.
void MonitorLog::log(QStringView text)
{
    QString stamp;
    QString out;
    out.reserve(text.size() + 32);
    bool lineEnded = false;
    QChar previous;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The flag outlives the call, so a CR and its LF arriving separately still end one line,
        // while LF LF ends two.
        if (unit == u'\n' && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        if (m_atLineStart) {
            // The clock is read at most once per call, and not at all when the text only continues
            // a line.
            if (stamp.isEmpty())
                stamp = m_clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz "));
            out += stamp;
            m_atLineStart = false;
        }
        m_afterCr = unit == u'\r';
        if (unit == u'\r' || unit == u'\n') {
            out += u'\n';
            m_atLineStart = true;
            lineEnded = true;
        } else {
            appendChar(c, previous, out);
        }
        previous = c;
    }
    commit(out.toUtf8(), lineEnded);
}

void MonitorLog::appendChar(QChar c, QChar previous, QString &out)
{
    const char16_t unit = c.unicode();
    const std::optional<uchar> undecodable = core::undecodableByte(c, previous);
    // Doubled so that a literal \x41 in the traffic, logged as \\x41, cannot be taken for an
    // escaped byte.
    if (unit == u'\\') {
        out += QLatin1String("\\\\");
    } else if (undecodable || (unit < 0x20 && unit != u'\t') || unit == 0x7F) {
        const uint byte = undecodable ? *undecodable : unit;
        out += QLatin1String("\\x");
        out += QLatin1Char(kEscapeDigits[(byte >> 4) & 0xF]);
        out += QLatin1Char(kEscapeDigits[byte & 0xF]);
    } else {
        out += c;
    }
}

void MonitorLog::commit(const QByteArray &out, bool lineEnded)
{
    if (out.isEmpty())
        return;
    // Flushed only when a line ended; QFile buffers writes, so an error may first show in the
    // flush.
    if (m_file->write(out) == out.size() && (!lineEnded || m_file->flush()))
        return;
    // Read before the reset below destroys the file object that holds it.
    const QString reason = m_file->errorString();
    const QString path = std::exchange(m_path, QString());
    m_file.reset();
    m_atLineStart = true;
    m_afterCr = false;
    const QString message =
        QStringLiteral("The monitor log %1 could not be written (%2); it is closed.")
            .arg(path, reason);
    m_next.write(QLatin1Char('>') + message + QStringLiteral("\r\n"));
    // Runs last, with the log already closed, so the handler finds isOpen() false and may open
    // another file.
    if (m_closedByFailure)
        m_closedByFailure(message);
}

} // namespace zmt::console
