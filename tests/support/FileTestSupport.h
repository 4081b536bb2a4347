#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>

// Reading and writing the small files the settings tests look into.
namespace zmt::testing {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The lines that hold anything, as they stand or with their blanks trimmed.
inline QList<QByteArray> nonBlankLines(const QByteArray &text, bool trimmed = false)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(trimmed ? line.trimmed() : line);
    }
    return lines;
}

} // namespace zmt::testing
