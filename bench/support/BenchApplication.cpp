/*
 * Sets up the heap and a GUI application, then runs the selected benchmarks and always returns 0.
 */
#include "support/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/HeapTuning.h"

int RunBenchmarksInApplication(int& argc, char** argv)
{
    // As the program itself runs.
    KeepFreedHeap();
    // This must come before QApplication, which picks its platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
