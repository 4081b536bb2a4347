#include "airmonitor/widgets/RssiResponseList.h"

#include "ui/DisplayPacer.h"
#include "ui/LogView.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zmt::airmonitor {

RssiResponseList::RssiResponseList(ui::DisplayPacer &pacer, QWidget *parent)
    : QWidget(parent), m_pacer(pacer)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QPlainTextEdit(this);
    ui::setUpLogView(*m_list);
    m_list->setReadOnly(true);
    m_list->setUndoRedoEnabled(false);
    m_list->setToolTip(QStringLiteral("Display the RSSI responses."));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setMaximumWidth(
        m_list->fontMetrics().horizontalAdvance(QStringLiteral("CH116  -105dBm")) + 40);
    m_clear = new QPushButton(QStringLiteral("Clear"), this);
    m_clear->setToolTip(QStringLiteral("Clear screen"));
    layout->addWidget(m_list, 1);
    layout->addWidget(m_clear);
    connect(m_clear, &QPushButton::clicked, this, &RssiResponseList::clear);
}

// Lines arrive with their CR LF; the list shows one per paragraph. A line
// that would take the list past its limit clears it first; the count of the
// document's characters (its paragraph separators and the last one
// included) is kept here, so the waiting lines obey the limit as the list
// itself would.
void RssiResponseList::append(const QString &line)
{
    QString shown = line;
    shown.remove(QLatin1Char('\r'));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    if (m_characters + shown.size() > kTextLimit) {
        m_waiting.clear();
        m_clearFirst = true;
        m_characters = 1;
    }
    const bool empty = m_characters == 1;
    m_characters += shown.size() + (empty ? 0 : 1);
    if (!m_waiting.isEmpty())
        m_waiting += QLatin1Char('\n');
    m_waiting += shown;
    if (!m_showScheduled) {
        m_showScheduled = true;
        m_pacer.scheduleFor(m_list, [this] { showWaiting(); });
    }
}

void RssiResponseList::showWaiting()
{
    m_showScheduled = false;
    if (m_clearFirst)
        m_list->clear();
    m_clearFirst = false;
    if (!m_waiting.isEmpty())
        m_list->appendPlainText(std::exchange(m_waiting, QString()));
    m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->maximum());
}

void RssiResponseList::clear()
{
    m_waiting.clear();
    m_clearFirst = false;
    m_characters = 1;
    m_list->clear();
}

QString RssiResponseList::text() const
{
    if (m_clearFirst)
        return m_waiting;
    const QString shown = m_list->toPlainText();
    if (m_waiting.isEmpty() || shown.isEmpty())
        return shown + m_waiting;
    return shown + QLatin1Char('\n') + m_waiting;
}

} // namespace zmt::airmonitor
