/*
 * Takes snapshots of the kernel's per-thread accounting under /proc and subtracts one from
 * another. Snapshots are keyed by thread id, so a thread is matched with itself, and the
 * differences are then summed by name.
 */
#include "ThreadCounters.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty, and the numbers taken from it become 0.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 statusField(const QByteArray &status, const QByteArray &field)
{
    for (const QByteArray &line : status.split('\n')) {
        // The colon makes the whole field name match. The rest of the line must be a bare number,
        // since a unit behind it would turn the result into 0.
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

ThreadCounts threadCounts()
{
    ThreadCounts counts;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = tasks.filePath(task) + QLatin1Char('/');
        ThreadCount count;
        count.name = QString::fromUtf8(readAll(folder + QStringLiteral("comm")).trimmed());
        // The first field: nanoseconds on a processor, to the nanosecond
        // rather than the clock tick of "stat".
        count.cpuSeconds =
            readAll(folder + QStringLiteral("schedstat")).split(' ').value(0).toDouble() * 1e-9;
        const QByteArray status = readAll(folder + QStringLiteral("status"));
        count.switches = statusField(status, "voluntary_ctxt_switches") +
                         statusField(status, "nonvoluntary_ctxt_switches");
        counts[task.toLongLong()] = count;
    }
    return counts;
}

std::map<QString, ThreadCount>
threadCostsBetween(const ThreadCounts &before, const ThreadCounts &after, const QString &excluded)
{
    std::map<QString, ThreadCount> costs;
    // Threads found only in the earlier snapshot are not visited, so what they cost before ending
    // is left out.
    for (const auto &[id, count] : after) {
        if (count.name == excluded)
            continue;
        // Starts at zero and is shared by threads of the same name: one going from 1.0 to 1.5 s
        // and a new one at 0.2 s give 0.7 s.
        ThreadCount &cost = costs[count.name];
        cost.name = count.name;
        const auto earlier = before.find(id);
        const bool known = earlier != before.end();
        cost.cpuSeconds += count.cpuSeconds - (known ? earlier->second.cpuSeconds : 0);
        cost.switches += count.switches - (known ? earlier->second.switches : 0);
    }
    return costs;
}
