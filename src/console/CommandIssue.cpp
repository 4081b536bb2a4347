#include "console/CommandIssue.h"

#include "console/InputLines.h"
#include "engine/FeatureLink.h"
#include "engine/HexText.h"

#include <algorithm>
#include <array>

namespace zmt::console {
namespace {

using Group = CommandIssue::QueryGroup;

// The caption is both the text shown and the key by which queryCommand() finds the command, so it
// must be unique in the table.
struct Query
{
    Group group;
    const char *caption;
    const char *command;
};

constexpr std::array kQueries{
    Query{Group::GetCurrent, "Get comm mode @MO", "@MO"},
    Query{Group::GetCurrent, "Get User ID @UI", "@UI"},
    Query{Group::GetCurrent, "Get group ID @GI", "@GI"},
    Query{Group::GetCurrent, "Get equip. ID @EI", "@EI"},
    Query{Group::GetCurrent, "Get Dest. ID @DI", "@DI"},
    Query{Group::GetCurrent, "Get channel @CH", "@CH"},
    Query{Group::GetCurrent, "Get LoRa chip rate @SF", "@SF"},
    Query{Group::GetCurrent, "Get serial no. @SN", "@SN"},
    Query{Group::GetCurrent, "Get version no. @VR", "@VR"},
    Query{Group::Rssi, "Local station RSSI @RA", "@RA"},
    Query{Group::Rssi, "Last receive RSSI @RS", "@RS"},
    Query{Group::Port, "Show own ID", "@PI"},
    Query{Group::PortCommands, "@PS", "@PS"},
    Query{Group::PortCommands, "@PO", "@PO"},
    Query{Group::PortCommands, "@PT", "@PT"},
    Query{Group::PortCommands, "@PM", "@PM"},
    Query{Group::PortCommands, "@PF", "@PF"},
    Query{Group::OwnId, "Own ID set (Use serial number of local station) @PIS", "@PIS"},
    Query{Group::OwnId, "Own ID receive wait @PIR", "@PIR"},
    Query{Group::OwnId, "Transmit Own ID @PIT", "@PIT"},
    Query{Group::OwnId, "Clear Own ID @PIC", "@PIC"},
    Query{Group::OwnId, "Show Own ID @PI", "@PI"},
};

// The index as the module reads it; -1 (nothing selected) is the 32-bit
// pattern FFFFFFFF, which the module refuses with its error answer.
QString indexHex(int index)
{
    // Two digits are a minimum, not a limit: 5 gives "05", 27 gives "1B" and 256 gives "100".
    return QString::number(quint32(index), 16).toUpper().rightJustified(2, u'0');
}

} // namespace

CommandIssue::CommandIssue(engine::FeatureLink &link, InputLines &lines, QObject *parent)
    : QObject(parent), m_link(link), m_lines(lines)
{}

QString CommandIssue::queryCommand(QStringView caption)
{
    // The match is exact, including case: "Show own ID" and "Show Own ID @PI" are separate
    // entries, though both lead to "@PI". An unknown caption gives an empty string.
    const auto query = std::find_if(kQueries.begin(), kQueries.end(), [caption](const Query &q) {
        return caption == QLatin1String(q.caption);
    });
    return query == kQueries.end() ? QString() : QString::fromLatin1(query->command);
}

// Captions come back in table order; without a group, those of all groups are returned.
QStringList CommandIssue::queryCaptions(std::optional<QueryGroup> group)
{
    QStringList captions;
    for (const Query &query : kQueries) {
        if (!group || query.group == *group)
            captions.append(QString::fromLatin1(query.caption));
    }
    return captions;
}

void CommandIssue::pressQuery(QStringView caption)
{
    SendViaLine2(queryCommand(caption));
}

QString CommandIssue::settingCommand(Setting setting, int index)
{
    // Indexed by the value of Setting, so the order here must follow that enumeration, and a new
    // setting needs its code added at the same position. The first code with index 27 gives
    // "@CH1B".
    static constexpr const char *kCodes[] = {"@CH", "@GI", "@EI", "@DI", "@PO"};
    return QLatin1String(kCodes[int(setting)]) + indexHex(index);
}

void CommandIssue::pressSetting(Setting setting, int index)
{
    SendViaLine2(settingCommand(setting, index));
}

void CommandIssue::SendViaLine2(const QString &command)
{
    // The text must be in place before the line is sent, since send() is given only the line's
    // number.
    m_lines.setText(2, command);
    m_lines.send(2);
    m_lines.requestFocus(2);
}

// Slot 1 goes on the wire last: each sequence is listed back to front.
void CommandIssue::run(Sequence sequence)
{
    m_link.setReadyToSend();
    switch (sequence) {
    case Sequence::GetLinkId:
        // Read from the right: "@MO" is asked first and "@CH" last.
        m_link.CommandOut({"@CH", "@UI", "@GI", "@EI", "@DI", "@MO"});
        break;
    case Sequence::GetPortState:
        m_link.CommandOut({"@PS", "@PO", "@PT", "@PM", "@PF"});
        break;
    case Sequence::FskMode:
        m_link.CommandOut({"@MO01"});
        break;
    case Sequence::LoraMode:
        m_link.CommandOut({"@MO03"});
        break;
    case Sequence::InitializeParameters:
        // The number is read when the sequence runs and follows the comma as typed: "1234" gives
        // "@UI0000,1234".
        m_link.CommandOut({"@UI0000," + m_initNumber.toLatin1()});
        break;
    case Sequence::InitializeLinkParameters:
        m_link.CommandOut({"@GI00/w", "@EI01/w", "@DI01/w", "@CH1B/w"});
        break;
    }
}

void CommandIssue::subTabEntered(engine::ConsoleSubTab tab)
{
    // The link learns of every change of sub-tab, including those to tabs that send nothing.
    m_link.setConsoleSubTab(tab);
    switch (tab) {
    case engine::ConsoleSubTab::Tools:
        m_link.setReadyToSend();
        m_link.CommandOut({"@MO", "@SF"});
        break;
    case engine::ConsoleSubTab::SwitchingTest:
        m_link.setReadyToSend();
        m_link.CommandOut({"@PS", "@PO", "@PI"});
        break;
    case engine::ConsoleSubTab::CommandIssue:
    case engine::ConsoleSubTab::None:
        break;
    }
}

// The position of an entry equals its number, so a selected row can serve directly as the index
// for settingCommand(). A count of 0 gives an empty list.
QStringList CommandIssue::numberListEntries(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int k = 0; k < count; ++k)
        entries.append(QString::fromLatin1(engine::hex2(k)) + QStringLiteral("  ") +
                       QString::number(k));
    return entries;
}

} // namespace zmt::console
