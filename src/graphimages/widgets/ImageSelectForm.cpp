#include "graphimages/widgets/ImageSelectForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zmt::graphimages {

TImageSelectForm1::TImageSelectForm1(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("  Image type"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *group = new QGroupBox(QStringLiteral(" Image File Type "), this);
    auto *columns = new QHBoxLayout(group);
    m_types = new QButtonGroup(this);
    const QString names[kImageDialogTypes] = {QStringLiteral("EMF"), QStringLiteral("WMF"),
                                              QStringLiteral("BMP"), QStringLiteral("JPG")};
    for (int type = 0; type < kImageDialogTypes; ++type) {
        auto *button = new QRadioButton(names[type], group);
        m_types->addButton(button, type);
        columns->addWidget(button);
    }
    choose(ImageFileType::Emf);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ImageFileType TImageSelectForm1::chosen() const
{
    return ImageFileType(m_types->checkedId());
}

void TImageSelectForm1::choose(ImageFileType type)
{
    typeButton(type)->setChecked(true);
}

QRadioButton *TImageSelectForm1::typeButton(ImageFileType type) const
{
    return static_cast<QRadioButton *>(m_types->button(int(type)));
}

void TImageSelectForm1::showEvent(QShowEvent *event)
{
    if (QWidget *owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace zmt::graphimages
