#pragma once

#include "shell/GraphColours.h"
#include "shell/SettingsFile.h"

#include <QDialog>
#include <array>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;

namespace zmt::shell {

class ColourSwatch;
class UserDialogs;

// The options dialog: edits the terminal's one colour set in place and the
// clipboard image type. Created once at start (it reads the image type then)
// and shown, not modal, by the menu; centred on its parent each time it shows.
class TOptionBoxForm : public QDialog
{
    Q_OBJECT

public:
    // colours is the terminal's own set; setColor re-applies it to the
    // console and both charts.
    TOptionBoxForm(GraphColours &colours, const SettingsFile &settings, UserDialogs &dialogs,
                   std::function<void()> setColor, QWidget *parent = nullptr);

    // 0 EMF, 1 WMF, 2 BMP, as the radio group stands now.
    int clipboardImageType() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *buildConsoleGroup();
    QGroupBox *buildChartGroup(ColourGroup group, const QString &title);
    QGroupBox *buildImageTypeGroup(int imageType);
    void addSwatches(ColourGroup group, QBoxLayout *layout);
    void pickColour(GraphColour which);
    void applyCurrent(ColourGroup group);
    void refreshSwatches();
    void saveSettings();

    GraphColours &m_colours;
    SettingsFile m_settings;
    UserDialogs &m_dialogs;
    std::function<void()> m_setColor;
    std::array<ColourSwatch *, kGraphColourCount> m_swatches{};
    QButtonGroup *m_imageTypes = nullptr;
};

} // namespace zmt::shell
