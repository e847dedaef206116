// jxtp-host make-plan, run as a user runs it: the files it writes, the teams the team file
// lacks (refused in one message, or appended with --add-teams keeping the file's rows and
// columns), faults that leave every file as it was, and usage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/files_fixture.h"
#include "plan/ListContentFile.h"
#include "support/testsupport.h"
#include "text/gbk.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Outcome {
    int status = -1;
    std::string out, err;
};

class MakePlanCommand : public testing::Test {
protected:
    MakePlanCommand() {
        CListContent teams;
        teams.aColumns = {{0, 40, Gbk(u8"序号")}, {2, 90, Gbk(u8"队组名称")}, {1, 30, "x"}};
        teams.aRows = {{{"1", Gbk(u8"综掘一队"), "note"}, 7}};
        EXPECT_TRUE(WriteListContentFile(Path("TracerGroup.dat"), teams));
        Write("plan.csv", u8"组别,工程名称,工程量,进度\n综掘一队,运输巷,250,100\n"
                          u8"炮掘三队,回风巷,205,100\n综掘二队,切眼,120,60\n");
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    void Write(const std::string& name, const char8_t* text) const {
        std::ofstream(Path(name), std::ios::binary) << U8(text);
    }
    Outcome Run(const std::string& args) const {
        const std::string line = std::string(JXTP_HOST) + " --home " + dir.path() +
                                 " make-plan " + args + " >" + Path("stdout") + " 2>" +
                                 Path("stderr");
        const int rc = std::system(line.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(Path("stdout")),
                ReadBytes(Path("stderr"))};
    }
    TempDir dir;
};

TEST_F(MakePlanCommand, TeamsTheTeamFileLacksAreRefusedInOneMessage) {
    const std::string teams = ReadBytes(Path("TracerGroup.dat"));
    const Outcome o = Run(Path("plan.csv") + " " + Path("p.lup"));
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(U8(u8"lacks the teams \"炮掘三队\", \"综掘二队\" of the plan's rows")),
              std::string::npos)
        << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("p.lup")));
    EXPECT_FALSE(std::filesystem::exists(Path("p.lub")));
    EXPECT_EQ(ReadBytes(Path("TracerGroup.dat")), teams);
}

TEST_F(MakePlanCommand, AddTeamsAppendsThemKeepingTheRowsAndColumns) {
    const Outcome o = Run("--add-teams " + Path("plan.csv") + " " + Path("p.lup"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(U8(u8"added \"炮掘三队\", \"综掘二队\"")), std::string::npos) << o.out;
    CListContent teams;
    ASSERT_EQ(ReadListContentFile(Path("TracerGroup.dat"), &teams), DataFileStatus::ok);
    ASSERT_EQ(teams.aColumns.size(), 3u);
    EXPECT_EQ(teams.aColumns[1].nWidth, 90);
    ASSERT_EQ(teams.aRows.size(), 3u);
    EXPECT_EQ(teams.aRows[0].aTexts, (std::vector<std::string>{"1", Gbk(u8"综掘一队"), "note"}));
    EXPECT_EQ(teams.aRows[0].nData, 7u);
    EXPECT_EQ(teams.aRows[1].aTexts, (std::vector<std::string>{"2", Gbk(u8"炮掘三队"), ""}));
    EXPECT_EQ(teams.aRows[2].aTexts, (std::vector<std::string>{"3", Gbk(u8"综掘二队"), ""}));
    // The plan counts the teams of the file it was made with.
    const std::string plan = ReadBytes(Path("p.lup"));
    ASSERT_GT(plan.size(), 45u);
    EXPECT_EQ(plan.substr(41, 4), std::string("\x03\0\0\0", 4));
    EXPECT_TRUE(std::filesystem::exists(Path("p.lub")));
    // A second run finds every team.
    EXPECT_EQ(Run(Path("plan.csv") + " " + Path("q.lup")).status, 0);
    EXPECT_EQ(ReadBytes(Path("q.lup")), plan);
}

// Without a team file the rows' teams are all lacking; --add-teams makes the file with the
// two columns the team dialog gives a file it starts without.
TEST_F(MakePlanCommand, AddTeamsMakesAMissingTeamFileAsTheTeamDialogDoes) {
    std::filesystem::remove(Path("TracerGroup.dat"));
    const Outcome refused = Run(Path("plan.csv") + " " + Path("p.lup"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(U8(u8"is missing: the teams \"综掘一队\", \"炮掘三队\", \"综掘二队\"")),
              std::string::npos)
        << refused.err;
    ASSERT_EQ(Run("--add-teams " + Path("plan.csv") + " " + Path("p.lup")).status, 0);
    CListContent teams;
    ASSERT_EQ(ReadListContentFile(Path("TracerGroup.dat"), &teams), DataFileStatus::ok);
    ASSERT_EQ(teams.aColumns.size(), 2u);
    EXPECT_EQ(teams.aColumns[0].strTitle + "/" + std::to_string(teams.aColumns[0].nFormat) + "/" +
                  std::to_string(teams.aColumns[0].nWidth) + " " + teams.aColumns[1].strTitle +
                  "/" + std::to_string(teams.aColumns[1].nFormat) + "/" +
                  std::to_string(teams.aColumns[1].nWidth),
              Gbk(u8"序号") + "/2/69 " + Gbk(u8"队组名称") + "/2/259");
    ASSERT_EQ(teams.aRows.size(), 3u);
    EXPECT_EQ(teams.aRows[2].aTexts, (std::vector<std::string>{"3", Gbk(u8"综掘二队")}));
}

TEST_F(MakePlanCommand, AFaultLeavesEveryFileAsItWas) {
    Write("bad.csv", u8"组别,工程名称,进度\n综掘一队,运输巷,1\n综掘一队,回风巷,1/2\n");
    Write("p.lup", u8"old plan");
    Write("p.lub", u8"old roadways");
    const std::string teams = ReadBytes(Path("TracerGroup.dat"));
    const Outcome o = Run("--add-teams " + Path("bad.csv") + " " + Path("p.lup"));
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(U8(u8"bad.csv, line 3, column 3 (进度): \"1/2\" is not a whole number")),
              std::string::npos)
        << o.err;
    EXPECT_EQ(ReadBytes(Path("p.lup")), "old plan");
    EXPECT_EQ(ReadBytes(Path("p.lub")), "old roadways");
    EXPECT_EQ(ReadBytes(Path("TracerGroup.dat")), teams);
}

TEST_F(MakePlanCommand, ADamagedTeamFileIsNeitherReadNorReplaced) {
    std::string teams = ReadBytes(Path("TracerGroup.dat"));
    teams.back() ^= 1;
    std::ofstream(Path("TracerGroup.dat"), std::ios::binary) << teams;
    const Outcome o = Run("--add-teams " + Path("plan.csv") + " " + Path("p.lup"));
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("fails its checksum"), std::string::npos) << o.err;
    EXPECT_EQ(ReadBytes(Path("TracerGroup.dat")), teams);
    EXPECT_FALSE(std::filesystem::exists(Path("p.lup")));
}

TEST_F(MakePlanCommand, Usage) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"", "needs the plan (JSON or CSV) and the plan file"},
        {"a b c", "takes two files"},
        {"--teams a b", "unknown option '--teams'"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    EXPECT_EQ(Run(Path("plan.csv") + " " + Path("plan.csv")).status, 2);
    EXPECT_EQ(Run(Path("plan.csv") + " " + Path("x.lub")).status, 2);
    EXPECT_FALSE(std::filesystem::exists(Path("x.lub")));
}

}  // namespace
