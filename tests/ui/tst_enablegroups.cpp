/*
 * Checks that widgets and menu actions are switched by group while the members of other groups
 * stay as they are. Groups can overlap one way: switching ComButtonsAndMenu reaches the ComButtons
 * members too, but not the reverse.
 */
#include "ui/EnableGroups.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using zmt::ui::EnableGroup;
using zmt::ui::EnableGroups;

class TestEnableGroups : public QObject
{
    Q_OBJECT

private slots:
    void groupsSwitchTheirOwnMembers();
    void menuGroupIncludesTheButtons();
    void goneMembersAreSkipped();
};

void TestEnableGroups::groupsSwitchTheirOwnMembers()
{
    EnableGroups groups;
    QPushButton send, start;
    groups.add(EnableGroup::MeasureAndSend, &send);
    groups.add(EnableGroup::ControlPage, &start);
    groups.setEnabled(EnableGroup::MeasureAndSend, false);
    QVERIFY(!send.isEnabled());
    QVERIFY(start.isEnabled());
}

void TestEnableGroups::menuGroupIncludesTheButtons()
{
    EnableGroups groups;
    QPushButton comPort;
    QAction menuItem(nullptr);
    groups.add(EnableGroup::ComButtons, &comPort);
    groups.add(EnableGroup::ComButtonsAndMenu, &menuItem);
    groups.setEnabled(EnableGroup::ComButtonsAndMenu, false);
    QVERIFY(!comPort.isEnabled());
    QVERIFY(!menuItem.isEnabled());
    // The narrower group brings back its button only; the menu item stays as the wider call left
    // it.
    groups.setEnabled(EnableGroup::ComButtons, true);
    QVERIFY(comPort.isEnabled());
    QVERIFY(!menuItem.isEnabled());
}

void TestEnableGroups::goneMembersAreSkipped()
{
    EnableGroups groups;
    auto *button = new QPushButton;
    groups.add(EnableGroup::MeasureAndSend, button);
    delete button;
    // There is nothing to compare: the test passes if the call gets by without touching the
    // deleted button.
    groups.setEnabled(EnableGroup::MeasureAndSend, false);
}

QTEST_MAIN(TestEnableGroups)
#include "tst_enablegroups.moc"
