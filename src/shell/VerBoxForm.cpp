#include "shell/VerBoxForm.h"

#include "core/AppPaths.h"
#include "core/TerminalSettings.h"
#include "shell/GetVersion2.h"
#include "shell/LinkLabel.h"
#include "ui/UserDialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace zmt::shell {

namespace {

constexpr int kEmptyPictureSide = 96;
constexpr int kTitleBarButtonsPerSide = 3;

} // namespace

int TVerBoxForm::captionRoom() const
{
    QFont caption = font();
    caption.setBold(true);
    const int button = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QFontMetrics(caption).horizontalAdvance(windowTitle()) +
           2 * kTitleBarButtonsPerSide * button;
}

TVerBoxForm::TVerBoxForm(const core::SettingsFile &settings, const core::AppPaths &paths,
                         ui::UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral(" Version Box"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    const core::VersionTexts texts = core::readVersionTexts(settings);
    m_url = texts.url;

    auto *title = buildText(QStringLiteral("HelpLabel1"), texts.helpLabel1);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);

    auto *link = new LinkLabel(m_url, this);
    link->setObjectName(QStringLiteral("URL"));
    connect(link, &LinkLabel::clicked, this, &TVerBoxForm::openLink);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(title);
    textColumn->addWidget(buildVersionLabel(paths.exePath));
    textColumn->addWidget(buildText(QStringLiteral("HelpLabel4"), texts.helpLabel4));
    textColumn->addWidget(buildText(QStringLiteral("HelpLabel5"), texts.helpLabel5));
    textColumn->addWidget(buildText(QStringLiteral("HelpLabel6"), texts.helpLabel6));
    textColumn->addWidget(buildText(QStringLiteral("HelpLabel8"), texts.helpLabel8));
    textColumn->addWidget(link);
    textColumn->addStretch();

    auto *content = new QHBoxLayout;
    content->addWidget(buildPicture(paths.resource(texts.helpImage1)), 0, Qt::AlignTop);
    content->addLayout(textColumn, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Short texts must not make the box too narrow for its own caption.
    layout->addStrut(captionRoom());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A shortcut sees the key before the control that has the focus does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
}

// A picture that cannot be loaded leaves the area in its place, so the box
// keeps its shape, with a quiet note; the path tried is in its tool tip.
QWidget *TVerBoxForm::buildPicture(const QString &path)
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("HelpImage1"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap image(path);
    if (!image.isNull()) {
        picture->setPixmap(image);
        return picture;
    }
    picture->setFixedSize(kEmptyPictureSide, kEmptyPictureSide);
    picture->setText(QStringLiteral("No picture"));
    QPalette colours = picture->palette();
    colours.setColor(QPalette::WindowText, Qt::gray);
    picture->setPalette(colours);
    picture->setToolTip(QStringLiteral("Cannot load %1").arg(QDir::toNativeSeparators(path)));
    return picture;
}

// The reason for a missing version goes to the tool tip rather than a
// message box: the box is built at start, before the user asked for it.
QLabel *TVerBoxForm::buildVersionLabel(const QString &exePath)
{
    auto *version = buildText(QStringLiteral("version"), QStringLiteral("Version 0.00"));
    try {
        version->setText(QStringLiteral("Ver. ") + GetVersion2(exePath).FileVersion);
    } catch (const VersionInfoError &error) {
        version->setToolTip(error.message());
    }
    return version;
}

QLabel *TVerBoxForm::buildText(const QString &name, const QString &text)
{
    // Texts from the settings file are shown as they stand, never as markup.
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void TVerBoxForm::openLink()
{
    if (!m_dialogs.openUrl(QUrl::fromUserInput(m_url)))
        m_dialogs.warn(QStringLiteral("Cannot open %1").arg(m_url));
}

} // namespace zmt::shell
