/*
 * Collects a data size and a way to fill it, and turns them into a text on request. The decimal
 * spin boxes hold the values that the other functions work from; the hexadecimal ones mirror them
 * through pair(), so an edit in either field reaches both. The sample character is redrawn when
 * the code or the text encoding changes. No result is stored: generate() reads the widgets as they
 * stand at the call, also after the dialog has closed.
 */
#include "tools/widgets/TxDataDialog.h"

#include "core/EncodingRule.h"
#include "tools/TxDataText.h"
#include "tools/widgets/HexSpinBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace zmt::tools {
namespace {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The encoding rule is kept by reference and asked again at each use, so a change of encoding
// takes effect in an existing dialog. The rule has to outlive the dialog.
TxDataDialog::TxDataDialog(const core::EncodingRule &encoding, QWidget *parent)
    : QDialog(parent), m_encoding(encoding), m_size(new QSpinBox(this)),
      m_sizeHex(new HexSpinBox(this)),
      m_oneCharacter(new QRadioButton(QStringLiteral("One character"), this)),
      m_random(new QRadioButton(QStringLiteral("Random characters"), this)),
      m_code(new QSpinBox(this)), m_codeHex(new HexSpinBox(this)), m_character(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Transmission data auto assignment"));
    m_size->setRange(0, kMaxTxDataSize);
    m_size->setValue(kDefaultTxDataSize);
    m_size->setToolTip(QStringLiteral("Number of data bytes, 0 to 255"));
    m_code->setRange(0, kMaxCharacterCode);
    m_code->setValue(kDefaultCharacterCode);
    m_code->setToolTip(QStringLiteral("Code of the character that fills the data, 0 to 255"));
    m_sizeHex->setToolTip(m_size->toolTip());
    m_codeHex->setToolTip(m_code->toolTip());
    m_oneCharacter->setChecked(true);
    m_random->setToolTip(QStringLiteral("Printable ASCII characters drawn at random"));
    // Holds the column's width while the label changes between a quoted character and no text.
    m_character->setMinimumWidth(
        m_character->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    // Pairing comes after the ranges and defaults, because pair() starts by copying the decimal
    // value. Both fields of a pair cover 0 to 255, so neither cuts a value the other accepts.
    pair(m_size, m_sizeHex);
    pair(m_code, m_codeHex);
    // Called by hand once, as the default code was set before the connection below exists.
    showCharacter();

    auto *grid = new QGridLayout;
    grid->addWidget(heading(QStringLiteral("Hex"), this), 0, 1);
    grid->addWidget(heading(QStringLiteral("Dec"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data size [byte]"), this), 1, 0);
    grid->addWidget(m_sizeHex, 1, 1);
    grid->addWidget(m_size, 1, 2);
    grid->addWidget(m_oneCharacter, 2, 0);
    grid->addWidget(m_codeHex, 2, 1);
    grid->addWidget(m_code, 2, 2);
    grid->addWidget(m_character, 2, 3);
    grid->addWidget(m_random, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Tab goes as the eye reads: hexadecimal before decimal, row by row.
    QWidget *const chain[] = {m_sizeHex, m_size,   m_oneCharacter, m_codeHex,
                              m_code,    m_random, buttons};
    // Each call puts one widget behind its predecessor, so the loop starts at 1 and has to follow
    // the chain in order.
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // Wide enough for the title bar to show the whole title.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);

    // The decimal field is enough here: an edit in the hexadecimal one arrives through pair().
    connect(m_code, &QSpinBox::valueChanged, this, &TxDataDialog::showCharacter);
    connect(&m_encoding, &core::EncodingRule::changed, this, &TxDataDialog::showCharacter);
    // One connection covers both choices, since checking either radio button toggles the other.
    // The fields start enabled, in line with "One character" being checked first. Disabling them
    // keeps their values for a later return.
    connect(m_random, &QRadioButton::toggled, this, [this](bool random) {
        m_code->setEnabled(!random);
        m_codeHex->setEnabled(!random);
        m_character->setEnabled(!random);
    });
}

std::optional<QString> TxDataDialog::generate(QString *refusal) const
{
    // For txDataText() a missing code means random characters, so that choice is never refused.
    const std::optional<int> code =
        m_random->isChecked() ? std::nullopt : std::optional<int>(m_code->value());
    // Read once, so that a refusal names the very encoding the text was tried with.
    const core::TextEncoding encoding = m_encoding.encoding();
    std::optional<QString> text =
        txDataText(m_size->value(), code, encoding, *QRandomGenerator::global());
    // The reason is written only on failure and only if the caller passed a string for it. Code
    // 128 under UTF-8, for example, is refused and appears in the message as "80".
    if (!text && refusal)
        *refusal = QStringLiteral("The character code %1 (hex) is no character of %2 by "
                                  "itself, so it cannot fill a line. Send such bytes with "
                                  "\"Binary data\" in a data mode, or choose Latin-1 under "
                                  "Setting / Option.")
                       .arg(m_codeHex->text(), core::textEncodingName(encoding));
    return text;
}

// Shows the character itself where it has a glyph; a control character, or
// a code the encoding reads no character from, is named by its code only.
void TxDataDialog::showCharacter()
{
    const std::optional<QChar> character = characterOfCode(m_code->value(), m_encoding.encoding());
    // Code 80 shows as "P" in quotes and code 10, a control character, as nothing. The quotes also
    // make a blank (code 32) visible.
    m_character->setText(character && character->isPrint()
                             ? QStringLiteral("\"") + *character + QStringLiteral("\"")
                             : QString());
}

void TxDataDialog::pair(QSpinBox *decimal, HexSpinBox *hex)
{
    hex->setValue(decimal->value());
    // Each follows the other only where it differs: setting a spin box
    // rewrites its text, which would break into the digits being typed in
    // the field the change came from.
    const auto follow = [](QSpinBox *from, QSpinBox *to) {
        // The field being set is also the connection's context object, so the connection ends with
        // it and the captured pointer is not used afterwards.
        connect(from, &QSpinBox::valueChanged, to, [to](int value) {
            if (to->value() != value)
                to->setValue(value);
        });
    };
    follow(decimal, hex);
    // The two directions do not chase each other: "0F" typed in hexadecimal sets the decimal field
    // to 15, whose signal finds the other field at 15 already and stops.
    follow(hex, decimal);
}

} // namespace zmt::tools
