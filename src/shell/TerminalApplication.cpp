#include "shell/TerminalApplication.h"

#include "ui/UserDialogs.h"

namespace zmt::shell {

TerminalApplication::TerminalApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TerminalApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (m_dialogs)
            m_dialogs->warn(QStringLiteral(
                "     Application error occured !!  Please push the restart button."));
        return false;
    }
}

} // namespace zmt::shell
