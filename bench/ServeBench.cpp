// jxtp-host serve's own share of the work on the owner thread: from a key in the plan editor
// to its new picture and control map, from a pointer move over a chart in placement to the
// state the page needs (the module's move, then the map tracker), and a new map version's
// SVG as the page gets it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "DialogPicture.h"
#include "PlanGenerator.h"
#include "ServeMapSvg.h"
#include "ServeMapTracker.h"
#include "chart/ChartBuilder.h"
#include "command/Command.h"
#include "dialogs/DlgInfoPlan.h"
#include "gridctrl/GridDriver.h"
#include "plan/EditorColumns.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceIds.h"
#include "toolkit/app.h"
#include "toolkit/files.h"
#include "toolkit/msgbox.h"
#include "toolkit/users/driver.h"
#include "toolkit/users/user.h"

namespace {

// The plan editor of N rows in a home folder of its own (jxtp-bench-serve-NAME-PID): each
// row named, with an advance of 100 when `withAdvance`; `start(d)` once, then per iteration
// `step(d, n)` (n counting from 0) and the picture and control map the page then gets. The
// last picture's and map's bytes are the "bytes" counter.
template <class Start, class Step>
void EditorToPicture(benchmark::State& state, const std::string& name, bool withAdvance, const Start& start,
                     const Step& step) {
    const auto rows = static_cast<int>(state.range(0));
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("jxtp-bench-serve-" + name + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    StandInSetHomeFolder(home.string());
    bench::CEditorUser user;
    size_t bytes = 0;
    user.steps = [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        for (int i = 0; i < rows; ++i) {
            const int r = dlg.m_grid.InsertRow("", -1);
            dlg.m_grid.SetItemText(r, kColName, ("运输顺槽" + std::to_string(i + 1)).c_str());
            if (withAdvance) dlg.m_grid.SetItemText(r, kColAdvance, "100");
        }
        start(d);
        int n = 0;
        for (auto _ : state) {
            step(d, n++);
            const std::string picture = WindowPicture(dlg);
            const std::string controls = ControlMapJson(dlg);
            bytes = picture.size() + controls.size();
        }
    };
    {
        CUserScope scope(&user);
        CResourceGuard resources(&ModuleResources());
        CDlgInfoPlan dlg;
        dlg.DoModal();
    }
    std::filesystem::remove_all(home);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// A key (Down, then Up, in turn) in the grid of an editor of N rows, the focus on a cell,
// and the picture and control map the page then gets.
void BM_ServeEditorKeyToPicture(benchmark::State& state) {
    EditorToPicture(
        state, "", true,
        [](CDialogDriver& d) {
            CGridDriver g(d, IDC_PLAN_GRID);
            g.ClickCell(1, kColName);
        },
        [](CDialogDriver& d, int n) { d.PressKey(n % 2 ? VK_UP : VK_DOWN); });
}

// A wheel notch (three lines down, then up, in turn) over the grid of an editor of N rows,
// and the picture and control map the page then gets.
void BM_ServeEditorWheelToPicture(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    EditorToPicture(
        state, "wheel-", false,
        [rows](CDialogDriver& d) {
            d.ScrollControl(IDC_PLAN_GRID, false, SB_THUMBTRACK, static_cast<UINT>(rows / 2));
        },
        [](CDialogDriver& d, int n) {
            const UINT code = n % 2 ? SB_LINEUP : SB_LINEDOWN;
            for (int i = 0; i < 3; ++i) d.ScrollControl(IDC_PLAN_GRID, false, code);
        });
}

// A pointer move over a chart of N rows in placement: the module shifts every object, the
// tracker finds them moved together and gives the offset (no SVG).
void BM_ServePlacementMove(benchmark::State& state) {
    bench::CPlacedChart chart(static_cast<int>(state.range(0)));
    CServeMapTracker tracker;
    tracker.Update(chart.map, false);
    LONG x = 0;
    for (auto _ : state) {
        StandInSetCursorPos(++x % 500, 100);
        MouseStatusImpl(cmdevent::kMove, 0, 0);
        if (tracker.Update(chart.map, false)) state.SkipWithError("the map was rendered again");
    }
    state.counters["objects"] = static_cast<double>(chart.Objects());
}

// A new map version of a chart of N rows in placement: its SVG rendered, then the page's
// copy with the font lists named once (what the owner does once per version).
void BM_ServePageMapSvg(benchmark::State& state) {
    bench::CPlacedChart chart(static_cast<int>(state.range(0)));
    size_t bytes = 0, pageBytes = 0;
    for (auto _ : state) {
        const std::string svg = chart.map.RenderSvg(true);
        const std::string page = PageMapSvg(svg);
        bytes = svg.size();
        pageBytes = page.size();
    }
    state.counters["objects"] = static_cast<double>(chart.Objects());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["page_bytes"] = static_cast<double>(pageBytes);
}

}  // namespace

BENCHMARK(BM_ServeEditorKeyToPicture)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServeEditorWheelToPicture)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServePlacementMove)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServePageMapSvg)->Arg(2000)->Unit(benchmark::kMillisecond);
