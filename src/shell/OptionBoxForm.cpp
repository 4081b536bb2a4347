/*
 * Builds the options dialog and writes its choices straight into the shared colour set and
 * encoding rule, so they count before anything is saved. The image type lives only in the radio
 * buttons. Swatches are filled by group while the dialog is built, then repainted from the colour
 * set after each change and at each showing. Saving writes colours, image type and encoding
 * together.
 */
#include "shell/OptionBoxForm.h"

#include "core/EncodingRule.h"
#include "core/TerminalSettings.h"
#include "ui/ColourSwatch.h"
#include "ui/UserDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

namespace zmt::shell {

namespace {

QColor toQColor(quint32 bgr)
{
    return QColor::fromRgb(QRgb(core::bgrToRgb(bgr)));
}

quint32 toBgr(const QColor &colour)
{
    // rgb() carries alpha in its top byte, which the mask drops before the conversion: 0xFF112233
    // becomes 0x112233.
    return core::rgbToBgr(colour.rgb() & 0xFFFFFFu);
}

} // namespace

// The colours, the encoding rule and the dialogs are held by reference and must outlive the form;
// the settings file object is copied.
TOptionBoxForm::TOptionBoxForm(core::GraphColours &colours, core::EncodingRule &encoding,
                               const core::SettingsFile &settings, ui::UserDialogs &dialogs,
                               std::function<void()> setColor, QWidget *parent)
    : QDialog(parent), m_colours(colours), m_encoding(encoding), m_settings(settings),
      m_dialogs(dialogs), m_setColor(std::move(setColor))
{
    setWindowTitle(QStringLiteral("Option"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto *save = new QPushButton(QStringLiteral(" Save Settings"), this);
    save->setObjectName(QStringLiteral("saveSettings"));
    // Push buttons in a dialog are auto-default unless told otherwise. With this one and the
    // "current" buttons opted out, Enter falls to OK and does not save by accident.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TOptionBoxForm::saveSettings);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(ok);

    auto *lower = new QVBoxLayout;
    // The settings are read for the image type here only; later showings keep the radio button
    // last chosen.
    lower->addWidget(buildImageTypeGroup(core::readClipboardImageType(m_settings)));
    lower->addWidget(buildEncodingGroup());
    lower->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildConsoleGroup(), 0, 0);
    layout->addLayout(lower, 1, 0);
    // Each chart box spans both rows, beside the console box and the lower column, and the buttons
    // run under all three columns.
    layout->addWidget(buildChartGroup(core::ColourGroup::FrequencyDomain,
                                      QStringLiteral("Graph colour <Freq domain>")),
                      0, 1, 2, 1);
    layout->addWidget(buildChartGroup(core::ColourGroup::TimeDomain,
                                      QStringLiteral("Graph colour <Time domain>")),
                      0, 2, 2, 1);
    layout->addLayout(buttons, 2, 0, 1, 3);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A shortcut sees the key before the control that has the focus does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Rejecting only hides the dialog. Colours and encoding already changed stay changed, as they
    // were edited in place.
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    // Must come after the three swatch groups are built, because it uses every entry of
    // m_swatches.
    refreshSwatches();
}

int TOptionBoxForm::clipboardImageType() const
{
    // The button ids are the image types themselves, so the checked id needs no translation.
    return m_imageTypes->checkedId();
}

void TOptionBoxForm::showEvent(QShowEvent *event)
{
    // The colours may have been read or changed since the last showing.
    refreshSwatches();
    // The encoding is looked up by its stored value, as it too may have been set elsewhere while
    // the dialog was hidden.
    m_encodings->setCurrentIndex(m_encodings->findData(int(m_encoding.encoding())));
    if (QWidget *owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

QGroupBox *TOptionBoxForm::buildConsoleGroup()
{
    auto *screen = new QGroupBox(QStringLiteral(" Screen Colour "));
    auto *screenLayout = new QVBoxLayout(screen);
    addSwatches(core::ColourGroup::Console, screenLayout);

    auto *control = new QGroupBox(QStringLiteral(" Control window "), this);
    auto *controlLayout = new QVBoxLayout(control);
    controlLayout->addWidget(screen);
    return control;
}

// The group picks the swatches, the button's object name and the half of the colour set that
// "current" acts on.
QGroupBox *TOptionBoxForm::buildChartGroup(core::ColourGroup group, const QString &title)
{
    auto *box = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(box);
    addSwatches(group, layout);

    auto *current = new QPushButton(QStringLiteral("current"), box);
    current->setObjectName(group == core::ColourGroup::FrequencyDomain
                               ? QStringLiteral("currentFreq")
                               : QStringLiteral("currentTime"));
    current->setAutoDefault(false);
    connect(current, &QPushButton::clicked, this, [this, group] { applyCurrent(group); });
    layout->addWidget(current, 0, Qt::AlignRight);
    return box;
}

QGroupBox *TOptionBoxForm::buildImageTypeGroup(int imageType)
{
    auto *box = new QGroupBox(QStringLiteral("Clipboard image type"), this);
    auto *layout = new QVBoxLayout(box);
    m_imageTypes = new QButtonGroup(box);
    const QString names[core::kClipboardImageTypeCount] = {
        QStringLiteral("EMF"), QStringLiteral("WMF"), QStringLiteral("BMP")};
    for (int type = 0; type < core::kClipboardImageTypeCount; ++type) {
        auto *radio = new QRadioButton(names[type], box);
        m_imageTypes->addButton(radio, type);
        layout->addWidget(radio);
    }
    // The type must be from 0 to kClipboardImageTypeCount - 1, since button() returns null for an
    // id it does not know.
    m_imageTypes->button(imageType)->setChecked(true);
    return box;
}

QGroupBox *TOptionBoxForm::buildEncodingGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Text encoding"), this);
    auto *layout = new QVBoxLayout(box);
    m_encodings = new QComboBox(box);
    m_encodings->setObjectName(QStringLiteral("textEncoding"));
    m_encodings->setToolTip(QStringLiteral("How typed text goes to the module, how its answers "
                                           "are shown and how graph files are written"));
    // Each row carries its encoding as data, so the order of the rows need not match the enum's
    // values.
    for (const core::TextEncoding encoding : core::kTextEncodings)
        m_encodings->addItem(core::textEncodingName(encoding), int(encoding));
    m_encodings->setCurrentIndex(m_encodings->findData(int(m_encoding.encoding())));
    // Only a user's choice arrives here; the setCurrentIndex() calls that bring the box up to date
    // do not write the encoding back.
    connect(m_encodings, &QComboBox::activated, this, [this](int index) {
        m_encoding.setEncoding(core::TextEncoding(m_encodings->itemData(index).toInt()));
    });
    layout->addWidget(m_encodings);
    return box;
}

// Goes through the whole colour table and takes the entries of one group. A swatch is stored under
// its colour's index, not its place in the box, so refreshSwatches() can pair the two arrays
// directly. Every colour must therefore belong to one of the three groups built here, or its entry
// would stay null.
void TOptionBoxForm::addSwatches(core::ColourGroup group, QBoxLayout *layout)
{
    for (int i = 0; i < core::kGraphColourCount; ++i) {
        const auto which = core::GraphColour(i);
        const core::GraphColourSpec &spec = core::graphColourSpec(which);
        if (spec.group != group)
            continue;
        auto *swatch = new ui::ColourSwatch(QString::fromLatin1(spec.caption));
        swatch->setObjectName(QString::fromLatin1(spec.key));
        connect(swatch, &ui::ColourSwatch::clicked, this, [this, which] { pickColour(which); });
        layout->addWidget(swatch);
        m_swatches[std::size_t(i)] = swatch;
    }
}

void TOptionBoxForm::pickColour(core::GraphColour which)
{
    // An empty result means no colour was chosen, and the set is left alone.
    const std::optional<QColor> chosen = m_dialogs.pickColour(
        this, toQColor(m_colours.colour(which)), ui::UserDialogs::ColourDialog::Plain);
    if (chosen) {
        m_colours.setColour(which, toBgr(*chosen));
        refreshSwatches();
    }
    // Runs in either case; without a choice it re-applies the set as it stands.
    m_setColor();
}

void TOptionBoxForm::applyCurrent(core::ColourGroup group)
{
    if (group == core::ColourGroup::FrequencyDomain)
        m_colours.applyCurrentFrequencyDomain();
    else
        m_colours.applyCurrentTimeDomain();
    // The call above may change several colours at once, so all swatches are repainted before the
    // console and charts are.
    refreshSwatches();
    m_setColor();
}

void TOptionBoxForm::refreshSwatches()
{
    for (int i = 0; i < core::kGraphColourCount; ++i)
        m_swatches[std::size_t(i)]->setColour(toQColor(m_colours.colour(core::GraphColour(i))));
}

void TOptionBoxForm::saveSettings()
{
    QString error;
    // A failed save keeps the dialog open with the choices intact, so the user can try again;
    // success closes it as OK does.
    if (!core::saveOptions(m_settings, m_colours, clipboardImageType(), m_encoding.encoding(),
                           &error)) {
        m_dialogs.warn(QStringLiteral("The settings could not be saved.\n%1").arg(error));
        return;
    }
    accept();
}

} // namespace zmt::shell
