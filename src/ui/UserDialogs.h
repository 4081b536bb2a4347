#pragma once

#include "engine/Seams.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QUrl;
class QWidget;

namespace zmt::ui {

// Everything that blocks or asks the user: the warning beep, message boxes,
// the standard file, colour, font and print dialogs, the terminal's own modal
// dialogs and the desktop's URL handler. Features never open these
// themselves, so tests answer them directly without a modal loop.
class UserDialogs : public engine::AlertSink
{
public:
    enum class ColourDialog {
        Plain,
        // The custom-colour part expanded, solid colours only.
        CustomSolid,
    };

    // Shows a modal dialog of the terminal; returns QDialog::Accepted or
    // QDialog::Rejected.
    virtual int runModal(QDialog &dialog) = 0;
    virtual std::optional<QColor> pickColour(QWidget *parent, const QColor &initial,
                                             ColourDialog kind) = 0;
    // `apply` runs for each press of the dialog's "Apply" button.
    virtual std::optional<QFont> pickFont(QWidget *parent, const QFont &initial,
                                          const std::function<void(const QFont &)> &apply) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &start,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                                 const QString &filter) = 0;
    // A file to add to: one that exists is no question, it is not replaced.
    virtual QString appendFileName(QWidget *parent, const QString &title, const QString &start,
                                   const QString &filter)
    {
        return saveFileName(parent, title, start, filter);
    }
    virtual bool setUpPrinter(QWidget *parent, QPrinter &printer) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace zmt::ui
