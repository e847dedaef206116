// What jxtp-host chart does, in process: plan JSON text read into a document, the chart
// drawn into a fresh stand-in map, the map written as its dump and as SVG; and the plan
// reading, the map dump and the SVG each on their own, on the generator's plans.
#include <benchmark/benchmark.h>

#include "PlanJsonText.h"
#include "chart/ChartBuilder.h"
#include "gis/quokka.h"
#include "gis/writers.h"
#include "planjson/PlanJson.h"

namespace {

// Plan JSON text to dump text and SVG text: the whole command but the files.
void BM_ChartCommand(benchmark::State& state) {
    const std::string json =
        bench::MakePlanJson(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    size_t dumpBytes = 0, svgBytes = 0;
    for (auto _ : state) {
        CChartTracerDoc doc;
        double scale = 0.0;
        std::string error;
        if (!ReadPlanJson(json, &doc, &scale, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        CQuokkaMapControl map;
        if (scale > 0.0) map.SetMapScale(scale);
        std::vector<int32_t> created;
        BuildChart(&doc, &map, &created);
        const std::string dump = map.DumpJson();
        const std::string svg = map.RenderSvg();
        dumpBytes = dump.size();
        svgBytes = svg.size();
        benchmark::DoNotOptimize(dump.data());
        benchmark::DoNotOptimize(svg.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["plan_MiB"] = static_cast<double>(json.size()) / (1024.0 * 1024.0);
    state.counters["dump_MiB"] = static_cast<double>(dumpBytes) / (1024.0 * 1024.0);
    state.counters["svg_MiB"] = static_cast<double>(svgBytes) / (1024.0 * 1024.0);
}

void BM_ReadPlanJson(benchmark::State& state) {
    const std::string json = bench::MakePlanJson(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        CChartTracerDoc doc;
        double scale = 0.0;
        std::string error;
        benchmark::DoNotOptimize(ReadPlanJson(json, &doc, &scale, &error));
    }
}

// A drawn chart of the generator's plan, in a map of its own.
struct CDrawnChart {
    explicit CDrawnChart(int rows) : doc(bench::MakePlan(rows, 100)) {
        BuildChart(doc.get(), &map, &created);
    }
    std::unique_ptr<CChartTracerDoc> doc;
    CQuokkaMapControl map;
    std::vector<int32_t> created;
};

// The dump (or the picture) of a drawn chart built as one text, as DumpJson() and
// RenderSvg() give it.
template <bool kSvg>
void BM_WriteWhole(benchmark::State& state) {
    const CDrawnChart chart(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = kSvg ? chart.map.RenderSvg() : chart.map.DumpJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["objects"] = static_cast<double>(chart.created.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The dump and the picture written to a sink that keeps nothing, on a given number of
// threads (0: the writers' own choice): the writers' share of the command's time apart from
// the file they go to.
template <bool kSvg>
void BM_WriteThreads(benchmark::State& state) {
    CDrawnChart chart(static_cast<int>(state.range(0)));
    const qostub::QoWriterThreads how{static_cast<int>(state.range(1)), 0};
    const qostub::QoMapState& map = chart.map.State();
    size_t bytes = 0;
    const QoTextSink sink = [&bytes](std::string_view piece) {
        bytes += piece.size();
        benchmark::DoNotOptimize(piece.data());
        return true;
    };
    for (auto _ : state) {
        bytes = 0;
        if (kSvg)
            qostub::QoWriteSvg(map, sink, false, how);
        else
            qostub::QoWriteDump(map, sink, how);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_ChartCommand)
    ->ArgsProduct({{2000, 20000, 100000}, {100}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadPlanJson)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWhole<false>)->Name("BM_DumpJson")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWhole<true>)->Name("BM_RenderSvg")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteThreads<false>)
    ->Name("BM_DumpJsonThreads")
    ->ArgsProduct({{2000}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteThreads<true>)
    ->Name("BM_RenderSvgThreads")
    ->ArgsProduct({{2000}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond);
