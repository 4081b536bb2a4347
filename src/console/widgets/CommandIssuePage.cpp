/*
 * Builds a page of buttons that pass their clicks to CommandIssue, above a read-only help text.
 * Query buttons hand over their caption, sequence buttons an enumerator, and the setting buttons
 * an enumerator with the index selected in one of two lists. The page sends nothing itself; it
 * reports list changes through settingListChanged, which showChannel() holds back while it moves
 * the channel list from code.
 */
#include "console/widgets/CommandIssuePage.h"

#include "console/CommandIssue.h"
#include "console/widgets/HelpText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zmt::console {
namespace {

using Sequence = CommandIssue::Sequence;
using Setting = CommandIssue::Setting;

// Makes an editable list in which the index of an entry, not its text, is what the setting buttons
// pass on. The order of numberListEntries() therefore matters, and nothing may be inserted or
// sorted afterwards.
QComboBox *numberList(const QString &name, const QString &hint, const QString &placeholder,
                      int count)
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    list->setToolTip(hint);
    list->setEditable(true);
    // Enter in the field must not add an entry, which would make the list longer than the count
    // asked for.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(CommandIssue::numberListEntries(count));
    // Adding entries to an empty combo box selects the first. Without this the placeholder would
    // stay hidden and a setting button would pass 0 before the user chose anything.
    list->setCurrentIndex(-1);
    list->setMaxVisibleItems(16);
    list->setMinimumContentsLength(7);
    // The width comes from the seven characters above, not from the longest entry, so the column
    // stays narrow.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->lineEdit()->setPlaceholderText(placeholder);
    return list;
}

} // namespace

CommandIssuePage::CommandIssuePage(CommandIssue &commands, QWidget *parent)
    : QWidget(parent), m_commands(commands)
{
    using Group = CommandIssue::QueryGroup;
    auto *getCurrent = group(QStringLiteral("Get current"));
    // The caption is both the label and the key that pressQuery() receives, so a query is renamed
    // in CommandIssue and not here.
    for (const QString &caption : CommandIssue::queryCaptions(Group::GetCurrent))
        getCurrent->layout()->addWidget(queryButton(caption));
    getCurrent->layout()->addWidget(
        sequenceButton(QStringLiteral("Get link ID"), Sequence::GetLinkId));
    auto *rssi = group(QStringLiteral("RSSI"));
    for (const QString &caption : CommandIssue::queryCaptions(Group::Rssi))
        rssi->layout()->addWidget(queryButton(caption));
    auto *port = group(QStringLiteral("Port"));
    port->layout()->addWidget(
        sequenceButton(QStringLiteral("Get port state"), Sequence::GetPortState));
    for (const QString &caption : CommandIssue::queryCaptions(Group::Port))
        port->layout()->addWidget(queryButton(caption));
    auto *modes = group(QStringLiteral("Set modem mode"), Qt::Horizontal);
    modes->layout()->addWidget(redButton(QStringLiteral("FSK mode @MO01"), Sequence::FskMode));
    modes->layout()->addWidget(redButton(QStringLiteral("LoRa mode @MO03"), Sequence::LoraMode));
    auto *initialize = group(QStringLiteral("Initialize parameters"), Qt::Horizontal);
    initialize->layout()->addWidget(
        redButton(QStringLiteral("Initialize parameters"), Sequence::InitializeParameters));
    initialize->layout()->addWidget(redButton(QStringLiteral("Initialize link parameters"),
                                              Sequence::InitializeLinkParameters));

    auto *right = new QVBoxLayout;
    right->addWidget(rssi);
    right->addWidget(port);
    right->addWidget(buildSetting());
    right->addStretch(1);
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    grid->addWidget(getCurrent, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(modes, 1, 0);
    grid->addWidget(initialize, 1, 1);

    m_help = new QPlainTextEdit(consoleHelpText());
    m_help->setObjectName(QStringLiteral("HelpText"));
    m_help->setReadOnly(true);
    m_help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Four lines of help stay readable when the page is short; the stretch given to it below lets
    // it take the spare height.
    m_help->setMinimumHeight(4 * m_help->fontMetrics().lineSpacing());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addWidget(m_help, 1);
}

// Installs the layout before returning, because the constructor adds its buttons through layout(),
// which is null for a box without one.
QGroupBox *CommandIssuePage::group(const QString &title, Qt::Orientation orientation)
{
    auto *box = new QGroupBox(title);
    // The cast gives both branches of the conditional one pointer type; QHBoxLayout and
    // QVBoxLayout do not convert to each other.
    QBoxLayout *layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                                       : new QVBoxLayout;
    layout->setSpacing(3);
    box->setLayout(layout);
    return box;
}

QPushButton *CommandIssuePage::queryButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    // The caption is copied into the lambda, since the reference is no longer valid by the time of
    // a click.
    connect(button, &QPushButton::clicked, this,
            [this, caption] { m_commands.pressQuery(caption); });
    return button;
}

QPushButton *CommandIssuePage::sequenceButton(const QString &caption, Sequence sequence)
{
    auto *button = new QPushButton(caption);
    connect(button, &QPushButton::clicked, this, [this, sequence] { m_commands.run(sequence); });
    return button;
}

// Buttons that change modes or rewrite the module's memory read in red.
QPushButton *CommandIssuePage::redButton(const QString &caption, Sequence sequence)
{
    QPushButton *button = sequenceButton(caption, sequence);
    QPalette palette = button->palette();
    // Without a colour group, setColor() covers the active, inactive and disabled states, so a
    // disabled button is red as well.
    palette.setColor(QPalette::ButtonText, Qt::red);
    button->setPalette(palette);
    return button;
}

QGroupBox *CommandIssuePage::buildSetting()
{
    auto *group = new QGroupBox(QStringLiteral("Setting"));
    auto *layout = new QGridLayout(group);
    layout->setSpacing(3);
    m_channels =
        numberList(QStringLiteral("ChannelList"), QStringLiteral("Channel: HEX and decimal"),
                   QStringLiteral("Channel"), CommandIssue::kChannelCount);
    m_ids =
        numberList(QStringLiteral("IdList"), QStringLiteral("Group, equipment or destination ID"),
                   QStringLiteral("ID"), CommandIssue::kIdCount);
    // Ties a button to a setting and the list it reads. The index is taken at the click, not when
    // the button is made, and is -1 while no entry is selected.
    const auto settingButton = [this](const QString &caption, Setting setting, QComboBox *list) {
        auto *button = new QPushButton(caption);
        connect(button, &QPushButton::clicked, this,
                [this, setting, list] { m_commands.pressSetting(setting, list->currentIndex()); });
        return button;
    };
    layout->addWidget(m_channels, 0, 0);
    layout->addWidget(settingButton(QStringLiteral("Set channel"), Setting::Channel, m_channels), 0,
                      1);
    // One ID list serves the three buttons beside it, so it spans their rows; which ID gets set
    // depends on the button pressed.
    layout->addWidget(m_ids, 1, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(settingButton(QStringLiteral("Set group ID"), Setting::GroupId, m_ids), 1, 1);
    layout->addWidget(settingButton(QStringLiteral("Set equip. ID"), Setting::EquipmentId, m_ids),
                      2, 1);
    layout->addWidget(settingButton(QStringLiteral("Set dest. ID"), Setting::DestinationId, m_ids),
                      3, 1);
    // Connected after numberList() has filled the lists and cleared their selection, so building
    // the page does not emit settingListChanged.
    for (QComboBox *list : {m_channels, m_ids})
        connect(list, &QComboBox::currentIndexChanged, this, &CommandIssuePage::settingListChanged);
    return group;
}

// Index and channel number are the same here: channel 27 selects entry 27. A number outside the
// list is shown as plain hexadecimal text, so 200 in a list of 117 entries reads C8.
void CommandIssuePage::showChannel(int channel)
{
    // Silences the combo box, and with it settingListChanged, until the function returns. Its line
    // edit is a separate object and still takes the new text.
    const QSignalBlocker blocker(m_channels);
    if (channel >= 0 && channel < m_channels->count()) {
        m_channels->setCurrentIndex(channel);
        return;
    }
    // Drops the old selection, so that a setting button cannot pass the index of a channel no
    // longer shown. It also empties the field, so the text has to be set after it.
    m_channels->setCurrentIndex(-1);
    m_channels->setEditText(QString::number(channel, 16).toUpper().rightJustified(2, u'0'));
}

} // namespace zmt::console
