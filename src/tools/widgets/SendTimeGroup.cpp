/*
 * Shows the mode, spreading factor, data size and times held by SendTimeCalculator and passes the
 * user's choices to it. A click or an edit calls the calculator, whose change signals then
 * schedule a redraw on the pacer. The show functions read the calculator at the moment they run,
 * so the group keeps no values of its own beyond what its widgets display. Send time and total
 * come from the calculator's result, while the allowance is looked up from the mode.
 */
#include "tools/widgets/SendTimeGroup.h"

#include "tools/SendTimeCalculator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zmt::tools {
namespace {

// Click focus lets the user select and copy the value, while Tab passes the field by.
QLineEdit *readOnlyField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

} // namespace

// Redraws waiting on the pacer read the calculator through the stored reference, so it has to
// outlive the group.
SendTimeGroup::SendTimeGroup(SendTimeCalculator &calculator, ui::DisplayPacer &pacer,
                             QWidget *parent)
    : QGroupBox(QStringLiteral("Data send time calculation"), parent), m_calculator(calculator),
      m_paced(pacer, this), m_lora(new QRadioButton(QStringLiteral("LoRa"), this)),
      m_fsk(new QRadioButton(QStringLiteral("FSK"), this)),
      m_spreadingFactorLabel(new QLabel(QStringLiteral("Spread factor"), this)),
      m_spreadingFactor(new QSpinBox(this)), m_dataSize(readOnlyField(this)),
      m_sendTime(readOnlyField(this)), m_allowance(new QLabel(this)), m_total(readOnlyField(this)),
      m_showMode(new QPushButton(QStringLiteral("Show mode"), this)),
      m_saveMode(new QPushButton(QStringLiteral("Save mode"), this)),
      m_generate(new QPushButton(QStringLiteral("Generate Tx data"), this))
{
    auto *modeBox = new QGroupBox(QStringLiteral("Mode"), this);
    // The button group makes the two radio buttons exclusive whatever their parent is. They are
    // created as children of this widget and move to modeBox when modeRow takes them in.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_lora);
    modes->addButton(m_fsk);
    auto *modeRow = new QHBoxLayout(modeBox);
    modeRow->addWidget(m_lora);
    modeRow->addWidget(m_fsk);
    modeRow->addStretch(1);

    // Set before showSpreadingFactor() first runs below, because a spin box cuts any value it is
    // given to its present range.
    m_spreadingFactor->setRange(kMinSpreadingFactor, kMaxSpreadingFactor);
    m_spreadingFactor->setToolTip(QStringLiteral("Set the spreading factor"));
    m_spreadingFactor->setAlignment(Qt::AlignRight);
    m_generate->setToolTip(QStringLiteral("Transmit data will appear in data input line 1."));
    // Keeps a fixed room for the text, so the row does not shift when another mode brings a
    // shorter or longer allowance.
    m_allowance->setMinimumWidth(
        m_allowance->fontMetrics().horizontalAdvance(QStringLiteral("+1200ms")));

    auto *grid = new QGridLayout(this);
    grid->addWidget(modeBox, 0, 0, 1, 3);
    grid->addWidget(m_showMode, 0, 4);
    grid->addWidget(m_saveMode, 0, 5);
    grid->addWidget(m_spreadingFactorLabel, 1, 0);
    grid->addWidget(m_spreadingFactor, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data size"), this), 2, 0);
    grid->addWidget(m_dataSize, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("[byte]"), this), 2, 2);
    grid->addWidget(m_generate, 2, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("※Will be input into line 1"), this), 3, 4, 1, 2,
                    Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Send time"), this), 4, 0);
    grid->addWidget(m_sendTime, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("[ms]"), this), 4, 2);
    // The allowance and the equals sign share one cell, so that the row reads as a sum from the
    // send time to the total.
    auto *allowance = new QHBoxLayout;
    allowance->addWidget(m_allowance);
    allowance->addWidget(new QLabel(QStringLiteral("="), this));
    grid->addLayout(allowance, 4, 3);
    grid->addWidget(m_total, 4, 4);
    grid->addWidget(new QLabel(QStringLiteral("[ms]"), this), 4, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // Filled before the connections are made, so that setting the spin box here does not call
    // setSpreadingFactor().
    showMode();
    showSpreadingFactor();
    showResult();

    // clicked() fires for the user's action but not for setChecked(), so a mode that showMode()
    // displays is not sent back to the calculator as a new choice.
    connect(m_lora, &QRadioButton::clicked, &m_calculator,
            [this] { m_calculator.setMode(AirMode::LoRa); });
    connect(m_fsk, &QRadioButton::clicked, &m_calculator,
            [this] { m_calculator.setMode(AirMode::Fsk); });
    // Unlike clicked(), valueChanged() also fires when showSpreadingFactor() sets the spin box;
    // the calculator then gets back the value it has just supplied.
    connect(m_spreadingFactor, &QSpinBox::valueChanged, &m_calculator,
            &SendTimeCalculator::setSpreadingFactor);
    // This is the calculator's showMode(), not the function of the same name in this class, which
    // only redraws.
    connect(m_showMode, &QPushButton::clicked, &m_calculator, &SendTimeCalculator::showMode);
    connect(m_saveMode, &QPushButton::clicked, &m_calculator, &SendTimeCalculator::saveMode);
    connect(m_generate, &QPushButton::clicked, this, &SendTimeGroup::generateRequested);

    // The module's answers change the mode, the spreading factor and with
    // them the result: shown at the display's pace.
    connect(&m_calculator, &SendTimeCalculator::modeChanged, this,
            [this] { m_paced.schedule(m_lora, [this] { showMode(); }); });
    connect(&m_calculator, &SendTimeCalculator::spreadingFactorChanged, this,
            [this] { m_paced.schedule(m_spreadingFactor, [this] { showSpreadingFactor(); }); });
    // Both signals use the key of the send time field, since showResult() rewrites size, send time
    // and total together.
    const auto scheduleResult = [this] { m_paced.schedule(m_sendTime, [this] { showResult(); }); };
    connect(&m_calculator, &SendTimeCalculator::calculated, this, scheduleResult);
    connect(&m_calculator, &SendTimeCalculator::dataSizeChanged, this, scheduleResult);
}

void SendTimeGroup::showMode()
{
    // Only the button of the current mode is set; the exclusive button group clears the other one.
    const bool lora = m_calculator.mode() == AirMode::LoRa;
    (lora ? m_lora : m_fsk)->setChecked(true);
    // Outside LoRa the spreading factor is hidden but not reset, so the spin box still has its
    // value when LoRa comes back.
    m_spreadingFactorLabel->setVisible(lora);
    m_spreadingFactor->setVisible(lora);
    // The allowance depends on the mode alone, which is why it is refreshed here and not in
    // showResult().
    m_allowance->setText(QLatin1Char('+') + QString::number(allowanceMs(m_calculator.mode())) +
                         QStringLiteral("ms"));
}

// Only a value that differs is set, so a spin the user is typing in keeps
// its caret.
void SendTimeGroup::showSpreadingFactor()
{
    if (m_spreadingFactor->value() != m_calculator.spreadingFactor())
        m_spreadingFactor->setValue(m_calculator.spreadingFactor());
}

// These fields are read-only, so they are rewritten without the comparison that protects typing in
// the spin box.
void SendTimeGroup::showResult()
{
    m_dataSize->setText(QString::number(m_calculator.dataSize()));
    m_sendTime->setText(QString::number(m_calculator.result().sendMs));
    m_total->setText(QString::number(m_calculator.result().totalMs));
}

} // namespace zmt::tools
