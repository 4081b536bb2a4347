#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace zmt::core {
struct AppPaths;
class SettingsFile;
} // namespace zmt::core
namespace zmt::ui {
class UserDialogs;
}
namespace zmt::shell {

// The version box: the product texts and picture named in the settings file,
// the program's file version from its own executable and a link to the
// maker's web site. Created once at start, when it reads the settings file,
// and shown, not modal, by the menu.
class TVerBoxForm : public QDialog
{
    Q_OBJECT

public:
    // The picture is one of the paths' resources; the version information
    // shown is that of paths.exePath.
    TVerBoxForm(const core::SettingsFile &settings, const core::AppPaths &paths,
                ui::UserDialogs &dialogs, QWidget *parent = nullptr);

private:
    // The width the caption needs in a title bar: window managers centre it
    // between the bar's controls, the icon and up to three buttons a side.
    int captionRoom() const;
    QWidget *buildPicture(const QString &path);
    QLabel *buildVersionLabel(const QString &exePath);
    QLabel *buildText(const QString &name, const QString &text);
    void openLink();

    ui::UserDialogs &m_dialogs;
    QString m_url;
};

} // namespace zmt::shell
