#include "airmonitor/widgets/RssiResponseList.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zmt::airmonitor {

RssiResponseList::RssiResponseList(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QPlainTextEdit(this);
    m_list->setReadOnly(true);
    m_list->setToolTip(QStringLiteral("Display the RSSI responses."));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setMaximumWidth(
        m_list->fontMetrics().horizontalAdvance(QStringLiteral("CH116  -105dBm")) + 40);
    m_clear = new QPushButton(QStringLiteral("Clear"), this);
    m_clear->setToolTip(QStringLiteral("Clear screen"));
    layout->addWidget(m_list, 1);
    layout->addWidget(m_clear);
    connect(m_clear, &QPushButton::clicked, m_list, &QPlainTextEdit::clear);
}

void RssiResponseList::append(const QString &line)
{
    QString shown = line;
    shown.remove(QLatin1Char('\r'));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_pending.append(shown);
}

void RssiResponseList::flush()
{
    if (m_pending.isEmpty())
        return;
    const QString lines = m_pending.join(QLatin1Char('\n'));
    m_pending.clear();
    if (m_list->document()->characterCount() + lines.size() > kTextLimit)
        m_list->clear();
    m_list->appendPlainText(lines);
    m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->maximum());
}

QString RssiResponseList::text() const
{
    return m_list->toPlainText();
}

} // namespace zmt::airmonitor
