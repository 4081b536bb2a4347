#pragma once

#include <QString>
#include <stdexcept>

namespace zmt::shell {

// The texts of an executable's version information; a field stays empty
// when the executable has no such text.
struct TEXEVersionData
{
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
};

// The executable cannot be read or carries no intact version information;
// the message says which, with the system's own words where it gave any.
class VersionInfoError : public std::runtime_error
{
public:
    explicit VersionInfoError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

// Reads the version block that zmt_embed_version_block() put into the
// executable at exePath. Throws VersionInfoError.
TEXEVersionData GetVersion2(const QString &exePath);

} // namespace zmt::shell
