#include "console/MonitorLog.h"

#include "core/RegularFile.h"

#include <utility>

namespace zmt::console {
namespace {

constexpr char kEscapeDigits[] = "0123456789ABCDEF";

// Received and sent bytes are Latin-1, as the monitor shows them.
char16_t codeUnit(char c)
{
    return char16_t(uchar(c));
}

char16_t codeUnit(QChar c)
{
    return c.unicode();
}

} // namespace

MonitorLog::MonitorLog(engine::MonitorSink &next, Clock clock)
    : m_next(next), m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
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
    return true;
}

void MonitorLog::close()
{
    if (!m_file)
        return;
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
    if (m_file)
        log(chars);
}

void MonitorLog::echoSent(QByteArrayView line)
{
    m_next.echoSent(line);
    if (m_file)
        log(line);
}

void MonitorLog::write(const QString &text)
{
    m_next.write(text);
    if (m_file)
        log(QStringView(text));
}

// One call is one moment: all lines it begins share a time.
template <typename Text> void MonitorLog::log(const Text &text)
{
    QString stamp;
    QString out;
    out.reserve(text.size() + 32);
    bool lineEnded = false;
    for (const auto c : text) {
        const char16_t unit = codeUnit(c);
        if (unit == u'\n' && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        if (m_atLineStart) {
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
            appendChar(unit, out);
        }
    }
    commit(out.toUtf8(), lineEnded);
}

void MonitorLog::appendChar(char16_t c, QString &out)
{
    if (c == u'\\') {
        out += QLatin1String("\\\\");
    } else if ((c < 0x20 && c != u'\t') || c == 0x7F) {
        out += QLatin1String("\\x");
        out += QLatin1Char(kEscapeDigits[(c >> 4) & 0xF]);
        out += QLatin1Char(kEscapeDigits[c & 0xF]);
    } else {
        out += QChar(c);
    }
}

void MonitorLog::commit(const QByteArray &out, bool lineEnded)
{
    if (out.isEmpty())
        return;
    if (m_file->write(out) == out.size() && (!lineEnded || m_file->flush()))
        return;
    const QString reason = m_file->errorString();
    const QString path = std::exchange(m_path, QString());
    m_file.reset();
    m_atLineStart = true;
    m_afterCr = false;
    const QString message =
        QStringLiteral("The monitor log %1 could not be written (%2); it is closed.")
            .arg(path, reason);
    m_next.write(QLatin1Char('>') + message + QStringLiteral("\r\n"));
    if (m_closedByFailure)
        m_closedByFailure(message);
}

} // namespace zmt::console
