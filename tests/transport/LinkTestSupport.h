#pragma once

#include "EngineFakes.h"
#include "transport/SerialLink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <functional>

namespace zmt::testing {

// A serial link on the rig's engine whose messages and beeps reach the rig's
// recorders, as the terminal wires them to the console and the alerts.
struct RigLink : transport::SerialLink
{
    explicit RigLink(EngineRig &rig) : SerialLink(rig.engine.portThread())
    {
        connect(this, &SerialLink::message, this,
                [&rig](const QString &text) { rig.monitor.write(text); });
        connect(this, &SerialLink::beep, this, [&rig] { rig.alerts.beep(); });
    }
};

// Bytes no period of the ring's length hides a reordering in.
inline QByteArray burstPattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

inline QByteArray popRing(engine::RxRing &ring, int max)
{
    QByteArray bytes;
    while (bytes.size() < max && !ring.isEmpty())
        bytes.append(static_cast<char>(ring.pop()));
    return bytes;
}

// Consumes the ring a little at a time, the way a busy user interface
// would, until `expected` characters have arrived or nothing more comes.
// `between` runs after every slice (to feed a sender, for instance).
inline QByteArray consumeSlowly(EngineRig &rig, qsizetype expected,
                                const std::function<void()> &between = {})
{
    constexpr int kSlice = 211;
    constexpr int kPatienceMs = 20000;
    QByteArray received;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (received.size() < expected && sinceProgress.elapsed() < kPatienceMs) {
        const QByteArray slice = popRing(rig.engine.ring(), kSlice);
        if (!slice.isEmpty())
            sinceProgress.restart();
        received.append(slice);
        rig.engine.offerRoom();
        rig.engine.inbox().drain();
        if (between)
            between();
        QTest::qWait(1);
    }
    rig.engine.inbox().drain();
    return received;
}

// Runs everything already queued on `thread` before returning.
inline void syncThread(QThread *thread)
{
    QObject anchor;
    anchor.moveToThread(thread);
    QThread *home = QThread::currentThread();
    QMetaObject::invokeMethod(
        &anchor, [&anchor, home] { anchor.moveToThread(home); }, Qt::BlockingQueuedConnection);
}

inline QStringList monitorMessages(const RecordingMonitor &monitor)
{
    QStringList messages;
    for (const QString &entry : monitor.log) {
        if (entry.startsWith(QLatin1String("msg:")))
            messages.append(entry.mid(4));
    }
    return messages;
}

inline QByteArray echoedReceived(const RecordingMonitor &monitor)
{
    QByteArray bytes;
    for (const QString &entry : monitor.log) {
        if (entry.startsWith(QLatin1String("rx:")))
            bytes.append(entry.mid(3).toLatin1());
    }
    return bytes;
}

} // namespace zmt::testing
