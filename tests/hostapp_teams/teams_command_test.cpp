// jxtp-host teams: the team dialog run by a scenario against the team file in --home; the
// sample scenario, what is printed afterwards, mismatches, left-over lines and usage.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/testsupport.h"

namespace {

// The fixture runs the team dialog in a child process against a team file in a temporary home
// folder. Write places the scenario or a prepared team file there, Run starts the program, and
// Read gets back the bytes it left. A test that runs several cases keeps one home folder, so team
// files have to be removed between runs. Scenarios that end with an open dialog, an unmet
// expectation or an unused line give status 1; bad arguments and unreadable scenarios give 2.
class TeamsCommand : public ::testing::Test {
protected:
    // Runs jxtp-host teams with a scenario of these lines, written into the home folder.
    int Run(const std::string& scenario, std::string* pOutput) {
        const std::string path = home.path() + "/s.txt";
        Write("s.txt", scenario);
        int status = -1;
        *pOutput = RunCommand(
            std::string(JXTP_HOST_PATH) + " --home " + home.path() + " teams " + path + " 2>&1",
            &status);
        return status;
    }
    std::string Read(const std::string& name) const {
        // A missing file reads as an empty string, which lets the cases compare "no file" and
        // "file unchanged" in the same way.
        std::ifstream in(home.path() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(home.path() + "/" + name, std::ios::binary) << bytes;
    }
    TempDir home;
};

TEST_F(TeamsCommand, TheSampleScenarioSavesTwoTeams) {
    std::ifstream in(std::string(JXTP_SAMPLES) + "/teams-sample.txt", std::ios::binary);
    const std::string scenario((std::istreambuf_iterator<char>(in)), {});
    // A sample that cannot be opened would read as empty; stopping here keeps that apart from a
    // failure of the dialog.
    ASSERT_FALSE(scenario.empty());
    std::string out;
    ASSERT_EQ(Run(scenario, &out), 0) << out;
    // Standard error is merged into the output, so this exact comparison also fails on an extra
    // warning.
    EXPECT_EQ(out, "teams: saved " + home.path() + "/TracerGroup.dat\n");
    // Its own file expectations checked the texts; the two teams' names are in the file.
    const std::string file = Read("TracerGroup.dat");
    // The file holds its texts in GBK, so the names are searched for as GBK bytes and not as
    // UTF-8.
    EXPECT_NE(file.find(Gbk(u8"炮掘三队")), std::string::npos);
    EXPECT_NE(file.find(Gbk(u8"开拓四队")), std::string::npos);
    EXPECT_EQ(file.find(Gbk(u8"综掘一队")), std::string::npos);
}

TEST_F(TeamsCommand, OutcomesMismatchesAndLeftovers) {
    const char8_t* const save = u8"dialog \"队别管理\"\n  bar #16000 press 1\n  click \"保存\"\n";
    struct Case {
        const char* what;
        std::string teamFile;  // written before the run ("" none)
        std::string scenario;
        int status;
        const char8_t* inOutput;
        bool saved;
    } cases[] = {
        {"saved", "", Utf8(save), 0, u8"teams: saved ", true},
        {"cancelled", "", Utf8(u8"dialog \"队别管理\"\n  click \"取消\"\n"), 0,
         u8"teams: cancelled\n", false},
        {"a damaged file kept", "damaged", Utf8(save), 0,
         u8"teams: the team file that could not be loaded was kept as ", true},
        {"another dialog", "", Utf8(u8"dialog \"别的\"\n"), 1, u8"line 1: dialog \"别的\"", false},
        {"a message not in the scenario", "", Utf8(u8"dialog \"队别管理\"\n  bar #16000 press 2\n"),
         1, u8"请先选择一行！", false},
        {"a line left over", "", Utf8(save) + "key esc\n", 1,
         u8"line 4: key esc\n  nothing is open to take it", true},
        {"a file expectation that fails", "",
         Utf8(save) + "expect file \"TracerGroup.dat\" inspect \"/rows/0/texts/0\" \"2\"\n", 1,
         u8"line 4", true},
        {"the dialog left open", "", Utf8(u8"dialog \"队别管理\"\n"), 1, u8"line", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog of the next run would otherwise load the teams saved by the case before, and
        // an old damaged copy could pass for a new one.
        std::remove((home.path() + "/TracerGroup.dat").c_str());
        std::remove((home.path() + "/TracerGroup.dat.damaged").c_str());
        if (!c.teamFile.empty()) Write("TracerGroup.dat", c.teamFile);
        std::string out;
        EXPECT_EQ(Run(c.scenario, &out), c.status) << out;
        EXPECT_NE(out.find(Utf8(c.inOutput)), std::string::npos) << out;
        // Saved means that the bytes differ from those before the run. Without a prepared file
        // both sides are empty unless the dialog wrote one. A left-over line or failed expectation
        // comes after the save, so those cases end with status 1 and still have a file.
        EXPECT_EQ(Read("TracerGroup.dat") != c.teamFile, c.saved);
        if (!c.teamFile.empty()) {
            // The copy has to hold the unreadable bytes unchanged, although the save has put a new
            // file in their place.
            EXPECT_EQ(Read("TracerGroup.dat.damaged"), c.teamFile);
        }
    }
}

TEST_F(TeamsCommand, UsageAndHelp) {
    struct Case {
        const char* what;
        std::string args;
        int status;
        const char8_t* inOutput;
    } cases[] = {
        {"no scenario", "teams", 2, u8"a scenario is needed"},
        {"two scenarios", "teams a.txt b.txt", 2, u8"one scenario only"},
        {"an unknown option", "teams --svg", 2, u8"unknown option --svg"},
        {"a scenario that cannot be read", "teams " + home.path() + "/none.txt", 2,
         u8"cannot read"},
        {"help, as UTF-8", "teams --help", 0, u8"队别管理"},
        {"listed in the program's help", "--help", 0, u8"teams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        const std::string out = RunCommand(
            std::string(JXTP_HOST_PATH) + " --home " + home.path() + " " + c.args + " 2>&1",
            &status);
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(Utf8(c.inOutput)), std::string::npos) << out;
    }
    // An unterminated quote: the scenario cannot be read.
    Write("bad.txt", "dialog \"队别管理\n");
    int status = -1;
    // A scenario with a syntax error gives 2 like one that cannot be opened, not the 1 of a
    // scenario that was played and did not fit.
    RunCommand(std::string(JXTP_HOST_PATH) + " teams " + home.path() + "/bad.txt 2>&1", &status);
    EXPECT_EQ(status, 2);
}

}  // namespace
