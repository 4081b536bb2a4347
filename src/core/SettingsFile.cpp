#include "core/SettingsFile.h"

#include "core/FileLock.h"
#include "core/RegularFile.h"
#include "core/SimpleIniWrapper.h"
#include "core/TextEncoding.h"

#include <QHash>
#include <QSaveFile>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace zmt::core {

namespace {

// The parser attaches a comment to the entry after it, so comments after the
// last entry would be lost. Loading appends this section to collect them; its
// name cannot occur in a file written by hand.
constexpr char kTailSection[] = "\001tail";

// The parser skips a line it does not understand (one without '=', a section
// name without its ']', a key left empty). Such a line goes in as a comment
// behind this mark and comes out again as it stood. A comment that begins
// with the mark gets a second one, so that it too comes out unchanged.
constexpr QByteArrayView kKeptMark = ";\001";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmedStart(QByteArrayView line)
{
    qsizetype start = 0;
    while (start < line.size() && isBlank(line.at(start)))
        ++start;
    return line.sliced(start);
}

QByteArrayView trimmed(QByteArrayView text)
{
    text = trimmedStart(text);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Lines end in CR LF, LF or a lone CR, as the parser takes them.
QList<QByteArrayView> splitLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '\n' && text.at(i) != '\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text.at(i) == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

bool parserSkips(QByteArrayView line)
{
    const QByteArrayView text = trimmedStart(line);
    if (text.isEmpty())
        return false;
    if (text.front() == ';' || text.front() == '#')
        return text.startsWith(kKeptMark);
    if (text.front() == '[')
        return !text.contains(']');
    return text.indexOf('=') <= 0;
}

// The name the parser gives a section line, or a null view for other lines.
QByteArrayView sectionName(QByteArrayView line)
{
    const QByteArrayView text = trimmedStart(line);
    if (!text.startsWith('['))
        return {};
    const qsizetype end = text.indexOf(']');
    return end < 0 ? QByteArrayView() : trimmed(text.sliced(1, end - 1));
}

} // namespace

class IniDocument
{
public:
    IniDocument() : m_ini(/*isUtf8*/ true, /*multiKey*/ true, /*multiLine*/ false)
    {
        m_ini.SetSpaces(false);
    }

    // Empty when the file was read whole or is missing, else why it must be
    // left as it is.
    QString load(const QString &path);
    // In `format`, or as the file was read when there is none.
    QString save(const QString &path, const SettingsFile::WriteTarget &target,
                 const std::optional<TextFileFormat> &format) const;

    // What a reader leaves as it is: a file that is there and that nothing
    // wrote to.
    bool needsSaving() const { return m_missing || m_written; }
    void noteWritten() { m_written = true; }

    // Keys that occur twice in a section are all kept; the first one counts,
    // as in a Windows INI file.
    CSimpleIniA m_ini;

private:
    QByteArray prepare(QByteArrayView text);
    QByteArray restore(QByteArrayView formatted) const;

    QByteArray m_tailComment;
    bool m_missing = false;
    bool m_written = false;
    // How the file's bytes were read; a missing file is new UTF-8.
    TextFileFormat m_format;
    // Each section's line as the file first has it (with a comment behind
    // the ']', say), by the section's name in lower case.
    QHash<QByteArray, QByteArray> m_sectionLines;
};

QByteArray IniDocument::prepare(QByteArrayView text)
{
    QByteArray prepared;
    prepared.reserve(text.size() + 64);
    for (const QByteArrayView line : splitLines(text)) {
        if (parserSkips(line)) {
            prepared += kKeptMark;
        } else if (const QByteArrayView name = sectionName(line); !name.isNull()) {
            const QByteArray key = name.toByteArray().toLower();
            if (!m_sectionLines.contains(key))
                m_sectionLines.insert(key, line.toByteArray());
        }
        prepared += line;
        prepared += '\n';
    }
    prepared += '[';
    prepared += kTailSection;
    prepared += "]\n";
    return prepared;
}

QByteArray IniDocument::restore(QByteArrayView formatted) const
{
    QByteArray text;
    text.reserve(formatted.size());
    for (QByteArrayView line : splitLines(formatted)) {
        if (line.startsWith(kKeptMark)) {
            line = line.sliced(kKeptMark.size());
        } else if (line.startsWith('[') && line.endsWith(']')) {
            const auto original =
                m_sectionLines.constFind(line.sliced(1).chopped(1).toByteArray().toLower());
            if (original != m_sectionLines.cend())
                line = *original;
        }
        text += line;
        text += SI_NEWLINE_A;
    }
    return text;
}

QString IniDocument::load(const QString &path)
{
    FileContent content = readRegularFile(path, kSettingsFileLimit);
    m_missing = content.missing;
    if (content.missing)
        return {};
    if (!content.refusal.isEmpty())
        return QStringLiteral("Cannot read %1: %2").arg(path, content.refusal);
    QByteArray text = std::move(content.bytes);

    QString damage;
    if (text.contains('\0')) {
        damage = QStringLiteral("%1 holds NUL bytes, as a power loss can leave them: it is only "
                                "read in this run and never written")
                     .arg(path);
        // The parser would end the file at the first one; what follows is
        // read too, as lines of their own.
        text.replace('\0', '\n');
    }
    // The parser reads UTF-8; the file's own encoding comes back on saving.
    const FileText decoded = readFileText(text);
    m_format = decoded.format;
    const QByteArray prepared = prepare(decoded.text.toUtf8());
    if (m_ini.LoadData(prepared.constData(), size_t(prepared.size())) < 0)
        return QStringLiteral("Cannot parse %1").arg(path);

    CSimpleIniA::TNamesDepend sections;
    m_ini.GetAllSections(sections);
    for (const CSimpleIniA::Entry &section : sections) {
        if (std::strcmp(section.pItem, kTailSection) == 0 && section.pComment)
            m_tailComment = section.pComment;
    }
    m_ini.Delete(kTailSection, nullptr);
    return damage;
}

QString IniDocument::save(const QString &path, const SettingsFile::WriteTarget &target,
                          const std::optional<TextFileFormat> &format) const
{
    std::string formatted;
    if (m_ini.Save(formatted, /*addSignature*/ false) < 0)
        return QStringLiteral("Cannot format the settings for %1").arg(path);
    QByteArray text(formatted.data(), qsizetype(formatted.size()));
    if (!m_tailComment.isEmpty()) {
        if (!text.isEmpty())
            text += '\n';
        text += m_tailComment;
    }
    QString refused;
    const TextFileFormat form = format.value_or(m_format);
    const std::optional<QByteArray> bytes =
        fileBytes(QString::fromUtf8(restore(text)), form, &refused);
    if (!bytes)
        return QStringLiteral("Cannot write %1: %2 cannot be written in %3")
            .arg(path, refused, textEncodingName(form.encoding));
    text = *bytes;

    const std::unique_ptr<QFileDevice> file =
        target ? target(path) : std::make_unique<QSaveFile>(path);
    const auto failure = [&path, &file] {
        return QStringLiteral("Cannot write %1: %2").arg(path, file->errorString());
    };
    // Unbuffered, so that each write brings the file system's answer. A
    // buffered write succeeds even on a full disk, and QSaveFile::commit()
    // does not notice that the buffer never reached the file: it would put
    // an empty file in place of the old one. The loop goes on after a short
    // write, whose reason only the next write reports. A QSaveFile that is
    // not committed removes its temporary file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure();
    for (qsizetype done = 0; done < text.size();) {
        const qint64 written = file->write(text.constData() + done, text.size() - done);
        if (written <= 0)
            return failure();
        done += written;
    }
    if (auto *saveFile = qobject_cast<QSaveFile *>(file.get())) {
        if (!saveFile->commit())
            return failure();
    } else {
        file->close();
        if (file->error() != QFileDevice::NoError)
            return failure();
    }
    return {};
}

QString IniAccess::readString(const char *section, const char *key,
                              const QString &defaultValue) const
{
    const char *value = m_document.m_ini.GetValue(section, key, nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int IniAccess::readInt(const char *section, const char *key, int defaultValue) const
{
    const char *value = m_document.m_ini.GetValue(section, key, nullptr);
    if (!value)
        return defaultValue;
    bool ok = false;
    const int number = QByteArray(value).toInt(&ok, 10);
    return ok ? number : defaultValue;
}

void IniAccess::writeString(const char *section, const char *key, const QString &value)
{
    QByteArray text = value.toUtf8();
    text.replace('\r', ' ').replace('\n', ' ');
    m_document.m_ini.SetValue(section, key, text.constData(), nullptr, /*forceReplace*/ true);
    m_document.noteWritten();
}

void IniAccess::writeInt(const char *section, const char *key, int value)
{
    m_document.m_ini.SetValue(section, key, QByteArray::number(value).constData(), nullptr,
                              /*forceReplace*/ true);
    m_document.noteWritten();
}

SettingsFile::SettingsFile(QString path, WriteTarget target)
    : m_path(std::move(path)), m_target(std::move(target)), m_run(std::make_shared<RunState>())
{}

QString SettingsFile::pathForExecutable(const QString &exePath)
{
    const qsizetype nameStart = exePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = exePath.lastIndexOf(u'.');
    const qsizetype stemEnd = dot > nameStart ? dot : exePath.size();
    return exePath.left(stemEnd) + QStringLiteral(".ini");
}

bool SettingsFile::access(const std::function<void(IniAccess &)> &body, QString *error) const
{
    // Held from the read to the write, so that the write changes only the
    // keys the body wrote in what the file holds: another terminal's save
    // cannot fall between them and be lost. None is needed where nothing will
    // be written, and none is made beside a device a link names.
    std::optional<FileLock> lock;
    if (m_run->readOnlyReason.isEmpty() && checkReplaceable(m_path).isEmpty())
        lock.emplace(m_path);
    IniDocument document;
    const QString damage = document.load(m_path);
    if (!damage.isEmpty() && m_run->readOnlyReason.isEmpty())
        m_run->readOnlyReason = damage;
    IniAccess ini(document);
    body(ini);
    QString failure = m_run->readOnlyReason;
    // A start reads the file seven times: rewriting it after each read
    // cost the start a synchronised write apiece and changed nothing.
    if (failure.isEmpty() && document.needsSaving())
        failure = document.save(m_path, m_target, m_writeFormat);
    if (error)
        *error = failure;
    return failure.isEmpty();
}

} // namespace zmt::core
