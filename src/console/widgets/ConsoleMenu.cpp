/*
 * Builds the menu from a constant table and files the created actions by Item, so that action()
 * finds them whatever their position in the menu. The actions get no handlers here.
 */
#include "console/widgets/ConsoleMenu.h"

#include <QAction>
#include <QKeySequence>

namespace zmt::console {

namespace {

struct Entry
{
    ConsoleMenu::Item item;
    const char *caption;
    QKeyCombination shortcut;
    bool separatorBefore;
};

using enum ConsoleMenu::Item;

// Marks an entry without a shortcut; the constructor compares against it.
constexpr QKeyCombination kNone{};

// Row order is menu order. The size comes from kItemCount, so a new Item needs a higher count and
// a row here; a missing row would compile as a zero entry with a null caption and the value of
// SelectAll.
constexpr std::array<Entry, ConsoleMenu::kItemCount> kEntries = {{
    {SelectAll, "Select All", Qt::Key_F3, false},
    {CopyToClipboard, "Copy to clipboard", Qt::Key_F4, false},
    {ClearCodeMonitor, "Clear code monitor", Qt::Key_F6, false},
    {ClearMainMonitor, "Clear main monitor", Qt::Key_F7, false},
    {TransmitLine1, "Transmit  input line 1", Qt::Key_F8, false},
    {ClearLine1, "Clear input line 1", Qt::SHIFT | Qt::Key_F8, false},
    {TransmitLine2, "Transmit  input line 2", Qt::Key_F9, false},
    {ClearLine2, "Clear input line 2", Qt::SHIFT | Qt::Key_F9, false},
    {SetFont, "Set font", kNone, true},
    {ScreenColour, "Screen colour", kNone, false},
    {JumpToLast, "Jump to last", Qt::SHIFT | Qt::Key_F7, true},
}};

} // namespace

ConsoleMenu::ConsoleMenu(QWidget *parent) : QMenu(parent)
{
    for (const Entry &entry : kEntries) {
        // A separator given a text is drawn as that text: this one stays a rule.
        if (entry.separatorBefore)
            addSeparator();
        QAction *action = addAction(QLatin1String(entry.caption));
        if (entry.shortcut != kNone)
            action->setShortcut(QKeySequence(entry.shortcut));
        // The enum values run from 0 without gaps, which lets them serve as indexes.
        m_items[std::size_t(entry.item)] = action;
    }
}

} // namespace zmt::console
