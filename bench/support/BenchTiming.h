#pragma once

#include <chrono>

// Wall-clock seconds one call of f takes.
template <typename F>
double Seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
