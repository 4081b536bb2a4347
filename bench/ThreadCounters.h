#pragma once

#include <QString>
#include <map>

// What each thread of this process has cost so far, read from the kernel's
// accounting of it: time on a processor and the times it was switched out
// (voluntarily, to wait for something, or not), which is how often it woke.
struct ThreadCount
{
    QString name;
    double cpuSeconds = 0;
    qint64 switches = 0;
};

// By thread id.
using ThreadCounts = std::map<qint64, ThreadCount>;

ThreadCounts threadCounts();

// What the threads that ran in both counts, and those started since, cost in
// between, by name; threads named `excluded` are left out.
std::map<QString, ThreadCount>
threadCostsBetween(const ThreadCounts &before, const ThreadCounts &after, const QString &excluded);
