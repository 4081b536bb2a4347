/*
 * Gives callers short-lived access to an INI file: SettingsFile::access loads the file into an
 * IniDocument, hands the body an IniAccess that reads and writes the document in memory, and then
 * saves it. Errors travel as strings, where an empty one means success. A failed load suppresses
 * the save, so a file that could not be read is not overwritten with partial content.
 */
#include "shell/SettingsFile.h"

#include "shell/SimpleIniWrapper.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <string>
#include <utility>

namespace zmt::shell {

namespace {

// The parser attaches a comment to the entry after it, so comments after the
// last entry would be lost. Loading appends this section to collect them; its
// name cannot occur in a file written by hand.
constexpr char kTailSection[] = "\001tail";

} // namespace

// The file's content during one access. Comments after the last entry are held apart from the
// parser's data: load() takes them out and save() puts them back at the end.
class IniDocument
{
public:
    IniDocument() : m_ini(/*isUtf8*/ true, /*multiKey*/ true, /*multiLine*/ false)
    {
        m_ini.SetSpaces(false);
    }

    QString load(const QString &path);
    QString save(const QString &path) const;

    // Keys that occur twice in a section are all kept; the first one counts,
    // as in a Windows INI file.
    CSimpleIniA m_ini;

private:
    QByteArray m_tailComment;
};

QString IniDocument::load(const QString &path)
{
    // A missing file is no failure: the document stays empty and the save that follows creates the
    // file.
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    QByteArray text = file.readAll();
    // readAll() returns what it got before an error, so the error needs its own test; otherwise a
    // truncated text would be saved back over the whole file.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());

    // The leading line break ends a last line that has none; without it the section header would
    // become part of that line's value.
    text += "\n[";
    text += kTailSection;
    text += "]\n";
    if (m_ini.LoadData(text.constData(), size_t(text.size())) < 0)
        return QStringLiteral("Cannot parse %1").arg(path);

    CSimpleIniA::TNamesDepend sections;
    m_ini.GetAllSections(sections);
    for (const CSimpleIniA::Entry &section : sections) {
        // The comment is copied out before the section is deleted below.
        if (std::strcmp(section.pItem, kTailSection) == 0 && section.pComment)
            m_tailComment = section.pComment;
    }
    // A null key deletes the whole section, so neither the body nor save() meets it.
    m_ini.Delete(kTailSection, nullptr);
    return {};
}

QString IniDocument::save(const QString &path) const
{
    std::string formatted;
    if (m_ini.Save(formatted, /*addSignature*/ false) < 0)
        return QStringLiteral("Cannot format the settings for %1").arg(path);
    QByteArray text(formatted.data(), qsizetype(formatted.size()));
    if (!m_tailComment.isEmpty()) {
        if (!text.isEmpty())
            text += SI_NEWLINE_A;
        // The comment's line breaks are plain LF in memory and become the platform's here, on a
        // copy, as save() is const.
        text += QByteArray(m_tailComment).replace('\n', SI_NEWLINE_A);
        text += SI_NEWLINE_A;
    }

    QSaveFile file(path);
    // A short write counts as a failure. Without a successful commit() the QSaveFile drops its
    // temporary file and leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString IniAccess::readString(const char *section, const char *key,
                              const QString &defaultValue) const
{
    // The null default tells a missing key from one with an empty value: the latter reads as an
    // empty string, not as the default.
    const char *value = m_document.m_ini.GetValue(section, key, nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int IniAccess::readInt(const char *section, const char *key, int defaultValue) const
{
    const char *value = m_document.m_ini.GetValue(section, key, nullptr);
    if (!value)
        return defaultValue;
    bool ok = false;
    // A number outside the range of int, such as 3000000000, also fails to convert and gives the
    // default.
    const int number = QByteArray(value).toInt(&ok, 10);
    return ok ? number : defaultValue;
}

void IniAccess::writeString(const char *section, const char *key, const QString &value)
{
    QByteArray text = value.toUtf8();
    // Each character is replaced by itself, so a CR LF pair becomes two blanks.
    text.replace('\r', ' ').replace('\n', ' ');
    // The document allows repeated keys, so a plain set would add another entry behind the first,
    // which is the one that counts. Forcing the replacement leaves a single entry.
    m_document.m_ini.SetValue(section, key, text.constData(), nullptr, /*forceReplace*/ true);
}

void IniAccess::writeInt(const char *section, const char *key, int value)
{
    m_document.m_ini.SetValue(section, key, QByteArray::number(value).constData(), nullptr,
                              /*forceReplace*/ true);
}

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

QString SettingsFile::pathForExecutable(const QString &exePath)
{
    const qsizetype nameStart = exePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = exePath.lastIndexOf(u'.');
    // A dot counts as an extension only after the first character of the file name: /opt/zmt.exe
    // gives /opt/zmt.ini, while /opt/app.d/zmt gives /opt/app.d/zmt.ini.
    const qsizetype stemEnd = dot > nameStart ? dot : exePath.size();
    return exePath.left(stemEnd) + QStringLiteral(".ini");
}

bool SettingsFile::access(const std::function<void(IniAccess &)> &body, QString *error) const
{
    IniDocument document;
    QString failure = document.load(m_path);
    IniAccess ini(document);
    // The document ends with this call, so the body must not keep the IniAccess. After a failed
    // load the body still runs, but what it writes is dropped.
    body(ini);
    if (failure.isEmpty())
        failure = document.save(m_path);
    if (error)
        *error = failure;
    return failure.isEmpty();
}

} // namespace zmt::shell
