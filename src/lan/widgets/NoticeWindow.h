#pragma once

#include "lan/NoticeBoard.h"

#include <QWidget>

class QLabel;

namespace zmt::lan {

// The small stay-on-top window of the LAN link's notices, centred on the
// screen. It stays up until the link hides it or the user closes it.
class NoticeWindow : public QWidget, public NoticeBoard
{
    Q_OBJECT

public:
    explicit NoticeWindow(QWidget *parent = nullptr);

    void showNotice(const QStringList &lines) override;
    void hideNotice() override;

    QString text() const;

private:
    QLabel *m_lines;
};

} // namespace zmt::lan
