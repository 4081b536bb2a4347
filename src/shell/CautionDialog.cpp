/*
 * Builds the frameless start-up panel and leads its ways of closing into one path. The button's
 * click and reject() both end in confirm(), which emits confirmed() before accept() hides the
 * panel, so a directly connected receiver runs while it is still open. Each show centres the panel
 * again and then emits showing().
 */
#include "shell/CautionDialog.h"

#include "ui/UserDialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zmt::shell {

TCaution1Form::TCaution1Form(const QString &destination, ui::UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("TCaution1Form"));
    // Without a title bar the panel draws its own frame.
    setStyleSheet(QStringLiteral(
        "QDialog#TCaution1Form { border: 2px solid #806000; background: #fffbe6; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    auto *title = new QLabel(QStringLiteral("Attention!!"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    for (const char *text : {"When starting, always connect the cable and turn on the equipment.",
                             "In addition, select the model first, then open the COM port.",
                             "When finishing, always close the COM port before turning off the "
                             "equipment.",
                             "※The bit rate for the ZMT-434V is fixed at 19200bps."})
        layout->addWidget(new QLabel(QString::fromUtf8(text), this));
    m_destination = new QLabel(QStringLiteral(" Place of destination : ") + destination, this);
    layout->addSpacing(6);
    layout->addWidget(m_destination);
    m_ok = new QPushButton(QStringLiteral("O K"), this);
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(120);
    layout->addSpacing(8);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &TCaution1Form::confirm);
    // Sounds when the panel is constructed, not at each show.
    dialogs.beep();
}

void TCaution1Form::reject()
{
    // QDialog::reject() is not called, so the dialog's result is Accepted even after Escape.
    confirm();
}

void TCaution1Form::confirm()
{
    emit confirmed();
    accept();
}

QString TCaution1Form::destinationLine() const
{
    return m_destination->text();
}

void TCaution1Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // rect() starts at (0, 0), so its centre is the offset from the panel's corner to its middle.
    // With a screen centre of (960, 520) and a panel of 401 x 201 the corner goes to (760, 420).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    emit showing();
}

} // namespace zmt::shell
