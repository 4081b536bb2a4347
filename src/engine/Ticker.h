#pragma once

#include <QTimer>
#include <functional>

namespace zmt::engine {

// The repeating timer of a feature (the sampling interval of the Air
// Monitor, the repeat interval of the command issue rate). The window runs
// them on QTimer; tests fire them by hand, so no test waits for an interval.
class Ticker
{
public:
    using Handler = std::function<void()>;

    virtual ~Ticker() = default;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    virtual void start(int intervalMs) = 0;
    // Takes effect at once, also while running.
    virtual void setInterval(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

protected:
    void tick()
    {
        if (m_handler)
            m_handler();
    }

private:
    Handler m_handler;
};

// A Ticker on the event loop of the thread that made it.
class TimerTicker final : public Ticker
{
public:
    TimerTicker()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void setInterval(int intervalMs) override { m_timer.setInterval(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace zmt::engine
