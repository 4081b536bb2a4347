#pragma once

#include <QByteArray>
#include <benchmark/benchmark.h>

// A benchmark program's main: Google Benchmark run inside the Qt application
// the measured code needs (QCoreApplication, or QApplication for what
// paints).
template <class Application> int runBenchmarks(int &argc, char **argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Without a display what paints does so offscreen, as the tests do.
inline void paintOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
