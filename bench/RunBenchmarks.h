#pragma once

#include <benchmark/benchmark.h>

// What every benchmark program's main ends with: runs the benchmarks its arguments select, and
// refuses arguments it does not know.
inline int RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
