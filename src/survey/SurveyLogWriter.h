#pragma once

#include "survey/SurveyLogFormat.h"
#include "survey/Sweep.h"

#include <QFile>
#include <QList>
#include <memory>

namespace zmt::survey {

// Writes a survey log (SurveyLogFormat.h): the header when it opens, then a
// row per sweep, each handed to the system as soon as it is written, so the
// file holds every row written however the program ends.
class SurveyLogWriter
{
public:
    // Creates or empties the file and writes the header. False, with the
    // reason in *error, when it cannot or the path names no regular file.
    bool open(const QString &path, const QList<SurveyColumn> &columns, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    QString path() const { return m_path; }
    const QList<SurveyColumn> &columns() const { return m_columns; }

    // The sweep's levels of the log's channels; a channel outside the
    // sweep's range gets an empty field. False, with the reason, when the
    // row could not be written whole; the file then ends on the row before.
    bool append(const Sweep &sweep, QString *error = nullptr);

private:
    bool writeLine(const QByteArray &line, QString *error);

    std::unique_ptr<QFile> m_file;
    QString m_path;
    QList<SurveyColumn> m_columns;
};

} // namespace zmt::survey
