// One pointer move over a chart of N two-point lines: every object is shifted through the
// kernel and the map refreshed, as during placement.
#include <benchmark/benchmark.h>

#include "command/Command.h"
#include "common/QoDraw.h"
#include "gis/quokka.h"
#include "toolkit/app.h"

namespace {

void BM_PlacementMove(benchmark::State& state) {
    CQuokkaMapControl map;
    map.SetWindowRect({0, 0, 1000, 800});
    CQoDraw draw;
    draw.SetMap(&map);
    draw.AddLayer("bench");
    CCommandState& s = CommandState();
    s.pMap = &map;
    s.nOwnStatus = 77;
    map.SetCommandStatus(77, 0);
    s.pCreated = std::make_unique<std::vector<int32_t>>();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        s.pCreated->push_back(
            draw.AddLine(Point3D{0, -i * 1.0, 0}, Point3D{10, -i * 1.0, 0}, std::string("line")));
    LONG x = 0;
    for (auto _ : state) {
        StandInSetCursorPos(++x % 500, 100);
        MouseStatusImpl(cmdevent::kMove, 0, 0);
    }
    state.SetComplexityN(n);
    state.counters["objects"] = static_cast<double>(n);
    s.pCreated->clear();
    s.pMap = nullptr;
}

}  // namespace

BENCHMARK(BM_PlacementMove)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
