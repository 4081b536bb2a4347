#pragma once

#include "lan/NoticeBoard.h"

#include <QList>
#include <QStringList>

namespace zmt::testing {

// Records what the notice window was told, in order: the lines shown, or
// an empty entry for each hide.
struct RecordingNotices final : lan::NoticeBoard
{
    QList<QStringList> log;
    void showNotice(const QStringList &lines) override { log.append(lines); }
    void hideNotice() override { log.append(QStringList()); }
};

} // namespace zmt::testing
