#include "survey/SurveyLogWriter.h"

#include "core/RegularFile.h"

namespace zmt::survey {

bool SurveyLogWriter::open(const QString &path, const QList<SurveyColumn> &columns, QString *error)
{
    close();
    // Unbuffered: a line the system refused must not wait in a buffer to be
    // written after the log was cut back to its last whole line.
    m_file = core::openForWriting(path, core::WriteMode::Truncate, error, QIODevice::Unbuffered);
    if (!m_file)
        return false;
    m_path = path;
    m_columns = columns;
    QByteArray header = "timestamp";
    for (const SurveyColumn &column : columns)
        header += ',' + surveyColumnName(column).toUtf8();
    if (!writeLine(header, error)) {
        close();
        return false;
    }
    return true;
}

void SurveyLogWriter::close()
{
    m_file.reset();
    m_path.clear();
}

bool SurveyLogWriter::append(const Sweep &sweep, QString *error)
{
    QByteArray row = surveyTimestamp(sweep.time).toLatin1();
    row.reserve(row.size() + m_columns.size() * 5);
    for (const SurveyColumn &column : m_columns) {
        row += ',';
        if (sweep.covers(column.channel))
            row += QByteArray::number(sweep.level(column.channel));
    }
    return writeLine(row, error);
}

bool SurveyLogWriter::writeLine(const QByteArray &line, QString *error)
{
    const qint64 lineStart = m_file->pos();
    const QByteArray whole = line + '\n';
    QByteArrayView rest(whole);
    // The system may take part of a line and refuse the rest (a full disk, a
    // file-size limit); offering the rest again gets the refusal's reason.
    while (!rest.isEmpty()) {
        const qint64 written = m_file->write(rest.data(), rest.size());
        if (written <= 0) {
            if (error)
                *error = m_file->errorString();
            // A cut row would read back as a sweep with a wrong last level.
            m_file->resize(lineStart);
            return false;
        }
        rest = rest.sliced(written);
    }
    return true;
}

} // namespace zmt::survey
