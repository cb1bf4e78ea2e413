#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

// SN_BENCH_ITERATIONS=n fixes every case's iteration count (and so its work) for the
// instruction counts; without it Google Benchmark picks the counts by time as usual.
inline void FixedIterationsFromEnvironment(benchmark::internal::Benchmark* bench)
{
    const char* text = std::getenv("SN_BENCH_ITERATIONS");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    if (n > 0)
        bench->Iterations(n);
}
