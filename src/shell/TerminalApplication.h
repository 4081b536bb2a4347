#pragma once

#include <QApplication>

namespace zmt::ui {
class UserDialogs;
}
namespace zmt::shell {

// The application object. An error escaping any handler is caught here and
// told to the user, who can restart the link, instead of ending the program.
class TerminalApplication : public QApplication
{
    Q_OBJECT
public:
    TerminalApplication(int &argc, char **argv);

    void setDialogs(ui::UserDialogs *dialogs) { m_dialogs = dialogs; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    ui::UserDialogs *m_dialogs = nullptr;
};

} // namespace zmt::shell
