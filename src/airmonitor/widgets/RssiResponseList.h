#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zmt::ui {
class DisplayPacer;
}
namespace zmt::airmonitor {

// The list at the left of the Air Monitor tab with one line per RSSI answer,
// as the engine writes them. Lines are shown at the display's pace, and not
// at all while the list is hidden: they wait, under the list's size limit,
// until it is shown.
class RssiResponseList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTextLimit = 300000;

    explicit RssiResponseList(ui::DisplayPacer &pacer, QWidget *parent = nullptr);

    // Lines arrive with their CR LF and show at the pacer's next frame, so a
    // burst of answers costs one update of the list.
    void append(const QString &line);
    // What the list holds, the lines still waiting included.
    QString text() const;
    QPushButton *clearButton() const { return m_clear; }

private:
    void showWaiting();
    void clear();

    ui::DisplayPacer &m_pacer;
    QPlainTextEdit *m_list;
    QPushButton *m_clear;
    // The lines not yet shown, one per paragraph, and whether the limit
    // cleared the list before them.
    QString m_waiting;
    bool m_clearFirst = false;
    bool m_showScheduled = false;
    // What the list's document will count once the waiting lines are shown.
    qsizetype m_characters = 1;
};

} // namespace zmt::airmonitor
