#pragma once

#include "ui/UserDialogs.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>

// Answers the user's dialogs from a script and records what was asked.
namespace zmt::testing {

struct ScriptedDialogs final : ui::UserDialogs
{
    int beeps = 0;
    QStringList warnings;
    // Runs instead of a modal dialog's loop; returns the dialog's result.
    std::function<int(QDialog &)> onModal = [](QDialog &) { return int(QDialog::Rejected); };
    QQueue<std::optional<QColor>> colours;
    QList<ColourDialog> colourKinds;
    QQueue<std::optional<QFont>> fonts;
    // Fonts the user "applies" before the dialog closes.
    QList<QFont> appliedFonts;
    QQueue<QString> fileNames;
    QStringList fileDialogs;
    bool printerAccepted = false;
    // Runs instead of the print dialog (to send the printer to a file, say);
    // returns whether the user confirmed.
    std::function<bool(QPrinter &)> onPrinter;
    QList<QUrl> openedUrls;

    void beep() override { ++beeps; }
    void warn(const QString &message) override
    {
        ++beeps;
        warnings.append(message);
    }
    int runModal(QDialog &dialog) override { return onModal(dialog); }
    std::optional<QColor> pickColour(QWidget *, const QColor &, ColourDialog kind) override
    {
        colourKinds.append(kind);
        return colours.isEmpty() ? std::nullopt : colours.dequeue();
    }
    std::optional<QFont> pickFont(QWidget *, const QFont &,
                                  const std::function<void(const QFont &)> &apply) override
    {
        for (const QFont &font : appliedFonts)
            apply(font);
        return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
    }
    QString openFileName(QWidget *, const QString &title, const QString &start,
                         const QString &filter) override
    {
        fileDialogs.append(title + QLatin1Char('|') + start + QLatin1Char('|') + filter);
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filter) override
    {
        return openFileName(parent, title, start, filter);
    }
    bool setUpPrinter(QWidget *, QPrinter &printer) override
    {
        return onPrinter ? onPrinter(printer) : printerAccepted;
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return true;
    }
};

} // namespace zmt::testing
