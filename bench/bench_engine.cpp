#include "BenchmarkMain.h"
#include "engine/Engine.h"
#include "engine/EventLoopClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>

using zmt::engine::Engine;

namespace {

// What the line carries during a frequency scan with the console open: the
// scan's answers, an echo of the commands, data frames and a stray error.
QByteArray realisticStream()
{
    QByteArray one;
    for (int ch = 0; ch < 117; ++ch) {
        one += "*CH=" + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0') + "\r\n";
        one += "*RA=-" + QByteArray::number(90 + ch % 30) + "dBm\r\n";
    }
    one += "*AM=A0\r\n*DR=0AHELLO*WRLD\r\n*PR=07015A\r\n*PI=00A1B2\r\n*UI=0000\r\n*ER=01\r\n";
    one += "\r\n@CH\r\nnoise between answers\r\n";
    QByteArray stream;
    while (stream.size() < (1 << 20))
        stream += one;
    return stream;
}

void BM_PumpPassOneCharacter(benchmark::State &state)
{
    Engine engine;
    for (auto _ : state) {
        engine.ring().push(u'x');
        engine.pumpPass();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["chars_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PumpPassOneCharacter);

void BM_DecodeRealisticStream(benchmark::State &state)
{
    const QByteArray stream = realisticStream();
    Engine engine;
    qint64 responses = 0;
    engine.dispatch().setTap([&responses](const zmt::engine::Response &) { ++responses; });
    for (auto _ : state) {
        QByteArrayView rest(stream);
        while (!rest.isEmpty()) {
            const qsizetype taken = engine.portThread().receive(rest);
            rest = rest.sliced(taken);
            while (!engine.ring().isEmpty())
                engine.pumpPass();
        }
        engine.inbox().drain();
    }
    benchmark::DoNotOptimize(responses);
    const auto chars = static_cast<double>(state.iterations()) * static_cast<double>(stream.size());
    state.SetBytesProcessed(static_cast<int64_t>(chars));
    state.counters["chars_per_s"] = benchmark::Counter(chars, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeRealisticStream)->Unit(benchmark::kMillisecond);

// The pause before every write, from arming it to the event loop running
// what follows: it must stay close to 5 ms, since every command of a scan
// pays it.
void BM_PauseFiveMilliseconds(benchmark::State &state)
{
    zmt::engine::EventLoopClock clock;
    QEventLoop loop;
    for (auto _ : state) {
        const zmt::engine::Deferral pause = clock.after(5, [&loop] { loop.quit(); });
        loop.exec();
    }
}
BENCHMARK(BM_PauseFiveMilliseconds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
