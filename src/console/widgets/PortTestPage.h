/*
 * Declares a page that keeps references to the objects it works with and pointers to the child
 * widgets it updates. The constructor builds and fills everything, so the accessors are meant for
 * a finished page.
 */
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zmt::ui {
class DisplayPacer;
}
namespace zmt::console {

class CommandIssue;
class LampRow;
class PortTest;

// The "Switching communication test" sub-tab: the port directions with
// their "I/O" toggles, the levels to send, the local and the target
// station's port levels, the own ID and the port commands. What the module
// reports is shown at the display's pace.
class PortTestPage : public QWidget
{
    Q_OBJECT
public:
    // The three objects are kept by reference and not owned, so they must outlive the page's use
    // of them.
    PortTestPage(PortTest &test, CommandIssue &commands, ui::DisplayPacer &pacer,
                 QWidget *parent = nullptr);

    // The widgets handed out stay the page's own; callers must not delete them.
    LampRow *directionLamps() const { return m_directionLamps; }
    LampRow *mirrorLamps() const { return m_mirrorLamps; }
    LampRow *localLamps() const { return m_localLamps; }
    // Groups run from 0 to 3. at() throws for others, also for -1, which turns into a huge size_t.
    QPushButton *ioToggle(int group) const { return m_ioToggles.at(size_t(group)); }
    QCheckBox *store() const { return m_store; }
    QLineEdit *directionValue() const { return m_value; }
    QLineEdit *localLevel() const { return m_level; }
    QComboBox *portLevelList() const { return m_levelList; }
    QLineEdit *targetData() const { return m_targetData; }
    QLineEdit *targetStation() const { return m_targetStation; }

private:
    // Each build function returns a new box for the constructor to place and sets the pointers
    // below that belong to it.
    QGroupBox *buildDirection();
    QGroupBox *buildSendLevel();
    QGroupBox *buildLocalLevel();
    QGroupBox *buildTargetLevel();
    QGroupBox *buildOwnId();
    QGroupBox *buildCommands();
    QPushButton *queryButton(const QString &caption, const QString &hint = {});
    QPushButton *button(const QString &caption, const QString &hint);
    // Each show function reads PortTest afresh, so it can be called again at any time after the
    // build.
    void showDirection();
    void showLocalLevel();
    void showTarget();
    void showOwnId();

    PortTest &m_test;
    CommandIssue &m_commands;
    ui::DisplayPacer &m_pacer;
    LampRow *m_directionLamps = nullptr;
    LampRow *m_mirrorLamps = nullptr;
    LampRow *m_sendSwitches = nullptr;
    LampRow *m_localLamps = nullptr;
    LampRow *m_targetLamps = nullptr;
    // Indexed by PortTest's group number, not by port.
    std::array<QPushButton *, 4> m_ioToggles{};
    QCheckBox *m_store = nullptr;
    QLineEdit *m_value = nullptr;
    QLineEdit *m_sendData = nullptr;
    QLineEdit *m_level = nullptr;
    QComboBox *m_levelList = nullptr;
    QLineEdit *m_targetData = nullptr;
    QLineEdit *m_targetStation = nullptr;
    QLineEdit *m_ownIdHex = nullptr;
    QLineEdit *m_ownIdDecimal = nullptr;
};

} // namespace zmt::console
