// make-plan over generated plans of N rows and 100 teams, as a plan CSV and as plan JSON:
// reading, the editor's rules row by row, and writing the plan file and its companion.
// The target: a plan of 2,000 rows in 1 s or less.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "makeplan/MakePlanFiles.h"
#include "PlanGenerator.h"
#include "planjson/PlanJson.h"
#include "plan/ListContentFile.h"
#include "text/gbk.h"

namespace {

// A CSV field in quotes, in UTF-8.
std::string Field(const std::string& gbk) {
    std::string utf8 = GbkToUtf8Lossy(gbk), quoted = "\"";
    for (char c : utf8) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The generated plan as the editor could have it: a parallel work that names a work in
// segments, which the editor never offers, runs alone instead.
std::unique_ptr<CChartTracerDoc> TypablePlan(int rows) {
    auto doc = bench::MakePlan(rows, 100);
    std::map<std::string, int> uses;
    for (size_t r = 0; r < doc->m_aRows.size(); ++r) ++uses[(*doc->m_aRows[r])[kColName]];
    std::map<std::string, bool> segmented;
    for (size_t r = 0; r < doc->m_aRows.size(); ++r) {
        const std::string& name = (*doc->m_aRows[r])[kColName];
        segmented[name] = segmented[name] || uses[name] > 1 || doc->m_aSegment[r];
    }
    for (auto& row : doc->m_aRows)
        if ((*row)[kColParallel] != "无" && segmented[(*row)[kColParallel]])
            (*row)[kColParallel] = "无";
    return doc;
}

std::string PlanCsv(const CChartTracerDoc& doc) {
    std::string csv = "team,name,quantity,lithology,slope,advance,duration,segment,parallel\r\n";
    for (size_t r = 0; r < doc.m_aRows.size(); ++r) {
        const CPlanRow& row = *doc.m_aRows[r];
        for (int c : {kColTeam, kColName, kColQuantity, kColLithology, kColSlope, kColAdvance,
                      kColDuration})
            csv += Field(row[c]) + ",";
        csv += std::string(doc.m_aSegment[r] ? "1" : "0") + "," + Field(row[kColParallel]) + "\r\n";
    }
    return csv;
}

struct CMakePlanHome {
    std::filesystem::path dir;
    explicit CMakePlanHome(const CChartTracerDoc& doc) {
        dir = std::filesystem::temp_directory_path() /
              ("jxtp-bench-makeplan-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        CListContent teams;
        teams.aColumns = {{2, 69, "序号"}, {2, 259, "队组名称"}};
        for (size_t i = 0; i < doc.m_aTeams.size(); ++i)
            teams.aRows.push_back({{std::to_string(i + 1), doc.m_aTeams[i]}, 0});
        WriteListContentFile((dir / "TracerGroup.dat").string(), teams);
    }
    ~CMakePlanHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void MakePlanFrom(benchmark::State& state, bool bJson) {
    const auto doc = TypablePlan(static_cast<int>(state.range(0)));
    const std::string input = bJson ? WritePlanJson(*doc) : PlanCsv(*doc);
    const CMakePlanHome home(*doc);
    const std::string teams = (home.dir / "TracerGroup.dat").string();
    const std::string out = (home.dir / "plan.lup").string();
    for (auto _ : state) {
        const CMakePlanOutcome outcome = MakePlanFiles(input, teams, out, false);
        if (outcome.nStatus != 0) {
            state.SkipWithError(outcome.strError.c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

void BM_MakePlanFromCsv(benchmark::State& state) { MakePlanFrom(state, false); }
void BM_MakePlanFromJson(benchmark::State& state) { MakePlanFrom(state, true); }

BENCHMARK(BM_MakePlanFromCsv)->Arg(250)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_MakePlanFromJson)->Arg(250)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
