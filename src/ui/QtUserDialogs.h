/*
 * Puts Qt's dialogs behind the UserDialogs interface and keeps no state between calls. The dialog
 * calls block until the user closes the dialog, while the event loop goes on running.
 */
#pragma once

#include "ui/UserDialogs.h"

namespace zmt::ui {

// The real dialogs of the desktop.
class QtUserDialogs final : public UserDialogs
{
public:
    void beep() override;
    void warn(const QString &message) override;
    int runModal(QDialog &dialog) override;
    std::optional<QColor> pickColour(QWidget *parent, const QColor &initial,
                                     ColourDialog kind) override;
    // Returns std::nullopt on cancel, even after `apply` has run.
    std::optional<QFont> pickFont(QWidget *parent, const QFont &initial,
                                  const std::function<void(const QFont &)> &apply) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filter) override;
    // Replaces the inherited fallback to saveFileName(), which here would ask about overwriting an
    // existing file.
    QString appendFileName(QWidget *parent, const QString &title, const QString &start,
                           const QString &filter) override;
    bool setUpPrinter(QWidget *parent, QPrinter &printer) override;
    bool openUrl(const QUrl &url) override;
};

} // namespace zmt::ui
