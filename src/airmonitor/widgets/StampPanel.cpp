/*
 * Builds a row of three text fields with a button to refresh the time and one to log. The texts
 * live in the line edits alone; "Log" just emits logRequested, and the getters give the texts as
 * they stand at that moment. An event filter on the fields adds the mouse shortcuts.
 */
#include "airmonitor/widgets/StampPanel.h"

#include "airmonitor/StampTime.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zmt::airmonitor {

StampPanel::StampPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dateTime = new QLineEdit(this);
    m_get = new QPushButton(QStringLiteral("Get"), this);
    m_fileName = new QLineEdit(this);
    m_fileName->setToolTip(QStringLiteral("Input file name."));
    m_fileName->setClearButtonEnabled(true);
    m_userMemo = new QLineEdit(this);
    m_userMemo->setToolTip(QStringLiteral("Input user memo."));
    m_userMemo->setClearButtonEnabled(true);
    m_log = new QPushButton(QStringLiteral("Log"), this);
    m_log->setToolTip(
        QStringLiteral("Push this button to stamp memo, time and file name on the graph. "));
    // The sample text sets the width, so a time of that length fits with 16 pixels to spare.
    m_dateTime->setMinimumWidth(
        m_dateTime->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00 PM")) + 16);

    layout->addWidget(new QLabel(QStringLiteral("Date/Time"), this));
    layout->addWidget(m_dateTime);
    layout->addWidget(m_get);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("File Name"), this));
    // Spare width is shared one to two between file name and memo: of 300 extra pixels about 100
    // go here and 200 to the memo.
    layout->addWidget(m_fileName, 1);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("User Memo"), this));
    layout->addWidget(m_userMemo, 2);
    layout->addSpacing(8);
    layout->addWidget(m_log);

    // eventFilter() casts what it watches to QLineEdit, so install it on line edits only.
    for (QLineEdit *field : {m_dateTime, m_fileName, m_userMemo})
        field->installEventFilter(this);
    connect(m_get, &QPushButton::clicked, this, &StampPanel::stampNow);
    connect(m_log, &QPushButton::clicked, this, &StampPanel::logRequested);
    stampNow();
}

QString StampPanel::dateTime() const
{
    return m_dateTime->text();
}

QString StampPanel::fileName() const
{
    return m_fileName->text();
}

QString StampPanel::userMemo() const
{
    return m_userMemo->text();
}

void StampPanel::stampNow()
{
    m_dateTime->setText(stampTime(QDateTime::currentDateTime()));
}

bool StampPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Returning true keeps the field from selecting a word as it usually does. In the date
        // field the first press of a double click stamps the time, then this empties it.
        static_cast<QLineEdit *>(watched)->clear();
        return true;
    }
    // The press replaces text typed by hand, too. It is passed on, so the field still takes the
    // focus and sets its cursor.
    if (event->type() == QEvent::MouseButtonPress && watched == m_dateTime)
        stampNow();
    return QWidget::eventFilter(watched, event);
}

} // namespace zmt::airmonitor
