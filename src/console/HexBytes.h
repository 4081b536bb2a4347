#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace zmt::console {

// Bytes typed as hexadecimal pairs, with or without blanks between them:
// "41 42 0D0A" is the four bytes 41, 42, 0D and 0A. Each group between
// blanks must be whole pairs of digits (either case). Nothing when the text
// is not such pairs; *offending then names the group at fault.
std::optional<QByteArray> parseHexBytes(QStringView text, QString *offending = nullptr);

} // namespace zmt::console
