/*
 * Extracts an executable's version texts from the version block found in its bytes. readBlock()
 * maps the file and finds the block; GetVersion2() then asks the block for its translation,
 * because that is part of the key of each text. A text that is not there leaves its field empty,
 * while an unreadable file or a missing block or translation ends the call with a
 * VersionInfoError.
 */
#include "shell/GetVersion2.h"

#include "shell/VersionBlock.h"
#include "shell/VersionBlockLayout.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <optional>

namespace zmt::shell {

namespace {

// Pairs a key name with the member that receives its text, so one loop can fill the whole
// structure.
struct NamedField
{
    const char *name;
    QString TEXEVersionData::*field;
};

// A further text needs a member in TEXEVersionData, a row here and a larger array size.
constexpr std::array<NamedField, 12> kFields{{
    {"CompanyName", &TEXEVersionData::CompanyName},
    {"FileDescription", &TEXEVersionData::FileDescription},
    {"FileVersion", &TEXEVersionData::FileVersion},
    {"InternalName", &TEXEVersionData::InternalName},
    {"LegalCopyright", &TEXEVersionData::LegalCopyright},
    {"LegalTrademarks", &TEXEVersionData::LegalTrademarks},
    {"OriginalFileName", &TEXEVersionData::OriginalFileName},
    {"ProductName", &TEXEVersionData::ProductName},
    {"ProductVersion", &TEXEVersionData::ProductVersion},
    {"Comments", &TEXEVersionData::Comments},
    {"PrivateBuild", &TEXEVersionData::PrivateBuild},
    {"SpecialBuild", &TEXEVersionData::SpecialBuild},
}};

// The file is mapped rather than read: an executable with its debug
// information runs to many megabytes, of which the block is a few hundred
// bytes. The mapping ends with the QFile on every path.
VersionBlock readBlock(const QString &exePath)
{
    QFile file(exePath);
    if (!file.open(QIODevice::ReadOnly))
        throw VersionInfoError(
            QStringLiteral("Cannot read %1: %2").arg(exePath, file.errorString()));
    const qint64 size = file.size();
    std::optional<VersionBlock> block;
    // An empty file cannot be mapped; it skips this step and is reported as having no version
    // information.
    if (size > 0) {
        const uchar *bytes = file.map(0, size);
        if (!bytes)
            throw VersionInfoError(
                QStringLiteral("Cannot read %1: %2").arg(exePath, file.errorString()));
        block = VersionBlock::find(
            QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    }
    if (!block)
        throw VersionInfoError(QStringLiteral("%1 contains no version information").arg(exePath));
    // The mapping ends on return, so the block handed out must not point into it.
    return *block;
}

} // namespace

// what() gives the message as UTF-8, message() as the QString.
VersionInfoError::VersionInfoError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

TEXEVersionData GetVersion2(const QString &exePath)
{
    const VersionBlock block = readBlock(exePath);

    const std::optional<QByteArray> translation =
        block.query(asBytes(versionblock::kTranslationKey));
    // The length is checked before the two 16-bit reads at offsets 0 and 2 below.
    if (!translation || translation->size() < qsizetype(versionblock::kTranslationSize))
        throw VersionInfoError(
            QStringLiteral("The version information of %1 has no translation").arg(exePath));
    // The values are stored little-endian, so the bytes 09 04 read as 0x0409 on any processor. The
    // closing backslash lets the loop append just the name.
    const QString prefix =
        QLatin1StringView(versionblock::kStringFileInfo.data(),
                          qsizetype(versionblock::kStringFileInfo.size())) +
        translationText(qFromLittleEndian<quint16>(translation->constData()),
                        qFromLittleEndian<quint16>(translation->constData() + 2)) +
        QLatin1Char('\\');

    TEXEVersionData data;
    for (const NamedField &named : kFields) {
        const QByteArray key = (prefix + QLatin1StringView(named.name)).toUtf8();
        if (const std::optional<QByteArray> value = block.query(key))
            data.*named.field = QString::fromUtf8(*value);
    }
    return data;
}

} // namespace zmt::shell
