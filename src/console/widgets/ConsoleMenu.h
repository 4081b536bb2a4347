#pragma once

#include <QMenu>
#include <array>

namespace zmt::console {

// The console's context menu: of both monitors, of the model selection box
// and, while the console is shown, of the whole window. Its shortcuts reach
// the widget that the actions are added to (see MonitorPanel).
class ConsoleMenu : public QMenu
{
    Q_OBJECT

public:
    enum class Item {
        SelectAll,
        CopyToClipboard,
        ClearCodeMonitor,
        ClearMainMonitor,
        TransmitLine1,
        ClearLine1,
        TransmitLine2,
        ClearLine2,
        SetFont,
        ScreenColour,
        JumpToLast,
    };
    static constexpr int kItemCount = 11;

    explicit ConsoleMenu(QWidget *parent = nullptr);

    QAction *action(Item item) const { return m_items[std::size_t(item)]; }

private:
    std::array<QAction *, kItemCount> m_items{};
};

} // namespace zmt::console
