#pragma once

#include "graphimages/ImageFileDialogs.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace zmt::graphimages {

// The image type dialog of "Save graph as image file": a radio group of the
// four types in four columns and "Ok". Created once at start, it keeps the
// last choice; however it is closed, the choice stands. Stays on top,
// centred on its parent's window each time it shows.
class TImageSelectForm1 final : public QDialog
{
    Q_OBJECT
public:
    explicit TImageSelectForm1(QWidget *parent = nullptr);

    ImageFileType chosen() const;
    void choose(ImageFileType type);
    QRadioButton *typeButton(ImageFileType type) const;
    QPushButton *okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_types;
    QPushButton *m_ok;
};

} // namespace zmt::graphimages
