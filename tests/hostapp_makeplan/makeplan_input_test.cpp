// make-plan's reading of plans: the faults of a plan CSV or plan JSON, each one message that
// names its line and column or its field; the same plan in JSON and in CSV (GBK, with quotes)
// makes the same files; the teams the team file lacks.
#include <gtest/gtest.h>

#include "makeplan/MakePlan.h"
#include "makeplan/MakePlanFiles.h"
#include "archive/file.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"
#include "text/gbk.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct FaultCase {
    const char* what;
    const char8_t* input;
    const char8_t* message;
};

const FaultCase kFaults[] = {
    {"an advance with a fraction", u8"name,advance\nA,1\nB,2.5\n",
     u8"line 3, column 2 (advance): \"2.5\" is not a whole number of metres a month"},
    {"a duration with a sign", u8"工期,工程名称\n-5,A\n",
     u8"line 2, column 1 (工期): \"-5\" is not a whole number of days"},
    {"a parallel work of another team",
     u8"team,name,parallel\n综掘一队,A,\n综掘二队,B,A\n",
     u8"line 3, column 3 (parallel): \"A\" names no work of another row of team \"综掘二队\""},
    {"a parallel work in segments",
     u8"team,name,parallel\n综掘一队,A,\n综掘一队,A,\n综掘一队,B,A\n",
     u8"line 4, column 3 (parallel): \"A\" names no work of another row of team \"综掘一队\""},
    {"a row beside itself", u8"team,name,parallel\n综掘一队,A,A\n",
     u8"line 2, column 3 (parallel): \"A\" names no work"},
    {"a parallel work for a row without team", u8"team,name,parallel\n综掘一队,A,\n,B,A\n",
     u8"line 3, column 3 (parallel): \"A\" is not a parallel work: a row without a team"},
    {"a text GBK cannot hold", u8"name,lithology\nA,\"x\ny\"\nB,\U0001F600\n",
     u8"line 4, column 2 (lithology): \"\U0001F600\" has no GBK form"},
    {"an empty work name", u8"name,team\nA,\n , 综掘一队\n", u8"line 3, column 1 (name): the work name is empty"},
    {"a quantity that is no number", u8"name,quantity\nA,12m\n",
     u8"line 2, column 2 (quantity): \"12m\" is not a quantity"},
    {"a segment that is neither yes nor no", u8"name,分段\nA,maybe\n",
     u8"line 2, column 2 (分段): \"maybe\" is not"},
    {"no name column", u8"team,advance\n", u8"line 1: the header has no name column"},
    {"a column named twice", u8"name,工程名称\n", u8"line 1: columns 1 and 2 both name the name"},
    {"a JSON row of a team the plan lacks",
     u8R"({"teams": ["综掘一队"], "rows": [{"team": "综掘一队", "name": "A"},
           {"team": "综掘九队", "name": "B"}]})",
     u8"rows[1].team: \"综掘九队\" is not among the plan's teams"},
    {"a JSON advance that is not whole",
     u8R"({"teams": [], "rows": [{"name": "A", "advance": 12.5}]})",
     u8"rows[0].advance: \"12.5\" is not a whole number"},
    {"a JSON text GBK cannot hold", u8R"({"teams": [], "rows": [{"name": "A\u00e9\ud83d\ude00"}]})",
     u8"rows[0].name: the text cannot be written in GBK"},
    {"a JSON parallel work of no row",
     u8R"({"teams": ["T"], "rows": [{"team": "T", "name": "A", "parallel": "Z"}]})",
     u8"rows[0].parallel: \"Z\" names no work"},
};

class MakePlanFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(MakePlanFaults, OneMessageNamesTheLineAndColumnOrTheField) {
    CPlanInput input;
    input.aTeams = {"kept"};
    std::string error;
    EXPECT_FALSE(ReadPlanInput(U8(GetParam().input), &input, &error));
    EXPECT_NE(error.find(U8(GetParam().message)), std::string::npos) << error;
    EXPECT_EQ(input.aTeams, std::vector<std::string>{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Inputs, MakePlanFaults, testing::ValuesIn(kFaults));

// 分段 is no for empty, 0, 否 and false, yes for 1, 是 and true; English words and column
// names in any case.
TEST(MakePlanSegments, TheSegmentFieldsWordsForYesAndNo) {
    CPlanInput input;
    std::string error;
    ASSERT_TRUE(ReadPlanInput(U8(u8"NAME,Segment\nA,\nB,0\nC,否\nD,False\nE,1\nF,是\nG,TRUE\n"),
                              &input, &error))
        << error;
    std::string ticks;
    for (const CPlanInputRow& row : input.aRows) ticks += row.bSegment ? "y" : "n";
    EXPECT_EQ(ticks, "nnnnyyy");
}

class MakePlanFiles_ : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    TempDir dir;
};

// The same plan as JSON and as a GBK CSV with a quoted field and CRLF lines.
TEST_F(MakePlanFiles_, JsonAndGbkCsvOfOnePlanMakeTheSameFiles) {
    const std::string json = U8(
        u8R"({"teams": ["综掘一队", "综掘二队"], "roadways": ["ignored"],
            "rows": [{"team": "综掘一队", "name": "运输巷", "quantity": 250, "advance": 100,
                      "segment": true},
                     {"team": "综掘二队", "name": "切,眼", "quantity": "120", "lithology": "煤",
                      "advance": "60", "duration": 30},
                     {"team": "综掘二队", "name": "运输巷", "parallel": "切,眼"}]})");
    std::string csv;
    ASSERT_TRUE(Utf8ToGbk(U8(u8"组别,工程名称,工程量,岩性,进度,工期,分段,平行工程\r\n"
                             u8"综掘一队,运输巷,250,,100,,是,\r\n"
                             u8"综掘二队,\"切,眼\",120,煤,60,30,,\r\n"
                             u8"综掘二队,运输巷,,,,,否,\"切,眼\"\r\n"),
                          &csv));
    for (const auto& [in, out] : {std::pair{json, "json.lup"}, std::pair{csv, "csv.lup"}}) {
        const CMakePlanOutcome o = MakePlanFiles(in, Path("TracerGroup.dat"), Path(out), true);
        ASSERT_EQ(o.nStatus, 0) << o.strError;
    }
    EXPECT_EQ(Hex(ReadBytes(Path("json.lup"))), Hex(ReadBytes(Path("csv.lup"))));
    EXPECT_EQ(Hex(ReadBytes(Path("json.lub"))), Hex(ReadBytes(Path("csv.lub"))));
}

TEST_F(MakePlanFiles_, TeamsOfTheRowsThatTheTeamFileLacksAreNamedOnceInOrder) {
    CPlanInput input;
    std::string error;
    ASSERT_TRUE(ReadPlanInput(U8(u8"team,name\nC,1\nA,2\nC,3\n,4\nB,5\n"), &input, &error)) << error;
    EXPECT_EQ(MissingTeams(input, {"A"}), (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(MissingTeams(input, {"B", "C", "A"}).empty());
}

// A write that fails is status 1 naming the file; the plan file that could not be written
// keeps its old bytes, and a companion that could not be written follows a plan that was.
TEST_F(MakePlanFiles_, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string csv = "name,advance\nA,10\n";
    ASSERT_EQ(MakePlanFiles(csv, Path("T.dat"), Path("p.lup"), false).nStatus, 0);
    const std::string plan = ReadBytes(Path("p.lup")), roadways = ReadBytes(Path("p.lub"));
    const std::string other = "name,advance\nB,20\n";
    // The writes of a whole run: the last one is the companion's.
    int total = 0;
    SetFileWriteFaultHook([&](int) { return ++total > 0; });
    ASSERT_EQ(MakePlanFiles(other, Path("T.dat"), Path("q.lup"), false).nStatus, 0);
    for (const int failing : {1, total}) {
        int writes = 0;
        SetFileWriteFaultHook([&](int) { return ++writes != failing; });
        const CMakePlanOutcome o = MakePlanFiles(other, Path("T.dat"), Path("p.lup"), false);
        SetFileWriteFaultHook(nullptr);
        EXPECT_EQ(o.nStatus, 1) << failing;
        EXPECT_NE(o.strError.find(failing == 1 ? "/p.lup: cannot write" : "/p.lub: cannot write"),
                  std::string::npos)
            << o.strError;
        EXPECT_EQ(ReadBytes(Path("p.lub")), roadways);
        if (failing == 1) EXPECT_EQ(ReadBytes(Path("p.lup")), plan);
        else EXPECT_NE(ReadBytes(Path("p.lup")), plan);
    }
    // The next run, with nothing failing, writes both files whole.
    ASSERT_EQ(MakePlanFiles(other, Path("T.dat"), Path("p.lup"), false).nStatus, 0);
    EXPECT_EQ(ReadBytes(Path("p.lup")), ReadBytes(Path("q.lup")));
    EXPECT_EQ(ReadBytes(Path("p.lub")), ReadBytes(Path("q.lub")));
}

}  // namespace
