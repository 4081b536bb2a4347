#pragma once

#include "engine/EngineState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace zmt::engine {
class FeatureLink;
}

namespace zmt::console {

class InputLines;

// What the buttons of the command panel send. Most put their command into
// input line 2 and send it as "Send2" would (SendViaLine2), so the command
// is remembered in line 2's history; a few queue fixed sequences straight
// into the command queue. Entering a sub-tab reads what that sub-tab shows
// from the module.
class CommandIssue : public QObject
{
    Q_OBJECT
public:
    // The sequences queued straight, without line 2.
    enum class Sequence {
        GetLinkId,
        GetPortState,
        FskMode,
        LoraMode,
        InitializeParameters,
        InitializeLinkParameters,
    };
    // The selectors of the "Setting" group and of the port level list.
    enum class Setting { Channel, GroupId, EquipmentId, DestinationId, PortLevel };
    // Where a query button sits: the groups of "Command issue", then the
    // port commands and the own-ID buttons of the switching test.
    enum class QueryGroup { GetCurrent, Rssi, Port, PortCommands, OwnId };

    static constexpr int kChannelCount = 117;
    static constexpr int kIdCount = 256;

    CommandIssue(engine::FeatureLink &link, InputLines &lines, QObject *parent = nullptr);

    // The confirmation number "Initialize parameters" sends: four digits.
    void setInitNumber(const QString &number) { m_initNumber = number; }

    // The command of a query button, by its caption; empty for a caption
    // that names none.
    static QString queryCommand(QStringView caption);
    // The captions of a group in the order of the panel; all of them when
    // no group is named.
    static QStringList queryCaptions(std::optional<QueryGroup> group = std::nullopt);
    // A query button pressed: its command through line 2 (an empty line for
    // a caption that names none).
    void pressQuery(QStringView caption);

    // "@CH", "@GI", "@EI", "@DI" or "@PO" with the selected entry's index as
    // upper-case hexadecimal, at least two digits; no entry selected (-1)
    // gives FFFFFFFF. Through line 2.
    void pressSetting(Setting setting, int index);
    static QString settingCommand(Setting setting, int index);

    // Ready to send, then the sequence queued in place of what waits.
    void run(Sequence sequence);

    void SendViaLine2(const QString &command);

    // The user entered a sub-tab.
    void subTabEntered(engine::ConsoleSubTab tab);

    // "00  0" to "74  116": the channel list; kIdCount entries to "FF  255"
    // for the ID list.
    static QStringList numberListEntries(int count);

private:
    engine::FeatureLink &m_link;
    InputLines &m_lines;
    QString m_initNumber = QStringLiteral("0000");
};

} // namespace zmt::console
