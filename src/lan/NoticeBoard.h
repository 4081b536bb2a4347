#pragma once

#include <QStringList>

namespace zmt::lan {

// The small notice window that tells the user what the LAN link is doing
// while nothing else on the screen moves.
class NoticeBoard
{
public:
    virtual ~NoticeBoard() = default;
    // Shows the lines, in place of whatever the window showed before.
    virtual void showNotice(const QStringList &lines) = 0;
    virtual void hideNotice() = 0;
};

class NullNoticeBoard final : public NoticeBoard
{
public:
    void showNotice(const QStringList &) override {}
    void hideNotice() override {}
};

} // namespace zmt::lan
