// jxtp-host editor: the plan editor played by a scenario against the files in --home; the
// sample scenario with its plan JSON, which 'chart' draws as it draws the saved plan file;
// closing; left-over lines; usage.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/testsupport.h"

namespace {

// Each test starts with a fresh home directory holding the team file and the roadway file, so the
// scenarios can rely on both and leave nothing behind for one another.
class EditorCommand : public ::testing::Test {
protected:
    EditorCommand() {
        // The team file and the roadway file of the samples, made by the host's own tools.
        int status = -1;
        RunCommand(Host() + " --home " + home.path() + " teams " + Sample("teams-sample.txt"),
                   &status);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is recorded and the test still runs.
        EXPECT_EQ(status, 0);
        RunCommand(Host() + " make-roadways " + Sample("roadways-sample.csv") + " " + home.path() +
                       "/roads.lui",
                   &status);
        EXPECT_EQ(status, 0);
    }
    static std::string Host() { return JXTP_HOST_PATH; }
    static std::string Sample(const std::string& name) {
        return std::string(JXTP_SAMPLES) + "/" + name;
    }
    // Returns the exit status and puts standard output and the error output together into *pOut.
    // Both arguments are pasted into a shell line unquoted, so scenarioPath may also carry several
    // words or none, which the usage cases make use of.
    int Editor(const std::string& scenarioPath, const std::string& options, std::string* pOut) {
        int status = -1;
        *pOut = RunCommand(
            Host() + " --home " + home.path() + " editor " + scenarioPath + " " + options + " 2>&1",
            &status);
        return status;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string Read(const std::string& name) const {
        std::ifstream in(home.path() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Returns the full path for use in a command. The temporary stream is closed within its
    // statement, so the file is complete before a command opens it.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(home.path() + "/" + name, std::ios::binary) << bytes;
        return home.path() + "/" + name;
    }
    TempDir home;
};

// One run of the scenario feeds the rest of the test: it leaves plan.json and plan.lup in the home
// directory, and the later steps draw or damage these. The first check is therefore an ASSERT.
TEST_F(EditorCommand, TheSampleMakesAPlanThatChartDraws) {
    std::string out;
    ASSERT_EQ(
        Editor(Sample("editor-sample.txt"), "--plan-json " + home.path() + "/plan.json", &out), 0)
        << out;
    EXPECT_EQ(out, "editor: ready to draw, 4 rows, 3 teams\n");
    const std::string json = Read("plan.json");
    // Looks for separate pieces instead of comparing the whole file. The durations are in quotes
    // because the editor's cells are texts.
    for (const char8_t* part :
         {u8"\"teams\": [\n    \"炮掘三队\",\n    \"开拓四队\",\n    \"综掘五队\"\n  ]",
          u8"\"segment\": true", u8"\"name\": \"1301运输巷\"", u8"\"duration\": \"192\"",
          u8"\"duration\": \"30\"", u8"\"parallel\": \"1301回风巷\"", u8"\"duration\": \"90\""})
        EXPECT_NE(json.find(Utf8(part)), std::string::npos) << Utf8(part) << "\n" << json;
    int status = -1;
    const std::string chart = RunCommand(
        Host() + " chart " + home.path() + "/plan.json --svg " + home.path() + "/plan.svg 2>&1",
        &status);
    EXPECT_EQ(status, 0) << chart;
    EXPECT_NE(Read("plan.svg").find(Utf8(u8"1301运输巷")), std::string::npos);

    // The saved plan file, with the team file and no settings file in --home, draws the same.
    const std::string fromJson =
        RunCommand(Host() + " chart " + home.path() + "/plan.json --json -", &status);
    EXPECT_EQ(status, 0);
    const std::string fromPlan = RunCommand(
        Host() + " --home " + home.path() + " chart " + home.path() + "/plan.lup --json -",
        &status);
    EXPECT_EQ(status, 0);
    // Two empty outputs would be equal as well, so this is checked before the comparison.
    EXPECT_FALSE(fromPlan.empty());
    EXPECT_EQ(fromPlan, fromJson);

    std::string bytes = Read("plan.lup");
    // Flips one bit in the middle of the file. The length stays the same, so the checksum is what
    // gives the damage away.
    bytes[bytes.size() / 2] ^= 1;
    const std::string damaged = Write("damaged.lup", bytes);
    // An empty directory, used as a home without a team file while the plan itself is intact.
    TempDir elsewhere;
    struct Case {
        const char* what;
        std::string args;
        const char* message;
    } cases[] = {
        {"no team file in --home",
         " --home " + elsewhere.path() + " chart " + home.path() + "/plan.lup",
         "the team file cannot be read"},
        {"a damaged plan file", " --home " + home.path() + " chart " + damaged,
         "the plan file fails its checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = RunCommand(Host() + c.args + " 2>&1", &status);
        EXPECT_EQ(status, 2);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Status 0 is a scenario played to its end, 1 one that failed while playing, and 2 a command line
// or scenario file that cannot be used.
TEST_F(EditorCommand, OutcomesLeftoversAndUsage) {
    const std::string close = Write("close.txt", Utf8(u8"dialog \"计划编排\"\n  click \"关闭\"\n"));
    const std::string leftover =
        Write("left.txt", Utf8(u8"dialog \"计划编排\"\n  click \"关闭\"\n  click \"关闭\"\n"));
    // The plan editor has no control with this caption, and the message must name the scenario
    // file so that its writer can find the step.
    const std::string wrong = Write("wrong.txt", Utf8(u8"dialog \"计划编排\"\n  click \"准备\"\n"));
    struct Case {
        const char* what;
        std::string args;
        int status;
        const char* inOutput;
    } cases[] = {
        {"closed", close, 0, "editor: closed\n"},
        {"closed, no JSON written", close + " --plan-json " + home.path() + "/none.json", 0,
         "editor: closed\n"},
        {"a line left over", leftover, 1, "after the plan editor only 'expect file' lines"},
        {"a control that is not there", wrong, 1, "wrong.txt"},
        {"no scenario", "", 2, "a scenario is needed"},
        {"two scenarios", close + " " + close, 2, "one scenario only"},
        {"an unknown option", close + " --svg x", 2, "unknown option --svg"},
        {"--plan-json without a file", close + " --plan-json", 2, "--plan-json needs a file"},
        {"a scenario that is not there", home.path() + "/nothing.txt", 2, "nothing.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        // The whole argument text goes in as the scenario path, so the options stay empty.
        EXPECT_EQ(Editor(c.args, "", &out), c.status) << out;
        EXPECT_NE(out.find(c.inOutput), std::string::npos) << out;
    }
    // Closing the editor must not write the JSON that was asked for; Read gives an empty string
    // for the missing file.
    EXPECT_EQ(Read("none.json"), "");
}

}  // namespace
