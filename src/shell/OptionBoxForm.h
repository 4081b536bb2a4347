#pragma once

#include "core/GraphColours.h"
#include "core/SettingsFile.h"

#include <QDialog>
#include <array>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGroupBox;

namespace zmt::core {
class EncodingRule;
}
namespace zmt::ui {
class ColourSwatch;
class UserDialogs;
} // namespace zmt::ui
namespace zmt::shell {

// The options dialog: edits the terminal's one colour set and its text
// encoding in place, and the clipboard image type. Created once at start (it
// reads the image type then) and shown, not modal, by the menu; centred on
// its parent each time it shows.
class TOptionBoxForm : public QDialog
{
    Q_OBJECT

public:
    // colours is the terminal's own set; setColor re-applies it to the
    // console and both charts. A choice of encoding applies at once.
    TOptionBoxForm(core::GraphColours &colours, core::EncodingRule &encoding,
                   const core::SettingsFile &settings, ui::UserDialogs &dialogs,
                   std::function<void()> setColor, QWidget *parent = nullptr);

    // 0 EMF, 1 WMF, 2 BMP, as the radio group stands now.
    int clipboardImageType() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *buildConsoleGroup();
    QGroupBox *buildChartGroup(core::ColourGroup group, const QString &title);
    QGroupBox *buildImageTypeGroup(int imageType);
    QGroupBox *buildEncodingGroup();
    void addSwatches(core::ColourGroup group, QBoxLayout *layout);
    void pickColour(core::GraphColour which);
    void applyCurrent(core::ColourGroup group);
    void refreshSwatches();
    void saveSettings();

    core::GraphColours &m_colours;
    core::EncodingRule &m_encoding;
    core::SettingsFile m_settings;
    ui::UserDialogs &m_dialogs;
    std::function<void()> m_setColor;
    std::array<ui::ColourSwatch *, core::kGraphColourCount> m_swatches{};
    QButtonGroup *m_imageTypes = nullptr;
    QComboBox *m_encodings = nullptr;
};

} // namespace zmt::shell
