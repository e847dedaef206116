// The chart builder on synthetic plans: one whole chart into a fresh stand-in map per
// iteration (the map's own work included, its set-up and tear-down not), objects per chart
// and the peak heap of one chart; and one pointer move of a finished chart in placement.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchSupport.h"
#include "PlanGenerator.h"
#include "chart/ChartBuilder.h"
#include "command/Command.h"
#include "gis/quokka.h"
#include "toolkit/app.h"

// Heap accounting for the peak-memory figure, switched on only around one untimed chart:
// every operator new and delete of the process (the stand-in libraries' included) counts its
// block's usable size. Bytes freed that were taken before the switch count as freed, so the
// figure is the heap's largest growth during the chart.
namespace {
std::atomic<bool> g_heapCounting{false};
std::atomic<int64_t> g_heapLive{0};
std::atomic<int64_t> g_heapPeak{0};

void* Allocate(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (g_heapCounting.load(std::memory_order_relaxed)) {
        const auto bytes = static_cast<int64_t>(malloc_usable_size(p));
        const int64_t live = g_heapLive.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
        while (live > peak && !g_heapPeak.compare_exchange_weak(peak, live)) {
        }
    }
    return p;
}

void Free(void* p) noexcept {
    if (!p) return;
    if (g_heapCounting.load(std::memory_order_relaxed))
        g_heapLive.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)),
                             std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace {

// Heap bytes above the start at the fullest moment of one chart into a fresh map.
double PeakBytesOfOneChart(const CChartTracerDoc& doc) {
    g_heapLive.store(0);
    g_heapPeak.store(0);
    g_heapCounting.store(true);
    {
        CQuokkaMapControl map;
        std::vector<int32_t> created;
        BuildChart(&doc, &map, &created);
    }
    g_heapCounting.store(false);
    return static_cast<double>(g_heapPeak.load());
}

void BM_BuildChart(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const auto teams = static_cast<int>(state.range(1));
    const auto doc = bench::MakePlan(rows, teams);
    const double peak = PeakBytesOfOneChart(*doc);
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<CQuokkaMapControl>();
        std::vector<int32_t> created;
        state.ResumeTiming();
        BuildChart(doc.get(), map.get(), &created);
        state.PauseTiming();
        objects = created.size();
        map.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
}

// One pointer move of the finished 2000-row chart: every object shifted through the kernel.
void BM_PlacementMoveChart(benchmark::State& state) {
    bench::CPlacedChart chart(static_cast<int>(state.range(0)));
    LONG x = 0;
    for (auto _ : state) {
        StandInSetCursorPos(++x % 500, 100);
        MouseStatusImpl(cmdevent::kMove, 0, 0);
    }
    state.counters["objects"] = static_cast<double>(chart.Objects());
}

}  // namespace

BENCHMARK(BM_BuildChart)
    ->ArgsProduct({{500, 1000, 2000, 4000, 8000}, {100}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlacementMoveChart)->Arg(2000)->Unit(benchmark::kMicrosecond);
