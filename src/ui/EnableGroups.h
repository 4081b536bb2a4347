#pragma once

#include <QList>
#include <QPointer>
#include <array>

class QAction;
class QWidget;

namespace zmt::ui {

// The controls that are switched on and off together. Panels add their own
// controls to the groups they belong to; the window switches the groups.
enum class EnableGroup {
    // Both Air Monitor Start buttons, "Send1", "Send2" and both threshold sliders.
    MeasureAndSend = 1,
    // The Control & Test page.
    ControlPage = 2,
    // The "COM Port" and "COM Setting" buttons.
    ComButtons = 3,
    // ComButtons and the "COM port" menu item.
    ComButtonsAndMenu = 4,
};

class EnableGroups
{
public:
    void add(EnableGroup group, QWidget *widget);
    void add(EnableGroup group, QAction *action);
    // ComButtonsAndMenu also switches every member of ComButtons.
    void setEnabled(EnableGroup group, bool on);

private:
    struct Members
    {
        QList<QPointer<QWidget>> widgets;
        QList<QPointer<QAction>> actions;
    };
    Members &members(EnableGroup group);

    std::array<Members, 4> m_groups;
};

} // namespace zmt::ui
