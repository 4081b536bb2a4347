#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zmt::airmonitor {

// The list at the left of the Air Monitor tab with one line per RSSI answer,
// as the engine writes them.
class RssiResponseList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTextLimit = 300000;

    explicit RssiResponseList(QWidget *parent = nullptr);

    // Lines arrive with their CR LF and show at the next flush, so a burst
    // of answers costs one update of the list.
    void append(const QString &line);
    void flush();
    QString text() const;
    QPushButton *clearButton() const { return m_clear; }

private:
    QPlainTextEdit *m_list;
    QStringList m_pending;
    QPushButton *m_clear;
};

} // namespace zmt::airmonitor
