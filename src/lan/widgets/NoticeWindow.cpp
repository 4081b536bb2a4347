#include "lan/widgets/NoticeWindow.h"

#include "lan/widgets/ScreenCentre.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zmt::lan {

NoticeWindow::NoticeWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_lines(new QLabel(this))
{
    setObjectName(QStringLiteral("NoticeWindow"));
    setWindowTitle(QStringLiteral("TCP/IP"));
    QFont font = m_lines->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    m_lines->setFont(font);
    m_lines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_lines);
}

void NoticeWindow::showNotice(const QStringList &lines)
{
    m_lines->setText(lines.join(u'\n'));
    adjustSize();
    centreOnScreen(*this);
    show();
    raise();
}

void NoticeWindow::hideNotice()
{
    hide();
}

QString NoticeWindow::text() const
{
    return m_lines->text();
}

} // namespace zmt::lan
