#pragma once
// Latency of one operation per benchmark iteration: `once` is timed (after
// an untimed `prepare`), and the run reports the median, the 99th
// percentile and the maximum in milliseconds.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace kovra::bench {

template <typename Prepare, typename Once>
void timed(benchmark::State& state, Prepare prepare, Once once)
{
    std::vector<double> ms;
    ms.reserve(size_t(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        prepare(i);
        const auto t0 = std::chrono::steady_clock::now();
        once(i++);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(d.count());
        ms.push_back(d.count() * 1000);
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

}  // namespace kovra::bench
