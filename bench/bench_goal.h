// How a benchmark states its headline figure against a goal.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench_goal {

// Printed beside each figure: only an optimised build's figures count.
inline const char* build_kind() {
#ifdef NDEBUG
    return "optimised build";
#else
    return "debug build, not representative";
#endif
}

inline const char* verdict(bool met) { return met ? "met" : "NOT met"; }

// The middle sample (the upper of the two middle ones for an even count); 0 without samples.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the registered benchmarks; false when an argument was not understood.
inline bool run(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace bench_goal
