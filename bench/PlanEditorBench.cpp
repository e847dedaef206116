// The plan editor over plans of N rows and a roadway file of N roadways: writing the plan
// file from the grid, reading it into an empty grid (each row appended with its cells set
// up), and one pick of a work name in a full grid as a person makes it; and its start with a
// team file of N teams.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "dialogs/DlgInfoPlan.h"
#include "gridctrl/GridDriver.h"
#include "plan/EditorColumns.h"
#include "plan/ListContentFile.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceIds.h"
#include "toolkit/files.h"
#include "toolkit/users/driver.h"
#include "toolkit/users/user.h"

namespace {

std::string Name(int i) { return "运输顺槽" + std::to_string(i + 1); }

// A home folder with a team file of `teamCount` teams and a roadway file of `rows` roadways.
struct CBenchHome {
    std::filesystem::path dir;
    std::string roadways;
    explicit CBenchHome(int rows, int teamCount = 4) {
        dir = std::filesystem::temp_directory_path() /
              ("jxtp-bench-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        StandInSetHomeFolder(dir.string());
        CListContent teams;
        teams.aColumns = {{0, 40, "序号"}, {0, 100, "队组名称"}};
        for (int i = 0; i < teamCount; ++i)
            teams.aRows.push_back(
                {{std::to_string(i + 1), "综掘" + std::to_string(i + 1) + "队"}, 0});
        WriteListContentFile((dir / "TracerGroup.dat").string(), teams);
        CListContent roads;
        roads.aColumns = {{0, 40, "序号"},
                          {0, 100, "巷道名称"},
                          {0, 60, "工程量"},
                          {0, 60, "岩性"},
                          {0, 60, "坡度"}};
        const char* rocks[] = {"煤", "半煤岩", "岩"};
        for (int i = 0; i < rows; ++i)
            roads.aRows.push_back({{std::to_string(i + 1), Name(i), std::to_string(100 + i % 900),
                                    rocks[i % 3], std::to_string(i % 12)},
                                   0});
        roadways = (dir / "roads.lui").string();
        WriteListContentFile(roadways, roads);
    }
    ~CBenchHome() { std::filesystem::remove_all(dir); }
};

// Runs the editor with the steps, the module's resources in effect.
void RunEditor(const std::function<void(CDialogDriver&, CDlgInfoPlan&)>& steps) {
    bench::CEditorUser user;
    user.steps = steps;
    CUserScope scope(&user);
    CResourceGuard resources(&ModuleResources());
    CDlgInfoPlan dlg;
    dlg.DoModal();
}

// Fills the editor with `rows` rows, each of its own roadway but the last `free` ones, which
// stay on offer.
void FillPlan(CDlgInfoPlan& dlg, const std::string& roadways, int rows, int free = 0) {
    dlg.m_roadways.ReadRoadwayFile(roadways);
    dlg.m_aWorkChoices.assign(dlg.m_roadways.GetNames().end() - free,
                              dlg.m_roadways.GetNames().end());
    for (int i = 0; i < rows; ++i) {
        const int r = dlg.m_grid.InsertRow("", -1);
        dlg.m_grid.SetItemText(r, kColTeam, dlg.m_aTeamNames[static_cast<size_t>(i) % 4].c_str());
        dlg.m_grid.SetItemText(r, kColName, Name(i).c_str());
        dlg.m_grid.SetItemText(r, kColQuantity, std::to_string(100 + i % 900).c_str());
        dlg.m_grid.SetItemText(r, kColAdvance, "100");
        dlg.m_grid.SetItemText(r, kColDuration, "30");
    }
    dlg.FillColumnChoices(kColName, dlg.m_aWorkChoices);
}

void BM_PlanFileWrite(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    CBenchHome home(rows);
    const std::string path = (home.dir / "plan.lup").string();
    RunEditor([&](CDialogDriver&, CDlgInfoPlan& dlg) {
        FillPlan(dlg, home.roadways, rows);
        for (auto _ : state)
            if (!dlg.SerializePlan(path, TRUE)) state.SkipWithError("the plan was not written");
    });
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_PlanFileRead(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    CBenchHome home(rows);
    const std::string path = (home.dir / "plan.lup").string();
    RunEditor([&](CDialogDriver&, CDlgInfoPlan& dlg) {
        FillPlan(dlg, home.roadways, rows);
        dlg.SerializePlan(path, TRUE);
        for (auto _ : state) {
            state.PauseTiming();
            dlg.m_grid.DeleteAllItems();
            state.ResumeTiming();
            if (!dlg.SerializePlan(path, FALSE)) state.SkipWithError("the plan was not read");
        }
        if (dlg.m_grid.GetRowCount() != rows + 1) state.SkipWithError("rows were lost");
    });
}

// A plan in the making: N rows with names, a quarter as many roadways still on offer. The
// last row takes one of two of them, the other one each time: the old name goes back among
// the choices, the new one leaves them, the row takes its values.
void BM_EditorPickWorkName(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const int free = rows / 4;
    CBenchHome home(rows + free);
    RunEditor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        FillPlan(dlg, home.roadways, rows, free);
        CGridDriver g(d, IDC_PLAN_GRID);
        const int row = dlg.m_grid.GetRowCount() - 1;
        g.ScrollIntoView(row, kColName);
        g.PickChoice(row, kColName, Name(rows));  // the row's own name goes back once
        int n = 1;
        for (auto _ : state) g.PickChoice(row, kColName, Name(rows + (n++ % 2)));
        if (dlg.m_aWorkChoices.size() != static_cast<size_t>(free))
            state.SkipWithError("the choices went wrong");
    });
}

// The editor's start with a team file of N teams: the hidden team list's load, the team
// names, the empty grid and the team totals list of N items, each "0".
void BM_PlanEditorStart(benchmark::State& state) {
    const auto teams = static_cast<int>(state.range(0));
    CBenchHome home(0, teams);
    int items = 0;
    for (auto _ : state)
        RunEditor(
            [&](CDialogDriver&, CDlgInfoPlan& dlg) { items = dlg.m_listTotals.GetItemCount(); });
    if (items != teams) state.SkipWithError("the totals list lost teams");
}

}  // namespace

BENCHMARK(BM_PlanFileWrite)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanFileRead)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPickWorkName)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanEditorStart)
    ->ArgName("teams")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
