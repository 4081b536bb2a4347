#pragma once

#include "core/StreamDecoder.h"
#include "engine/Seams.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace zmt::core {
class EncodingRule;
}
namespace zmt::console {

// A tee in front of the monitor: everything the monitor is given goes on to
// it unchanged and, while the log is open, is appended to a text file, each
// line behind the local time it began at, to the millisecond
// ("2026-03-01 14:05:09.120 *CH=1B"). A line break (CR LF, CR or LF) ends a
// line; a line that has ended is on the disk at once, so an abrupt end of the
// program loses at most the line in progress. Received and sent characters
// are written as the monitor's text form shows them, whatever its display
// mode: decoded by the terminal's text encoding, the file in UTF-8; control
// characters other than the tab and bytes of no character appear as \xNN
// and a backslash as \\, so every byte can be read back.
//
// A write that fails closes the log and says so in the monitor, and to the
// handler of setClosedByFailure(): under traffic the monitor's line scrolls
// away within a second.
class MonitorLog final : public engine::MonitorSink
{
public:
    using Clock = std::function<QDateTime()>;
    using Failure = std::function<void(const QString &message)>;

    MonitorLog(engine::MonitorSink &next, const core::EncodingRule &encoding, Clock clock = {});
    ~MonitorLog() override;
    MonitorLog(const MonitorLog &) = delete;
    MonitorLog &operator=(const MonitorLog &) = delete;

    // Appends to the file from now on; false with the reason in *error when
    // it cannot be opened or is no regular file, and the log stays as it was.
    bool open(const QString &path, QString *error = nullptr);
    // Ends the line in progress and closes the file.
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // Called, from inside the write that failed, with the monitor's message
    // (without its ">" and line end).
    void setClosedByFailure(Failure handler) { m_closedByFailure = std::move(handler); }
    QString path() const { return m_path; }

    void echoReceived(QByteArrayView chars, bool dataMode) override;
    void echoSent(QByteArrayView line) override;
    void write(const QString &text) override;

private:
    void log(QStringView text);
    static void appendChar(QChar c, QChar previous, QString &out);
    void commit(const QByteArray &out, bool lineEnded);

    engine::MonitorSink &m_next;
    const core::EncodingRule &m_encoding;
    // The received stream, while the log is open.
    core::StreamDecoder m_received;
    Clock m_clock;
    Failure m_closedByFailure;
    std::unique_ptr<QFile> m_file;
    QString m_path;
    bool m_atLineStart = true;
    // A CR just ended a line: an LF right behind it is part of that end.
    bool m_afterCr = false;
};

} // namespace zmt::console
