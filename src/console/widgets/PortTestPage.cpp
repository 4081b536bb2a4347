/*
 * Builds the page as a column of six group boxes and joins them to PortTest and CommandIssue.
 * Clicks go out to those two objects. What comes back arrives as PortTest's change signals, and
 * the show functions then read the current values from PortTest and write them into lamps and
 * fields, so the widgets hold no data of their own beyond the level picked in the list. The build
 * functions create the widgets that the show functions write to, so all of them must have run
 * before the first show call.
 */
#include "console/widgets/PortTestPage.h"

#include "console/CommandIssue.h"
#include "console/PortTest.h"
#include "console/widgets/LampRow.h"
#include "engine/HexText.h"
#include "ui/DisplayPacer.h"
#include "ui/LedIndicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zmt::console {
namespace {

// The lamp rows and the legends take their colours from these same constants, so a legend cannot
// drift from the lamps it explains.
const QColor kOutput(0x90, 0xEE, 0x90);
const QColor kInput(Qt::yellow);
const QColor kLow(Qt::blue);
const QColor kHigh(Qt::magenta);

// A centred field that only shows a value and never takes the focus. It has no parent until the
// caller puts it into a layout.
QLineEdit *valueField(const QString &name, int digits, const QString &hint = {})
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignCenter);
    field->setToolTip(hint);
    // Room for two digits more than asked for, plus 8 pixels: a field of 2 digits is as wide as
    // "0000" and 8 pixels.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')) + 8);
    return field;
}

// A legend: a lamp always lit in the colour it explains.
ui::LedIndicator *legend(const QString &caption, const QColor &colour)
{
    auto *lamp = new ui::LedIndicator(caption);
    lamp->setColours(colour, colour);
    lamp->setOn(true);
    return lamp;
}

// A missing value gives an empty text, which keeps "nothing known" apart from a real 00.
QString byteText(std::optional<quint8> value)
{
    return value ? QString::fromLatin1(engine::hex2(*value)) : QString();
}

} // namespace

PortTestPage::PortTestPage(PortTest &test, CommandIssue &commands, ui::DisplayPacer &pacer,
                           QWidget *parent)
    : QWidget(parent), m_test(test), m_commands(commands), m_pacer(pacer)
{
    // One panel a row: eight captioned lamps and their fields need the
    // panel's width.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The order here is the order on the page. All the builds must come before the show calls
    // below: showDirection() also writes m_mirrorLamps, which buildLocalLevel() makes, not
    // buildDirection().
    layout->addWidget(buildDirection());
    layout->addWidget(buildSendLevel());
    layout->addWidget(buildLocalLevel());
    layout->addWidget(buildTargetLevel());
    layout->addWidget(buildCommands());
    layout->addWidget(buildOwnId());
    layout->addStretch(1);

    // The signal only asks for a refresh. The inner function reads PortTest when it runs, so it
    // shows the value of that moment and not the one that raised the signal. Each of the four
    // readings passes a different widget of its own as the first argument.
    connect(&test, &PortTest::directionChanged, this,
            [this] { m_pacer.schedule(m_directionLamps, [this] { showDirection(); }); });
    connect(&test, &PortTest::localLevelChanged, this,
            [this] { m_pacer.schedule(m_localLamps, [this] { showLocalLevel(); }); });
    connect(&test, &PortTest::targetChanged, this,
            [this] { m_pacer.schedule(m_targetLamps, [this] { showTarget(); }); });
    connect(&test, &PortTest::ownIdChanged, this,
            [this] { m_pacer.schedule(m_ownIdHex, [this] { showOwnId(); }); });
    // The first fill goes straight to the widgets, without the pacer and without waiting for a
    // signal, so the page starts with what PortTest holds already.
    showDirection();
    showLocalLevel();
    showTarget();
    showOwnId();
}

// Short captions keep short buttons: the panels need the width for lamps.
QPushButton *PortTestPage::button(const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption);
    b->setToolTip(hint);
    // At least the caption's width and 20 pixels, so that a narrow layout cannot cut the text.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
    return b;
}

// The caption is also the key handed to pressQuery(), so changing a caption changes what the click
// asks for, not just the button's text.
QPushButton *PortTestPage::queryButton(const QString &caption, const QString &hint)
{
    QPushButton *b = button(caption, hint);
    connect(b, &QPushButton::clicked, this, [this, caption] { m_commands.pressQuery(caption); });
    return b;
}

QGroupBox *PortTestPage::buildDirection()
{
    auto *box = new QGroupBox(QStringLiteral("Port direction "));
    box->setToolTip(QStringLiteral("Set local station port direction"));
    auto *layout = new QGridLayout(box);
    layout->setSpacing(3);
    m_directionLamps = new LampRow(QStringLiteral("DIO"), kOutput, kInput, false);
    layout->addWidget(m_directionLamps, 0, 0, 1, LampRow::kPorts);
    // Under the ports each toggle switches: DIO1; DIO2; DIO3+DIO4; DIO5 to DIO8.
    static constexpr int kFirst[] = {0, 1, 2, 4};
    static constexpr int kSpan[] = {1, 1, 2, 4};
    // kFirst, kSpan and m_ioToggles have four entries each, so kGroupCount must not exceed four.
    // Group 2, for example, starts in column 2 and spans 2 columns, under DIO3 and DIO4.
    for (int group = 0; group < PortTest::kGroupCount; ++group) {
        QPushButton *toggle =
            button(QStringLiteral("I/O"), QStringLiteral("Click to change port direction"));
        // A click flips the button's check by itself. showDirection() sets it again from
        // groupIsOutput(), so after each refresh it agrees with PortTest.
        toggle->setCheckable(true);
        toggle->setObjectName(QStringLiteral("IoToggle%1").arg(group));
        // Connected to clicked and not to toggled: the setChecked() calls in showDirection() emit
        // toggled, which would send a mere refresh back as a new toggle.
        connect(toggle, &QPushButton::clicked, this, [this, group] { m_test.toggleGroup(group); });
        m_ioToggles[size_t(group)] = toggle;
        layout->addWidget(toggle, 1, kFirst[group], 1, kSpan[group]);
    }
    // Equal stretch gives the port columns the same share of the width, which keeps each toggle
    // under its lamps.
    for (int port = 0; port < LampRow::kPorts; ++port)
        layout->setColumnStretch(port, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(legend(QStringLiteral("In"), kInput));
    row->addWidget(legend(QStringLiteral("Out"), kOutput));
    row->addStretch(1);
    m_value = valueField(QStringLiteral("DirectionValue"), 2);
    row->addWidget(new QLabel(QStringLiteral("Value")));
    row->addWidget(m_value);
    m_store = new QCheckBox(QStringLiteral("Store"));
    m_store->setToolTip(QStringLiteral("Save port direction to memory"));
    // The box and PortTest follow each other. This does not run in circles, because setChecked()
    // emits toggled only when the state really changes.
    connect(m_store, &QCheckBox::toggled, &m_test, &PortTest::setStore);
    connect(&m_test, &PortTest::storeChanged, m_store, &QCheckBox::setChecked);
    row->addWidget(m_store);
    QPushButton *setPort =
        button(QStringLiteral("Set port"), QStringLiteral("Set port direction. @PS"));
    connect(setPort, &QPushButton::clicked, &m_test, &PortTest::setPort);
    row->addWidget(setPort);
    layout->addLayout(row, 2, 0, 1, LampRow::kPorts);
    return box;
}

QGroupBox *PortTestPage::buildSendLevel()
{
    auto *group = new QGroupBox(QStringLiteral("Send level data"));
    group->setToolTip(QStringLiteral("Send port level data"));
    auto *layout = new QGridLayout(group);
    m_sendSwitches = new LampRow(QStringLiteral("IN"), kLow, kHigh, true);
    for (int port = 0; port < LampRow::kPorts; ++port)
        m_sendSwitches->lamp(port)->setToolTip(QStringLiteral("Click to change level"));
    // The click goes to PortTest, and the row is set from sendLevel() when sendLevelChanged comes
    // back.
    connect(m_sendSwitches, &LampRow::lampClicked, &m_test, &PortTest::toggleSendLevel);
    layout->addWidget(m_sendSwitches, 0, 0, 2, 1);
    m_sendData = valueField(QStringLiteral("SendData"), 2);
    QPushButton *send = button(QStringLiteral("Send"), QStringLiteral("Send port level data"));
    connect(send, &QPushButton::clicked, &m_test, &PortTest::sendLevelData);
    layout->addWidget(legend(QStringLiteral("High"), kHigh), 0, 1);
    layout->addWidget(legend(QStringLiteral("Low"), kLow), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Data")), 0, 2);
    layout->addWidget(m_sendData, 0, 3);
    layout->addWidget(send, 1, 2, 1, 2);
    layout->setColumnStretch(0, 1);
    // Lamps and field are always set together from the same byte. Unlike the readings connected in
    // the constructor, this one is shown at once, without the pacer.
    const auto showSendLevel = [this] {
        m_sendSwitches->showByte(m_test.sendLevel());
        m_sendData->setText(QString::fromLatin1(engine::hex2(m_test.sendLevel())));
    };
    connect(&m_test, &PortTest::sendLevelChanged, this, showSendLevel);
    showSendLevel();
    return group;
}

QGroupBox *PortTestPage::buildLocalLevel()
{
    auto *group = new QGroupBox(QStringLiteral("Local station port level data"));
    group->setToolTip(QStringLiteral("Set local station port level"));
    auto *layout = new QGridLayout(group);
    m_localLamps = new LampRow(QStringLiteral("OUT"), kLow, kHigh, false);
    // Repeats the port directions under the levels, in the direction colours. showDirection()
    // fills it, not showLocalLevel().
    m_mirrorLamps = new LampRow(QString(), kOutput, kInput, false);
    auto *lamps = new QVBoxLayout;
    lamps->setSpacing(2);
    lamps->addWidget(m_localLamps);
    lamps->addWidget(m_mirrorLamps);
    auto *legends = new QHBoxLayout;
    for (auto [caption, colour] :
         {std::pair{QStringLiteral("High"), kHigh}, std::pair{QStringLiteral("Low"), kLow},
          std::pair{QStringLiteral("In"), kInput}, std::pair{QStringLiteral("Out"), kOutput}})
        legends->addWidget(legend(caption, colour));
    legends->addStretch(1);
    lamps->addLayout(legends);
    layout->addLayout(lamps, 0, 0, 3, 1);

    m_level = valueField(QStringLiteral("LocalLevel"), 2);
    m_levelList = new QComboBox;
    m_levelList->setObjectName(QStringLiteral("PortLevelList"));
    m_levelList->setToolTip(QStringLiteral("Port level"));
    // Item n is the level n, from "00" at index 0 to "FF" at index 255. The Set button relies on
    // this and must keep doing so if the list is ever sorted or shortened.
    for (int level = 0; level < 256; ++level)
        m_levelList->addItem(QString::fromLatin1(engine::hex2(level)));
    // Must follow the loop: a combo box selects its first item when it is added to the empty list,
    // and 00 would then look like a level the user had picked.
    m_levelList->setCurrentIndex(-1);
    m_levelList->setMaxVisibleItems(16);
    QPushButton *get =
        button(QStringLiteral("Get"), QStringLiteral("Get local station port level"));
    // Two buttons of this page have the caption "Get"; the object names tell them apart.
    get->setObjectName(QStringLiteral("GetLocalLevel"));
    connect(get, &QPushButton::clicked, &m_test, &PortTest::getLocalLevel);
    QPushButton *set =
        button(QStringLiteral("Set"), QStringLiteral("Set local station port level"));
    set->setObjectName(QStringLiteral("SetLocalLevel"));
    connect(set, &QPushButton::clicked, this, [this] {
        // The index is the level itself: picking "1F" passes 31. While nothing is picked, -1 is
        // passed on as it is.
        m_commands.pressSetting(CommandIssue::Setting::PortLevel, m_levelList->currentIndex());
    });
    layout->addWidget(new QLabel(QStringLiteral("Level")), 0, 1);
    layout->addWidget(m_level, 0, 2);
    layout->addWidget(get, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Port level")), 1, 1);
    layout->addWidget(m_levelList, 1, 2);
    layout->addWidget(set, 1, 3);
    layout->setColumnStretch(0, 1);
    return group;
}

QGroupBox *PortTestPage::buildTargetLevel()
{
    auto *group = new QGroupBox(QStringLiteral("Target station port level data"));
    group->setToolTip(QStringLiteral("Display the target station port level data"));
    auto *layout = new QGridLayout(group);
    m_targetLamps = new LampRow(QStringLiteral("OUT"), kLow, kHigh, false);
    // The row spans both grid rows, beside the data above and the station ID below.
    layout->addWidget(m_targetLamps, 0, 0, 2, 1);
    m_targetData = valueField(QStringLiteral("TargetData"), 2);
    m_targetStation = valueField(QStringLiteral("TargetStation"), 2);
    QPushButton *get =
        button(QStringLiteral("Get"), QStringLiteral("Get target station port level"));
    get->setObjectName(QStringLiteral("GetTargetLevel"));
    connect(get, &QPushButton::clicked, &m_test, &PortTest::getTargetLevel);
    layout->addWidget(new QLabel(QStringLiteral("Data")), 0, 1);
    layout->addWidget(m_targetData, 0, 2);
    layout->addWidget(get, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Target station ID")), 1, 1);
    layout->addWidget(m_targetStation, 1, 2);
    layout->setColumnStretch(0, 1);
    return group;
}

QGroupBox *PortTestPage::buildCommands()
{
    auto *group = new QGroupBox(QStringLiteral("Port commands"));
    auto *layout = new QGridLayout(group);
    layout->setSpacing(3);
    constexpr int kColumns = 8;
    int index = 0;
    // The index is captured by reference and runs on through both loops, so the mode buttons
    // follow directly after the queries. With 8 columns, index 9 lands in row 1, column 1.
    const auto place = [layout, &index](QPushButton *b) {
        layout->addWidget(b, index / kColumns, index % kColumns);
        ++index;
    };
    // Looked up by caption; a query that is not listed here gets an empty tooltip.
    static const QHash<QString, QString> kHints{
        {QStringLiteral("@PS"), QStringLiteral("Show the port direction of local station")},
        {QStringLiteral("@PO"), QStringLiteral("Show the port level of local station.")},
        {QStringLiteral("@PM"), QStringLiteral("Set to switching communication mode")},
        {QStringLiteral("@PF"), QStringLiteral("Show the output port retention time")},
    };
    for (const QString &caption :
         CommandIssue::queryCaptions(CommandIssue::QueryGroup::PortCommands))
        place(queryButton(caption, kHints.value(caption)));
    using Mode = PortTest::ContinuousMode;
    // These captions are only labels: the click passes the mode to PortTest and not the text to
    // pressQuery().
    const std::tuple<const char *, const char *, Mode> modes[] = {
        {"@PM10", "Set to one way continuous FSK mode", Mode::OneWay},
        {"@PM20", "Set to two way continuous FSK mode", Mode::TwoWay},
        {"Stop @PM00", "Cancel continuous FSK mode", Mode::Stop},
    };
    for (const auto &[caption, hint, mode] : modes) {
        QPushButton *b = button(QString::fromLatin1(caption), QString::fromLatin1(hint));
        // The mode is captured by value, since the table it comes from is gone when this function
        // returns.
        connect(b, &QPushButton::clicked, this, [this, mode] { m_test.setContinuousMode(mode); });
        place(b);
    }
    return group;
}

QGroupBox *PortTestPage::buildOwnId()
{
    auto *group = new QGroupBox(QStringLiteral("Own ID"));
    auto *layout = new QGridLayout(group);
    layout->setSpacing(3);
    // Six hex digits reach FFFFFF, which is 16777215 in decimal, hence the eight digits of the
    // second field.
    m_ownIdHex = valueField(QStringLiteral("OwnIdHex"), 6);
    m_ownIdDecimal = valueField(QStringLiteral("OwnIdDecimal"), 8);
    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Own ID (HEX)")));
    fields->addWidget(m_ownIdHex);
    fields->addWidget(new QLabel(QStringLiteral("(Dec)")));
    fields->addWidget(m_ownIdDecimal);
    fields->addStretch(1);
    layout->addLayout(fields, 0, 0, 1, 2);
    // Three in the first column, the long caption among them, two in the
    // second.
    const QStringList captions = CommandIssue::queryCaptions(CommandIssue::QueryGroup::OwnId);
    // Row 0 holds the fields, so the buttons start in row 1 and fill downwards: i = 4 goes to row
    // 2, column 1.
    for (int i = 0; i < captions.size(); ++i)
        layout->addWidget(queryButton(captions.at(i)), 1 + i % 3, i / 3);
    return group;
}

// One direction byte feeds two panels and the toggles, so they are all refreshed here together.
void PortTestPage::showDirection()
{
    const quint8 direction = m_test.direction();
    m_directionLamps->showByte(direction);
    m_mirrorLamps->showByte(direction);
    m_value->setText(QString::fromLatin1(engine::hex2(direction)));
    for (int group = 0; group < PortTest::kGroupCount; ++group)
        m_ioToggles[size_t(group)]->setChecked(m_test.groupIsOutput(group));
}

void PortTestPage::showLocalLevel()
{
    // An unknown level sets the lamps as 0xFF would. Only the empty field tells it from a real FF.
    m_localLamps->showByte(m_test.localLevel().value_or(0xFF));
    m_level->setText(byteText(m_test.localLevel()));
}

void PortTestPage::showTarget()
{
    // As with the local level, unknown data sets the lamps as 0xFF; the data and the station are
    // each left empty on their own.
    m_targetLamps->showByte(m_test.targetData().value_or(0xFF));
    m_targetData->setText(byteText(m_test.targetData()));
    m_targetStation->setText(byteText(m_test.targetStation()));
}

void PortTestPage::showOwnId()
{
    const std::optional<quint32> id = m_test.ownId();
    // The hex text is filled up with zeros to six digits, the decimal one is not: 0x1A2B shows as
    // "001A2B" and 6699.
    m_ownIdHex->setText(id ? QString::number(*id, 16).toUpper().rightJustified(6, u'0')
                           : QString());
    m_ownIdDecimal->setText(id ? QString::number(*id) : QString());
}

} // namespace zmt::console
