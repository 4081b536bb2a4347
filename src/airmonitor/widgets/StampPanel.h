#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zmt::airmonitor {

// The fields stamped on a chart by "Log": the date and time (taken at
// start-up, by "Get" or by a click into the field), the file name and the
// user memo. A double click empties a field.
class StampPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit StampPanel(QWidget *parent = nullptr);

    QString dateTime() const;
    QString fileName() const;
    QString userMemo() const;
    QLineEdit *dateTimeField() const { return m_dateTime; }
    QLineEdit *fileNameField() const { return m_fileName; }
    QLineEdit *userMemoField() const { return m_userMemo; }
    QPushButton *getButton() const { return m_get; }
    QPushButton *logButton() const { return m_log; }

    // The present date and time in the system's short date and long time.
    void stampNow();

signals:
    void logRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_dateTime;
    QPushButton *m_get;
    QLineEdit *m_fileName;
    QLineEdit *m_userMemo;
    QPushButton *m_log;
};

} // namespace zmt::airmonitor
