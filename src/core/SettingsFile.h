#pragma once

#include "core/TextEncoding.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFileDevice;

namespace zmt::core {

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
// and writes the whole file back when the body wrote to it or the file is
// missing (so a reader creates it); a reader leaves a file that is there as
// it is. Keys, sections, comments and lines the program does not
// understand are kept; key=value lines lose the blanks around the '=', and
// a section that occurs twice is written as one.
// The file is read as UTF-8 (with or without a byte-order mark) where its
// bytes are valid UTF-8, else as Shift_JIS, else as Latin-1, so a file edited
// on a Windows machine reads as it was written there; lines may end in CR LF
// or LF. It is written back as it was read: the same encoding, byte-order
// mark and line ends (a new file is UTF-8 with LF), unless writeAs() names
// another form. A key or value the encoding cannot hold fails the write,
// naming the character, and the file stays as it was.
//
// A file that cannot be read whole (unreadable; a folder, FIFO, device or
// socket; larger than core::kSettingsFileLimit; or holding NUL bytes as a
// power loss leaves them) is only read for the rest of the run, never
// written: its readers get what it gives and the defaults for the rest.
// Copies of a SettingsFile share that state.
//
// Several terminals may share the file: each access holds a core::FileLock
// from the read to the write, so the write changes only the keys its body
// wrote in what the file holds then.
class SettingsFile
{
public:
    // Opens the device the new content goes to. The default is a QSaveFile,
    // which replaces the file only once the content is complete.
    using WriteTarget = std::function<std::unique_ptr<QFileDevice>(const QString &path)>;

    explicit SettingsFile(QString path, WriteTarget target = {});

    // The executable's full path with its extension replaced by ".ini".
    static QString pathForExecutable(const QString &exePath);

    QString path() const { return m_path; }

    // The body always runs; when the file is missing it sees an empty file.
    // Returns false, with the reason in *error, when the file is not written
    // back: it cannot be read whole, it is only read in this run, or writing
    // failed (the new content goes to a temporary file beside it that
    // replaces it only once complete, so the old file survives).
    bool access(const std::function<void(IniAccess &)> &body, QString *error = nullptr) const;

    // Why the file is only read in this run (naming the file), or empty.
    QString readOnlyReason() const { return m_run->readOnlyReason; }
    // Reads the file for the rest of the run without ever writing it.
    void keepAsItIs(const QString &reason) { m_run->readOnlyReason = reason; }
    // Writes the file in this form, whatever form it was read in.
    void writeAs(const TextFileFormat &format) { m_writeFormat = format; }

private:
    struct RunState
    {
        QString readOnlyReason;
    };

    QString m_path;
    WriteTarget m_target;
    std::optional<TextFileFormat> m_writeFormat;
    std::shared_ptr<RunState> m_run;
};

} // namespace zmt::core
