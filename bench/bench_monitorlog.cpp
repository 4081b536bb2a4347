#include "BenchmarkMain.h"
#include "console/MonitorLog.h"
#include "core/EncodingRule.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using zmt::console::MonitorLog;

namespace {

// The received traffic as the port hands it on: 64-byte chunks of answers
// and data frames, lines and characters cut anywhere. The frames carry
// `frame`: ASCII, or Japanese text in Shift_JIS.
QList<QByteArray> receivedChunks(const QByteArray &frame)
{
    QByteArray stream;
    for (int i = 0; stream.size() < (1 << 18); ++i) {
        stream += "*CH=" + QByteArray::number(i % 117, 16).toUpper().rightJustified(2, '0') +
                  "\r\n*RA=-" + QByteArray::number(90 + i % 30) + "dBm\r\n*DR=" +
                  QByteArray::number(frame.size(), 16).toUpper().rightJustified(2, '0') + frame +
                  "\r\n";
    }
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < stream.size(); at += 64)
        chunks.append(stream.mid(at, 64));
    return chunks;
}

const QByteArray kAsciiFrame("HELLO");
// "屋上アンテナ" (the antenna on the roof).
const QByteArray kShiftJisFrame = QByteArray::fromHex("89AE8FE3 8341 8393 8365 8369");

void echo(benchmark::State &state, MonitorLog &log, const QByteArray &frame = kAsciiFrame)
{
    const QList<QByteArray> chunks = receivedChunks(frame);
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const QByteArray &chunk : chunks)
            log.echoReceived(chunk, false);
        bytes += 1 << 18;
    }
    state.SetBytesProcessed(bytes);
}

// The tee with the log off: what every received chunk pays for the option.
void BM_EchoWithLogClosed(benchmark::State &state)
{
    zmt::engine::NullMonitorSink monitor;
    const zmt::core::EncodingRule encoding;
    MonitorLog log(monitor, encoding);
    echo(state, log);
}
BENCHMARK(BM_EchoWithLogClosed)->Unit(benchmark::kMillisecond);

// With the log on: each line stamped and flushed to the disk as it ends.
void BM_EchoWithLogOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    zmt::engine::NullMonitorSink monitor;
    const zmt::core::EncodingRule encoding;
    MonitorLog log(monitor, encoding);
    log.open(dir.filePath(QStringLiteral("monitor.log")));
    echo(state, log);
}
BENCHMARK(BM_EchoWithLogOpen)->Unit(benchmark::kMillisecond);

// The same with Japanese data frames: every byte of them through the
// Shift_JIS decoder, characters cut between chunks.
void BM_EchoShiftJisWithLogOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    zmt::engine::NullMonitorSink monitor;
    const zmt::core::EncodingRule encoding;
    MonitorLog log(monitor, encoding);
    log.open(dir.filePath(QStringLiteral("monitor.log")));
    echo(state, log, kShiftJisFrame);
}
BENCHMARK(BM_EchoShiftJisWithLogOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
