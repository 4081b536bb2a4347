// Run by tst_settingsfile as a terminal of its own that saves settings:
//   settings_writer FILE KEY COUNT        writes [Race] KEY = 0 .. COUNT-1, one
//                                         access each, as fast as it can
//   settings_writer FILE KEY VALUE BYTES  writes [Race] KEY = VALUE once, with
//                                         no file allowed to grow beyond BYTES
// Exit status 0 when every access reported success; otherwise 1, with the
// reason on standard error.

#include "core/SettingsFile.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: settings_writer FILE KEY COUNT | FILE KEY VALUE BYTES\n");
        return 2;
    }
    const zmt::core::SettingsFile file(args[1]);
    const QByteArray key = args[2].toLatin1();
    const auto write = [&](const QString &value) {
        QString error;
        if (file.access([&](zmt::core::IniAccess &ini) { ini.writeString("Race", key, value); },
                        &error))
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    };

    if (args.size() == 5) {
        // Ignored, the signal leaves the write that crosses the limit to fail
        // with EFBIG as on a full disk, instead of ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(args[4].toULongLong());
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        return write(args[3]) ? 0 : 1;
    }
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        if (!write(QString::number(i)))
            return 1;
    }
    return 0;
}
