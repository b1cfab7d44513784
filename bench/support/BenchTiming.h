#pragma once

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

// Wall-clock seconds one call of f takes.
template <typename F>
double Seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs pass once per iteration of state and hands back the fastest, in
// seconds: the figure least disturbed by whatever else the machine is doing.
template <typename Pass>
double BestSeconds(benchmark::State& state, Pass&& pass)
{
    double best = 1e9;
    for (auto _ : state)
        best = std::min(best, Seconds(pass));
    return best;
}
