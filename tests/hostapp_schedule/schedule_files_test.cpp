// The schedule's files: jxtp-host chart --schedule writes the fixture's CSV and JSON byte for
// byte and a workbook that openpyxl reads back as the CSV; a scenario's export schedule gives
// the same as chart for the demo's plan; refusals and failures write nothing and say why,
// and the next run writes the file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scenario/ScenarioPlayer.h"
#include "scenario/ScenarioTokens.h"
#include "schedule/ScheduleXlsx.h"
#include "support/testsupport.h"

namespace {

const std::string kHost = JXTP_HOST;
const std::string kFixture = std::string(JXTP_SCHEDULE_FIXTURES) + "/schedule-fixture.json";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs jxtp-host with the arguments; its standard output, and its standard error in *pErr.
std::string Host(const std::string& args, int* pStatus, std::string* pErr = nullptr) {
    const TempDir errDir;
    const std::string err = errDir.path() + "/err.txt";
    const std::string out = RunCommand(kHost + " " + args + " 2>" + err, pStatus);
    if (pErr) *pErr = ReadBytes(err);
    return out;
}

// The openpyxl read-back of a workbook against its CSV; "" when they agree.
std::string CheckWorkbook(const std::string& xlsx, const std::string& csv,
                          const std::string& sheet) {
    int status = 0;
    const std::string said =
        RunCommand("/usr/bin/python3 " + std::string(JXTP_SCHEDULE_FIXTURES) +
                       "/check_schedule_xlsx.py '" + xlsx + "' '" + csv + "' '" + sheet + "' 2>&1",
                   &status);
    return status == 0 ? "" : said + " (status " + std::to_string(status) + ")";
}

const char8_t kFixtureCsv[] =
    u8"序号,队别,工程名称,分段,平行工程,工期(天),开始日期,结束日期\r\n"
    u8"1,甲队,A巷,,无,30,2024-11-01,2024-11-30\r\n"
    u8"2,甲队,B巷,,无,61,2024-12-01,2025-01-30\r\n"
    u8"3,甲队,C巷,,B巷,10,2024-12-01,2024-12-10\r\n"
    u8"4,甲队,D巷,1,无,30,2025-01-31,2025-02-28\r\n"
    u8"5,甲队,E巷,,无,3,2025-03-01,2025-03-03\r\n"
    u8"6,乙队,D巷,2,无,40,2024-12-20,2025-01-28\r\n"
    u8"11,乙队,J巷,,无,0,2025-01-29,2025-01-28\r\n"
    u8"12,乙队,\"K,巷\"\"\",,无,400,2025-01-29,2026-03-02\r\n"
    u8"\r\n"
    u8"未画出的行\r\n"
    u8"序号,原因\r\n"
    u8"7,工期为空\r\n"
    u8"8,队别不在队组中\r\n"
    u8"9,队别为空\r\n"
    u8"10,所平行的工程“A巷”不是本队画出的工程\r\n"
    u8"13,平行工程为空\r\n";

const char8_t kFixtureJson[] =
    u8R"({
 "name": "schedule-fixture",
 "rows": [
  {
   "row": 1,
   "team": "甲队",
   "work": "A巷",
   "segment": null,
   "parallel": "无",
   "days": 30,
   "start": "2024-11-01",
   "end": "2024-11-30"
  },
  {
   "row": 2,
   "team": "甲队",
   "work": "B巷",
   "segment": null,
   "parallel": "无",
   "days": 61,
   "start": "2024-12-01",
   "end": "2025-01-30"
  },
  {
   "row": 3,
   "team": "甲队",
   "work": "C巷",
   "segment": null,
   "parallel": "B巷",
   "days": 10,
   "start": "2024-12-01",
   "end": "2024-12-10"
  },
  {
   "row": 4,
   "team": "甲队",
   "work": "D巷",
   "segment": 1,
   "parallel": "无",
   "days": 30,
   "start": "2025-01-31",
   "end": "2025-02-28"
  },
  {
   "row": 5,
   "team": "甲队",
   "work": "E巷",
   "segment": null,
   "parallel": "无",
   "days": 3,
   "start": "2025-03-01",
   "end": "2025-03-03"
  },
  {
   "row": 6,
   "team": "乙队",
   "work": "D巷",
   "segment": 2,
   "parallel": "无",
   "days": 40,
   "start": "2024-12-20",
   "end": "2025-01-28"
  },
  {
   "row": 11,
   "team": "乙队",
   "work": "J巷",
   "segment": null,
   "parallel": "无",
   "days": 0,
   "start": "2025-01-29",
   "end": "2025-01-28"
  },
  {
   "row": 12,
   "team": "乙队",
   "work": "K,巷\"",
   "segment": null,
   "parallel": "无",
   "days": 400,
   "start": "2025-01-29",
   "end": "2026-03-02"
  }
 ],
 "left_out": [
  {
   "row": 7,
   "reason": "工期为空"
  },
  {
   "row": 8,
   "reason": "队别不在队组中"
  },
  {
   "row": 9,
   "reason": "队别为空"
  },
  {
   "row": 10,
   "reason": "所平行的工程“A巷”不是本队画出的工程"
  },
  {
   "row": 13,
   "reason": "平行工程为空"
  }
 ]
}
)";

TEST(ScheduleFiles, TheFixturesScheduleIsWrittenByteForByte) {
    struct Case {
        const char* file;
        const char8_t* expected;
    };
    for (const Case c :
         {Case{"schedule-fixture.csv", kFixtureCsv}, Case{"schedule-fixture.json", kFixtureJson},
          Case{"UPPER.CSV", kFixtureCsv}}) {
        SCOPED_TRACE(c.file);
        const TempDir dir;
        const std::string out = dir.path() + "/" + c.file;
        int status = -1;
        std::string err;
        EXPECT_EQ(Host("chart " + kFixture + " --schedule " + out, &status, &err), "");
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(ReadBytes(out), Utf8(c.expected));
    }
    // "-" is the standard output, as CSV, and no map dump comes with it.
    int status = -1;
    EXPECT_EQ(Host("chart " + kFixture + " --schedule -", &status), Utf8(kFixtureCsv));
    EXPECT_EQ(status, 0);
}

TEST(ScheduleFiles, TheWorkbookHoldsTheCsvsCells) {
    for (const std::string& plan : {kFixture, std::string(JXTP_SAMPLES) + "/plan-sample.json",
                                    std::string(JXTP_SAMPLES) + "/demo/demo-plan.json"}) {
        SCOPED_TRACE(plan);
        const TempDir dir;
        const std::string xlsx = dir.path() + "/s.xlsx", csv = dir.path() + "/s.csv";
        int status = -1;
        std::string err;
        Host("chart " + plan + " --schedule " + xlsx + " --schedule " + csv, &status, &err);
        ASSERT_EQ(status, 0) << err;
        const std::string name = std::filesystem::path(plan).stem();
        EXPECT_EQ(CheckWorkbook(xlsx, csv, name), "");
    }
}

// A sheet name holds no character a spreadsheet refuses and at most 31 characters.
TEST(ScheduleFiles, TheSheetIsNamedAfterThePlan) {
    std::string thirtyOne, fortyWide;  // characters of three bytes each
    for (int i = 0; i < 40; ++i) {
        if (i < 31) thirtyOne += Utf8(u8"巷");
        fortyWide += Utf8(u8"巷");
    }
    struct Case {
        std::string plan, sheet;
    };
    const Case cases[] = {
        {"plan-sample", "plan-sample"}, {"a[b]c:d*e?f/g\\h", "a_b_c_d_e_f_g_h"},
        {"'quoted'", "_quoted_"},       {fortyWide, thirtyOne},
        {"", Utf8(u8"计划")},           {Utf8(u8"未画出的行"), Utf8(u8"计划")},
    };
    for (const Case& c : cases) EXPECT_EQ(ScheduleSheetName(c.plan), c.sheet) << c.plan;
}

// Options that name no schedule, or a schedule over the plan, are refused before anything is
// drawn or written.
TEST(ScheduleFiles, AScheduleOptionThatCannotBeWrittenIsRefused) {
    const TempDir dir;
    const std::string plan = dir.path() + "/plan.json";
    std::filesystem::copy_file(kFixture, plan);
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"no value", "--schedule", "--schedule needs a value"},
        {"another format", "--schedule " + dir.path() + "/s.txt",
         "--schedule writes a file ending in .csv, .json or .xlsx, not '" + dir.path() + "/s.txt'"},
        {"the plan itself", "--svg " + dir.path() + "/c.svg --schedule " + plan, plan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = -1;
        std::string err;
        EXPECT_EQ(Host("chart " + plan + " " + c.args, &status, &err), "");
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(ReadBytes(plan), ReadBytes(kFixture));
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"plan.json"});
    }
}

// A schedule that cannot be written fails the run with status 1 and its message; the other
// outputs are still written, and the next run writes the schedule whole.
TEST(ScheduleFiles, AFailedScheduleFailsAloneAndTheNextRunWritesIt) {
    for (const char* file : {"s.csv", "s.json", "s.xlsx"}) {
        SCOPED_TRACE(file);
        const TempDir dir;
        const std::string out = dir.path() + "/" + file, svg = dir.path() + "/c.svg";
        std::filesystem::create_directory(out);  // a folder where the file would go
        int status = -1;
        std::string err;
        Host("chart " + kFixture + " --svg " + svg + " --schedule " + out, &status, &err);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.rfind("jxtp-host chart: cannot write " + out, 0), 0u) << err;
        EXPECT_TRUE(std::filesystem::is_directory(out));
        EXPECT_NE(ReadBytes(svg).find("<svg"), std::string::npos);

        std::filesystem::remove(out);
        Host("chart " + kFixture + " --schedule " + out, &status, &err);
        EXPECT_EQ(status, 0) << err;
        EXPECT_FALSE(ReadBytes(out).empty());
    }
}

// A program without the spreadsheet library beside it writes no workbook and says why; its
// other schedules are still written.
TEST(ScheduleFiles, AWorkbookWithoutTheSpreadsheetLibraryFails) {
    const TempDir dir;
    const std::string host = dir.path() + "/jxtp-host";
    std::filesystem::copy_file(kHost, host);
    int status = -1;
    const std::string out = RunCommand(host + " chart " + kFixture + " --schedule " + dir.path() +
                                           "/s.xlsx --schedule " + dir.path() + "/s.csv 2>&1",
                                       &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.rfind("jxtp-host chart: cannot write " + dir.path() +
                            "/s.xlsx: cannot load the spreadsheet library: " + dir.path() +
                            "/libjxtp_xlsx.so: ",
                        0),
              0u)
        << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/s.xlsx"));
    EXPECT_EQ(ReadBytes(dir.path() + "/s.csv"), Utf8(kFixtureCsv));
}

// The demo session's export schedule gives what chart gives for the same plan in JSON.
TEST(ScheduleFiles, TheScenariosScheduleIsTheChartSubcommands) {
    const TempDir home;
    const std::string h = home.path(), samples = JXTP_SAMPLES;
    std::filesystem::copy_file(samples + "/demo/demo.txt", h + "/demo.txt");
    std::ofstream(h + "/demo.txt", std::ios::app) << "export schedule \"@home/s.csv\"\n"
                                                  << "export schedule \"@home/s.json\"\n"
                                                  << "export schedule \"@home/s.xlsx\"\n";
    int status = -1;
    std::string err;
    Host("make-roadways " + samples + "/roadways-sample.csv " + h + "/roads.lui", &status, &err);
    ASSERT_EQ(status, 0) << err;
    Host("--module " + std::string(JXTP_MODULE) + " --home " + h + " run " + h + "/demo.txt",
         &status, &err);
    ASSERT_EQ(status, 0) << err;
    Host("chart " + samples + "/demo/demo-plan.json --schedule " + h + "/c.csv --schedule " + h +
             "/c.json",
         &status, &err);
    ASSERT_EQ(status, 0) << err;

    EXPECT_EQ(ReadBytes(h + "/s.csv"), ReadBytes(h + "/c.csv"));
    nlohmann::json scenario = nlohmann::json::parse(ReadBytes(h + "/s.json"));
    nlohmann::json chart = nlohmann::json::parse(ReadBytes(h + "/c.json"));
    EXPECT_EQ(scenario["name"], "s");  // named after the file it is written to
    EXPECT_EQ(chart["name"], "demo-plan");
    EXPECT_EQ(scenario["rows"], chart["rows"]);
    EXPECT_EQ(scenario["left_out"], chart["left_out"]);
    EXPECT_FALSE(chart["rows"].empty());
    EXPECT_EQ(CheckWorkbook(h + "/s.xlsx", h + "/c.csv", "s"), "");
}

// Without a drawn chart, or to a file of another kind, export schedule fails the run with
// its message and writes nothing; the run stops there.
TEST(ScheduleFiles, AScenariosScheduleWithoutAChartFails) {
    struct Case {
        const char* line;
        const char* why;
    };
    for (const Case c :
         {Case{"export schedule s.csv", "no schedule: no chart has been drawn yet"},
          Case{"export schedule s.txt",
               "the schedule is written to a file ending in .csv, .json or .xlsx"}}) {
        SCOPED_TRACE(c.line);
        const TempDir dir;
        std::vector<ScenarioLine> lines;
        std::string error;
        ASSERT_TRUE(
            ParseScenario(std::string(c.line) + "\nexport json after.json\n", &lines, &error))
            << error;
        CScenarioPlayer player(CommandModule{}, std::move(lines), dir.path());
        EXPECT_FALSE(player.Play());
        EXPECT_EQ(player.Failure(), std::string("line 1: ") + c.line + "\n  " + c.why);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

}  // namespace
