#pragma once

#include "engine/FeatureLink.h"
#include "engine/Ticker.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace zmt::tools {

// Sends the text of command input line 1 a set number of times at a set
// interval, for packet error-rate tests: the far station counts the lines
// it receives. The first transmission goes when the run starts, the others
// at the ticks of `IssueTimer`. Ticks while the module is in a data mode do
// nothing: the run stalls without counting until it is back in command mode.
class CommandIssueRate : public QObject
{
    Q_OBJECT
public:
    using LineSource = std::function<std::optional<QByteArray>()>;

    static constexpr int kMinIntervalMs = 10;
    static constexpr int kDefaultIntervalMs = 2269;
    static constexpr int kIntervalStepMs = 10;
    static constexpr int kMinTimes = 1;
    static constexpr int kDefaultTimes = 10;

    // `IssueTimer` is the ticker: the window passes a timer, tests a manual one.
    CommandIssueRate(engine::FeatureLink &link, std::unique_ptr<engine::Ticker> IssueTimer,
                     QObject *parent = nullptr);
    ~CommandIssueRate() override;

    // Input line 1's bytes as it stands; asked anew for every transmission,
    // so an edit during a run goes out at the next tick. Nothing (a character
    // the line cannot send, which the source has told the user) ends the run
    // with nothing sent. Without a source, an empty line is sent.
    void setLineSource(LineSource source) { m_lineSource = std::move(source); }

    // "Interval[ms]": at least 10; a run takes the value it starts with.
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    // "No. of times": at least 1.
    int times() const { return m_times; }
    void setTimes(int times);

    bool isRunning() const { return m_running; }
    // The Start/Stop toggle.
    void setRunning(bool on);

    // Transmissions done in the current run; 0 between runs.
    quint32 IssueCount() const { return m_IssueCount; }
    // The counter label: the last count shown, kept after a run ends and set
    // to 0 by a change of the interval or the number of times.
    quint32 shownCount() const { return m_shownCount; }

signals:
    void runningChanged(bool running);
    void shownCountChanged();
    void intervalChanged();
    void timesChanged();
    // A run begins; its first transmission follows at once.
    void runStarted();
    // Line 1 was queued for the `number`th time in this run.
    void transmitted(quint32 number);

private:
    void onTick();
    // The `number`th transmission of the run; false, with the run ended,
    // when the line cannot be sent.
    bool transmit(quint32 number);
    void showCount(quint32 count);

    engine::FeatureLink &m_link;
    std::unique_ptr<engine::Ticker> m_IssueTimer;
    LineSource m_lineSource;
    int m_interval = kDefaultIntervalMs;
    int m_times = kDefaultTimes;
    bool m_running = false;
    quint32 m_IssueCount = 0;
    quint32 m_shownCount = 0;
};

} // namespace zmt::tools
