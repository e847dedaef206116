// The editable list's content file over lists of five columns and N rows, as a roadway
// list holds them: writing a filled list, and reading the file (verifying it, then loading
// it) into an empty list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "controls/GridListCtrl.h"
#include "toolkit/wnd.h"

namespace {

// A parent window with an initialised list in it, five columns and no rows.
struct CBenchList {
    // Declared before the list so that it is constructed first and destroyed last: the list's
    // parent outlives it.
    CWnd parent;
    CGridListCtrl list;

    CBenchList() {
        parent.Create("", "", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 400, 300),
                    &parent, 1);
        list.Init();
        AddColumns();
    }
    void AddColumns() {
        const char* titles[] = {"序号", "巷道名称", "工程量", "岩性", "坡度"};
        for (int i = 0; i < 5; ++i) list.InsertColumn(i, titles[i], LVCFMT_CENTER, 80);
    }
    // Expects the columns in place and no rows. Values cycle with the row index: i = 901 gives
    // number 902, quantity 101.5, the second rock and slope 1.
    void Fill(int rows) {
        const char* rocks[] = {"煤", "半煤岩", "岩"};
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i + 1);
            list.InsertItem(i, n.c_str());
            list.SetItemText(i, 1, (std::string("运输顺槽") += n).c_str());
            list.SetItemText(i, 2, (std::to_string(100 + i % 900) += ".5").c_str());
            list.SetItemText(i, 3, rocks[i % 3]);
            list.SetItemText(i, 4, std::to_string(i % 12).c_str());
        }
    }
    // Takes the columns away as well as the rows, always at index 0 until the deletion fails.
    // Nothing here adds them again, so a load after this starts from a bare list.
    void Empty() {
        list.DeleteAllItems();
        while (list.DeleteColumn(0)) {
        }
    }
};

// The process id keeps concurrent runs apart, and the tag keeps the two benchmarks' files apart at
// the same row count.
std::string BenchPath(const char* what, int rows) {
    return (std::filesystem::temp_directory_path() /
            ("jxtp-bench-" + std::to_string(::getpid()) + "-" + what + "-" + std::to_string(rows) +
             ".dat"))
        .string();
}

void BM_ListStore(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    CBenchList b;
    b.Fill(rows);
    const std::string path = BenchPath("store", rows);
    // Each write goes to the same path, so those after the first find the previous file there.
    for (auto _ : state) {
        if (!b.list.StoreObject(path, TRUE)) state.SkipWithError("the list was not written");
    }
    // The size must be taken before the file is removed below.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetComplexityN(rows);
    std::remove(path.c_str());
}

void BM_ListLoad(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::string path = BenchPath("load", rows);
    CBenchList b;
    {
        // Scoped so that the filled source list is gone before the timing starts.
        CBenchList source;
        source.Fill(rows);
        if (!source.list.StoreObject(path, TRUE)) state.SkipWithError("no file to read");
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied at the start of a pass, not at its end, so the last load's rows remain for the
        // count check after the loop.
        b.Empty();
        state.ResumeTiming();
        if (!b.list.StoreObject(path, FALSE)) state.SkipWithError("the list was not read");
    }
    if (b.list.GetItemCount() != rows) state.SkipWithError("rows were lost");
    state.SetComplexityN(rows);
    std::remove(path.c_str());
}

}  // namespace

// Runs at 1000, 10000 and 100000 rows; the linear fit uses the row count given to SetComplexityN.
BENCHMARK(BM_ListStore)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ListLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
