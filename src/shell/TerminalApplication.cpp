#include "shell/TerminalApplication.h"

#include "ui/UserDialogs.h"

#include <QThreadPool>

namespace zmt::shell {

// Qt's painting splits every tall fill (a scroll bar's gradient, say) into
// pieces of 64 rows, hands them to the global thread pool, which has a thread
// per core, and waits for them: for the window's widgets, waking the threads
// costs far more than the fill. With one thread the hand-over is one wake.
// The terminal itself runs nothing in the pool.
TerminalApplication::TerminalApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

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
