#pragma once

#include "console/CommandIssue.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace zmt::console {

// The "Command issue" sub-tab: a button for each frequent query and setting
// of the module, the channel and ID lists of the "Setting" group and the
// help text.
class CommandIssuePage : public QWidget
{
    Q_OBJECT
public:
    explicit CommandIssuePage(CommandIssue &commands, QWidget *parent = nullptr);

    QComboBox *channelList() const { return m_channels; }
    QComboBox *idList() const { return m_ids; }
    QPlainTextEdit *helpText() const { return m_help; }

    // Shows the channel in the channel list without running the check a
    // change of the user's selection runs.
    void showChannel(int channel);

signals:
    // The user changed the selection of the channel list or the ID list.
    void settingListChanged();

private:
    static QGroupBox *group(const QString &title, Qt::Orientation orientation = Qt::Vertical);
    QGroupBox *buildSetting();
    QPushButton *queryButton(const QString &caption);
    QPushButton *sequenceButton(const QString &caption, CommandIssue::Sequence sequence);
    QPushButton *redButton(const QString &caption, CommandIssue::Sequence sequence);

    CommandIssue &m_commands;
    QComboBox *m_channels = nullptr;
    QComboBox *m_ids = nullptr;
    QPlainTextEdit *m_help = nullptr;
};

} // namespace zmt::console
