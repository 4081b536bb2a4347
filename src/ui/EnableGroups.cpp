/*
 * Keeps each group's controls in lists and switches them with one call, passing over those
 * destroyed since they were added.
 */
#include "ui/EnableGroups.h"

#include <QAction>
#include <QWidget>

namespace zmt::ui {

EnableGroups::Members &EnableGroups::members(EnableGroup group)
{
    // Groups count from 1, the array from 0: ComButtons, 3, is at index 2. A new group needs a
    // larger array.
    return m_groups[static_cast<std::size_t>(group) - 1];
}

void EnableGroups::add(EnableGroup group, QWidget *widget)
{
    members(group).widgets.append(widget);
}

void EnableGroups::add(EnableGroup group, QAction *action)
{
    members(group).actions.append(action);
}

void EnableGroups::setEnabled(EnableGroup group, bool on)
{
    if (group == EnableGroup::ComButtonsAndMenu)
        setEnabled(EnableGroup::ComButtons, on);
    const Members &chosen = members(group);
    for (const QPointer<QWidget> &widget : chosen.widgets) {
        if (widget)
            widget->setEnabled(on);
    }
    for (const QPointer<QAction> &action : chosen.actions) {
        if (action)
            action->setEnabled(on);
    }
}

} // namespace zmt::ui
