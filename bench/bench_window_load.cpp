// What the terminal's window costs while the module talks: the real start-up
// and window on Qt's offscreen platform, its port opened on a pseudo-terminal
// whose other end this program feeds with module answers at multiples of the
// line's rate. Prints, for each rate, the terminal's processor time as a share
// of one core and its memory growth; how often the terminal's threads wake
// with the port open and nothing arriving; and the highest rate the terminal
// keeps up with before the port backs up.
//
//   bench_window_load [--seconds S] [--idle-seconds S] [--search-seconds S]
//                     [--rates 1,10,100] [--no-search] [--paints]
//
// --paints also prints, for each rate, the widgets painted most often: where
// to look first when a rate costs more than it should.

#include "console/widgets/MonitorPanel.h"
#include "core/AppPaths.h"
#include "core/Terminal.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalStartup.h"
#include "shell/TopBar.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// 19200 bit/s, ten bits a character.
constexpr double kLineRate = 1920;
// The feeder writes what is due every tick, as a port driver hands on what
// arrived.
constexpr auto kTick = 10ms;
// Lag at the end of a run, in seconds of the rate, beyond which the port has
// backed up: more than the pseudo-terminal's own buffer holds at any rate
// measured here, far less than a run's shortfall when the terminal falls
// behind.
constexpr double kMaxLagSeconds = 0.25;

struct Options
{
    double seconds = 10;
    double idleSeconds = 10;
    double searchSeconds = 4;
    QList<int> rates{1, 10, 100};
    bool search = true;
    bool paints = false;
};

Options parseOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &name = arguments[i];
        const QString &value = arguments[i + 1];
        if (name == QLatin1String("--seconds"))
            options.seconds = value.toDouble();
        else if (name == QLatin1String("--idle-seconds"))
            options.idleSeconds = value.toDouble();
        else if (name == QLatin1String("--search-seconds"))
            options.searchSeconds = value.toDouble();
        else if (name == QLatin1String("--rates")) {
            options.rates.clear();
            for (const QString &rate : value.split(QLatin1Char(',')))
                options.rates.append(rate.toInt());
        } else
            continue;
        ++i;
    }
    options.search = !arguments.contains(QLatin1String("--no-search"));
    options.paints = arguments.contains(QLatin1String("--paints"));
    return options;
}

// What a module says during a scan with the console open: channel and level
// answers, and now and then its mode.
QByteArray answerCycle()
{
    QByteArray cycle;
    for (int ch = 0; ch < 117; ++ch) {
        cycle += "*CH=" + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0') + "\r\n";
        cycle += "*RA=-" + QByteArray::number(60 + (ch * 7) % 60) + "dBm\r\n";
        if (ch % 16 == 0)
            cycle += "*MO=03\r\n";
    }
    return cycle;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

qint64 statusField(const QString &path, const QByteArray &field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 residentKiB()
{
    return statusField(QStringLiteral("/proc/self/status"), "VmRSS");
}

// Context switches of each thread of this process, by thread name.
std::map<QString, qint64> wakeUps()
{
    std::map<QString, qint64> counts;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        const QString status = tasks.filePath(task + QStringLiteral("/status"));
        counts[name] += statusField(status, "voluntary_ctxt_switches") +
                        statusField(status, "nonvoluntary_ctxt_switches");
    }
    return counts;
}

// The module's end of the pseudo-terminal: writes the answers at a rate,
// takes whatever the terminal writes, and tells how far behind the
// terminal's reading is.
class Feeder
{
public:
    struct Result
    {
        qint64 due = 0;
        qint64 written = 0;
        // Written but not yet read by the terminal.
        qint64 unread = 0;
        // The most that waited at any tick, unwritten or unread.
        qint64 mostWaiting = 0;
        double cpuSeconds = 0;

        double lagSeconds(double rate) const { return double(due - written + unread) / rate; }
    };

    Feeder()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            qFatal("no pseudo-terminal");
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        // Held open so the queue the terminal has not read can be measured.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~Feeder()
    {
        ::close(m_slave);
        ::close(m_master);
    }

    QString path() const { return m_path; }

    // Feeds for `seconds` at `rate` bytes a second on a thread of its own;
    // the caller runs the event loop meanwhile and then calls finish().
    void start(double rate, double seconds)
    {
        m_thread = std::thread([this, rate, seconds] { m_result = run(rate, seconds); });
    }
    Result finish()
    {
        m_thread.join();
        return m_result;
    }

    qint64 unread() const
    {
        int waiting = 0;
        return ::ioctl(m_slave, FIONREAD, &waiting) == 0 ? waiting : 0;
    }

private:
    Result run(double rate, double seconds)
    {
        const double cpuStart = threadCpuSeconds();
        Result result;
        const Clock::time_point start = Clock::now();
        const auto length =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        for (Clock::time_point next = start + kTick; next <= start + length; next += kTick) {
            std::this_thread::sleep_until(next);
            drainInput();
            const std::chrono::duration<double> elapsed = Clock::now() - start;
            result.due = qint64(rate * std::min(elapsed.count(), seconds));
            while (result.written < result.due) {
                const qint64 offset = m_offset % m_cycle.size();
                const qint64 chunk = std::min(result.due - result.written, m_cycle.size() - offset);
                const ssize_t n = ::write(m_master, m_cycle.constData() + offset, size_t(chunk));
                if (n > 0) {
                    result.written += n;
                    m_offset += n;
                } else if (!waitForRoom(next + kTick)) {
                    break;
                }
            }
            result.mostWaiting =
                std::max(result.mostWaiting, result.due - result.written + unread());
        }
        result.unread = unread();
        result.cpuSeconds = threadCpuSeconds() - cpuStart;
        return result;
    }

    // The pseudo-terminal holds some ten kilobytes: writing only what fits
    // at each tick would measure that, not the terminal. So the rest goes as
    // the terminal makes room, until the next tick.
    bool waitForRoom(Clock::time_point until) const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd room{m_master, POLLOUT, 0};
        return ::poll(&room, 1, int(left.count())) > 0;
    }

    void drainInput()
    {
        char buffer[4096];
        while (::read(m_master, buffer, sizeof buffer) > 0) {
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    const QByteArray m_cycle = answerCycle();
    qint64 m_offset = 0;
    std::thread m_thread;
    Result m_result;
};

// Counts the paint events of every widget, by its class and object name.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }

    QString busiest(double seconds) const
    {
        std::vector<std::pair<qint64, QString>> busiest;
        for (const auto &[name, count] : m_counts)
            busiest.emplace_back(count, name);
        std::sort(busiest.rbegin(), busiest.rend());
        QString text = QStringLiteral("    paints a second:");
        for (size_t i = 0; i < std::min<size_t>(busiest.size(), 8); ++i)
            text += QStringLiteral(" %1 %2;")
                        .arg(busiest[i].second)
                        .arg(double(busiest[i].first) / seconds, 0, 'f', 1);
        return text;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[describe(watched)];
        return false;
    }

private:
    static bool named(const QObject *widget)
    {
        return !widget->objectName().isEmpty() &&
               !widget->objectName().startsWith(QLatin1String("qt_"));
    }

    // A widget without a name of the terminal's own by the nearest one that
    // holds it and has one (or the window).
    static QString describe(const QObject *widget)
    {
        QString text = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            text += QLatin1Char('(') + widget->objectName() + QLatin1Char(')');
        if (named(widget))
            return text;
        for (const QObject *holder = widget->parent(); holder; holder = holder->parent()) {
            if (named(holder) || !holder->parent())
                return text + QStringLiteral(" in ") + describe(holder);
        }
        return text;
    }

    std::map<QString, qint64> m_counts;
};

void runEventLoop(double seconds)
{
    QEventLoop loop;
    // A coarse timer may end a long run 5 % early.
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Load
{
    double cpuShare = 0;
    qint64 memoryGrowthKiB = 0;
    double lagSeconds = 0;
    double mostLagSeconds = 0;
    bool keptUp = false;
    // With --paints: the widgets painted most often.
    QString paints;
};

Load measure(Feeder &feeder, int multiple, double seconds, bool paints)
{
    const double rate = kLineRate * multiple;
    const qint64 memoryBefore = residentKiB();
    std::optional<PaintCounter> counter;
    if (paints)
        counter.emplace();
    const double cpuBefore = processCpuSeconds();
    feeder.start(rate, seconds);
    runEventLoop(seconds);
    const Feeder::Result fed = feeder.finish();
    Load load;
    if (counter)
        load.paints = counter->busiest(seconds);
    load.cpuShare = (processCpuSeconds() - cpuBefore - fed.cpuSeconds) / seconds;
    load.memoryGrowthKiB = residentKiB() - memoryBefore;
    load.lagSeconds = fed.lagSeconds(rate);
    load.mostLagSeconds = double(fed.mostWaiting) / rate;
    load.keptUp = load.lagSeconds <= kMaxLagSeconds;
    // What waits is read before the next run.
    for (int i = 0; i < 100 && feeder.unread() > 0; ++i)
        runEventLoop(0.05);
    runEventLoop(0.2);
    return load;
}

// Answers nothing and blocks nothing; a warning means the run went wrong.
class BenchDialogs final : public zmt::ui::UserDialogs
{
public:
    void beep() override {}
    void warn(const QString &message) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
    }
    int runModal(QDialog &) override { return 0; }
    std::optional<QColor> pickColour(QWidget *, const QColor &, ColourDialog) override
    {
        return std::nullopt;
    }
    std::optional<QFont> pickFont(QWidget *, const QFont &,
                                  const std::function<void(const QFont &)> &) override
    {
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
};

// A Qt warning is a fault of the run, not noise: each is shown and the run
// fails. The offscreen platform's notes on what it lacks (raising, size
// hints) say nothing about the terminal and are left out.
std::atomic<int> g_qtWarnings{0};

void judgeMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    ++g_qtWarnings;
    std::fprintf(stderr, "Qt warning: %s\n", qPrintable(message));
}

// Qt wants a runtime folder of the user's own, which a bare shell may not
// name; the run then makes one and removes it at the end.
class RuntimeDir
{
public:
    RuntimeDir()
    {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        m_path = QDir::temp().filePath(QStringLiteral("bench-runtime-XXXXXX")).toLocal8Bit();
        if (::mkdtemp(m_path.data()))
            qputenv("XDG_RUNTIME_DIR", m_path);
        else
            m_path.clear();
    }
    ~RuntimeDir()
    {
        if (!m_path.isEmpty())
            ::rmdir(m_path.constData());
    }

private:
    QByteArray m_path;
};

bool openWindowOnPort(zmt::shell::TerminalStartup &startup, Feeder &feeder)
{
    startup.show();
    startup.caution().okButton()->click();
    zmt::shell::MainWindow &window = startup.window();
    QComboBox *selector = window.topBar()->modelSelector();
    const int model = selector->findText(QStringLiteral("434"), Qt::MatchContains);
    if (model < 0)
        return false;
    selector->setCurrentIndex(model);
    emit selector->activated(model);
    window.pressComPort();
    if (!startup.terminal().isPortOpen())
        return false;
    // The opening's exchange, answered by the stream itself.
    feeder.start(kLineRate, 1.0);
    runEventLoop(1.0);
    feeder.finish();
    runEventLoop(0.5);
    return !window.topBar()->modeButton()->text().isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const RuntimeDir runtimeDir;
    qInstallMessageHandler(judgeMessage);
    zmt::shell::TerminalApplication app(argc, argv);
    const Options options = parseOptions(QCoreApplication::arguments());

    QTemporaryDir dir;
    zmt::core::AppPaths paths;
    paths.exeDir = dir.path();
    paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
    paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
    QFile settings(paths.settingsPath);
    settings.open(QIODevice::WriteOnly);
    settings.write("[Information]\r\ndestination=Europe\r\n"
                   "[Application]\r\nFormCaption=Evaluation\r\nAppTitle=ZMT terminal\r\n");
    settings.close();

    Feeder feeder;
    BenchDialogs dialogs;
    zmt::shell::TerminalStartup startup(paths, dialogs, feeder.path());
    if (!openWindowOnPort(startup, feeder)) {
        std::fprintf(stderr, "the window did not open the port %s\n", qPrintable(feeder.path()));
        return 1;
    }

    std::printf("cores: %u; line rate %.0f bytes/s; answers \"*CH=..\", \"*RA=-NNNdBm\", "
                "\"*MO=..\"\n",
                std::thread::hardware_concurrency(), kLineRate);

    const std::map<QString, qint64> before = wakeUps();
    runEventLoop(options.idleSeconds);
    const std::map<QString, qint64> after = wakeUps();
    std::printf("port open, nothing arriving, %.0f s: wake-ups a second by thread:",
                options.idleSeconds);
    for (const auto &[name, count] : after) {
        const auto earlier = before.find(name);
        const qint64 woke = count - (earlier == before.end() ? 0 : earlier->second);
        std::printf(" \"%s\" %.1f;", qPrintable(name), double(woke) / options.idleSeconds);
    }
    std::printf("\n");

    std::printf("%8s %10s %12s %14s %8s %10s %8s\n", "rate", "bytes/s", "cpu % core", "memory KiB",
                "lag s", "most lag s", "kept up");
    const auto report = [](int multiple, const Load &load) {
        std::printf("%7dx %10.0f %12.2f %+14lld %8.3f %10.3f %8s\n", multiple, kLineRate * multiple,
                    load.cpuShare * 100, static_cast<long long>(load.memoryGrowthKiB),
                    load.lagSeconds, load.mostLagSeconds, load.keptUp ? "yes" : "no");
        if (!load.paints.isEmpty())
            std::printf("%s\n", qPrintable(load.paints));
        std::fflush(stdout);
    };
    for (const int multiple : options.rates)
        report(multiple, measure(feeder, multiple, options.seconds, options.paints));

    if (options.search) {
        int kept = 0;
        for (const int multiple :
             {100, 150, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 5000, 7000, 10000}) {
            const Load load = measure(feeder, multiple, options.searchSeconds, options.paints);
            report(multiple, load);
            if (!load.keptUp)
                break;
            kept = multiple;
        }
        std::printf("keeps up with: %dx the line rate (%.0f bytes/s)\n", kept, kept * kLineRate);
    }
    std::printf("monitor %lld characters, resident %lld KiB at the end\n",
                static_cast<long long>(
                    startup.window().monitor()->mainMonitor()->document()->characterCount()),
                static_cast<long long>(residentKiB()));
    startup.terminal().closePort();
    if (g_qtWarnings > 0) {
        std::fprintf(stderr, "%d Qt warning(s)\n", g_qtWarnings.load());
        return 1;
    }
    return 0;
}
