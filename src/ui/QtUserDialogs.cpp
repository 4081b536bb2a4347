/*
 * Answers requests for user input with Qt's modal dialogs and passes beeps and links to the
 * desktop. Dialogs that need options are built on the stack and run with exec(); the file dialogs
 * use Qt's static calls. A cancelled dialog comes back as std::nullopt, an empty string or false.
 */
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

namespace zmt::ui {

void QtUserDialogs::beep()
{
    QApplication::beep();
}

void QtUserDialogs::warn(const QString &message)
{
    beep();
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                         message);
}

int QtUserDialogs::runModal(QDialog &dialog)
{
    return dialog.exec();
}

std::optional<QColor> QtUserDialogs::pickColour(QWidget *parent, const QColor &initial,
                                                ColourDialog kind)
{
    QColorDialog dialog(initial, parent);
    // CustomSolid forces Qt's own dialog; Plain leaves Qt free to use the platform's.
    dialog.setOption(QColorDialog::DontUseNativeDialog, kind == ColourDialog::CustomSolid);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

// The standard font dialog has no "Apply" button; its button box gets one.
std::optional<QFont> QtUserDialogs::pickFont(QWidget *parent, const QFont &initial,
                                             const std::function<void(const QFont &)> &apply)
{
    QFontDialog dialog(initial, parent);
    // A platform font dialog would not show a button added to Qt's widgets.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *applyButton = buttons->addButton(QDialogButtonBox::Apply);
        // Capturing by reference works because exec() returns before `dialog` and `apply` go out
        // of scope. `apply` must hold a callable: an empty std::function throws when called.
        QObject::connect(applyButton, &QPushButton::clicked, &dialog,
                         [&dialog, &apply] { apply(dialog.currentFont()); });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // What "Apply" already handed out is not taken back by a later cancel; the caller must restore
    // the initial font itself.
    return dialog.selectedFont();
}

QString QtUserDialogs::openFileName(QWidget *parent, const QString &title, const QString &start,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString QtUserDialogs::saveFileName(QWidget *parent, const QString &title, const QString &start,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, start, filter);
}

QString QtUserDialogs::appendFileName(QWidget *parent, const QString &title, const QString &start,
                                      const QString &filter)
{
    // The chosen file will be added to, so the question whether to replace it is switched off.
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtUserDialogs::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // The dialog writes the user's choices into `printer`, which the caller then prints with.
    return dialog.exec() == QDialog::Accepted;
}

bool QtUserDialogs::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace zmt::ui
