#include "tools/TxDataText.h"

#include "engine/HexText.h"

#include <QRandomGenerator>
#include <algorithm>

namespace zmt::tools {
namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;

} // namespace

QString txDataText(int size, std::optional<int> characterCode, QRandomGenerator &random)
{
    size = std::clamp(size, 0, kMaxTxDataSize);
    QString text = QString::fromLatin1(engine::hex2(size));
    text.reserve(2 + size);
    if (characterCode) {
        text += QString(size, QChar(std::clamp(*characterCode, 0, kMaxCharacterCode)));
        return text;
    }
    for (int i = 0; i < size; ++i)
        text += QChar(random.bounded(kFirstPrintable, kLastPrintable + 1));
    return text;
}

} // namespace zmt::tools
