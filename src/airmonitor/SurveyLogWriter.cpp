/*
 * Writes sweeps to a text file as comma-separated rows: a header naming the columns, then one row
 * per sweep. The column list given to open() is kept, so that every row has its cells in the
 * header's order. append() needs a successful open() before it, since the file pointer is null
 * otherwise.
 */
#include "airmonitor/SurveyLogWriter.h"

#include "core/RegularFile.h"

namespace zmt::airmonitor {

bool SurveyLogWriter::open(const QString &path, const QList<SurveyColumn> &columns, QString *error)
{
    close();
    m_file = core::openForWriting(path, core::WriteMode::Truncate, error);
    if (!m_file)
        return false;
    m_path = path;
    m_columns = columns;
    QByteArray header = "timestamp";
    for (const SurveyColumn &column : columns)
        header += ',' + surveyColumnName(column).toUtf8();
    if (!writeLine(header, error)) {
        // writeLine() has already copied the error text, which is read from the file that close()
        // lets go.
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
    // Five bytes a column hold a comma and a level such as -100.
    row.reserve(row.size() + m_columns.size() * 5);
    for (const SurveyColumn &column : m_columns) {
        row += ',';
        // A channel outside the sweep leaves its cell empty but keeps its comma, so later cells
        // stay in their columns.
        if (sweep.covers(column.channel))
            row += QByteArray::number(sweep.level(column.channel));
    }
    return writeLine(row, error);
}

bool SurveyLogWriter::writeLine(const QByteArray &line, QString *error)
{
    const QByteArray whole = line + '\n';
    // Flushing each line reports a write failure with the row that met it.
    if (m_file->write(whole) != whole.size() || !m_file->flush()) {
        if (error)
            *error = m_file->errorString();
        return false;
    }
    return true;
}

} // namespace zmt::airmonitor
