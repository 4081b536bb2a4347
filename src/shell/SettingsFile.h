#pragma once

#include <QString>
#include <functional>

namespace zmt::shell {

class IniDocument;

// The keys of one access to the settings file. Section and key names are the
// file's own ASCII names, matched without regard to case as Windows does.
class IniAccess
{
public:
    IniAccess(const IniAccess &) = delete;
    IniAccess &operator=(const IniAccess &) = delete;

    QString readString(const char *section, const char *key, const QString &defaultValue) const;
    // A value that is not a decimal integer yields the default.
    int readInt(const char *section, const char *key, int defaultValue) const;

    // Line breaks in the value become blanks: they would end the line and
    // let the value inject keys or sections of its own.
    void writeString(const char *section, const char *key, const QString &value);
    void writeInt(const char *section, const char *key, int value);

private:
    friend class SettingsFile;
    explicit IniAccess(IniDocument &document) : m_document(document) {}

    IniDocument &m_document;
};

// The terminal's INI file. Each access loads the whole file, runs its body,
// and writes the whole file back (readers too, so a missing file gets
// created). Keys, sections and comments the program does not know are kept.
// The file is UTF-8; lines may end in CR LF or LF and are written with the
// platform's line end, as key=value with no blanks around the '='.
class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // The executable's full path with its extension replaced by ".ini".
    static QString pathForExecutable(const QString &exePath);

    QString path() const { return m_path; }

    // The body always runs; when the file is missing it sees an empty file.
    // Returns false, with the reason in *error, when the file exists but
    // cannot be read (then nothing is written, so the file stays as it is) or
    // when writing it back fails (the new content goes to a temporary file
    // beside it that replaces it only once complete, so the old file survives).
    bool access(const std::function<void(IniAccess &)> &body, QString *error = nullptr) const;

private:
    QString m_path;
};

} // namespace zmt::shell
