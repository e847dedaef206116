// jxtp-host teams: the team dialog run by a scenario against the team file in --home; the
// sample scenario, what is printed afterwards, mismatches, left-over lines and usage.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "support/testsupport.h"

namespace {

// Each test gets its own home folder, which holds both the scenario and the team file the dialog
// works on. A test may put a team file there with Write, start the program with Run, and then
// judges the exit status, the output with standard error joined in, and the bytes Read finds
// afterwards.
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
    // A missing file reads as an empty string, so comparing the bytes before and after a run also
    // covers a file that was created or never written.
    std::string Read(const std::string& name) const {
        std::ifstream in(home.path() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The unnamed stream closes the file at the end of the statement, so the bytes are on disk
    // before a command is run. An existing file is replaced whole.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(home.path() + "/" + name, std::ios::binary) << bytes;
    }
    TempDir home;
};

TEST_F(TeamsCommand, TheSampleScenarioSavesTwoTeams) {
    std::ifstream in(std::string(JXTP_SAMPLES) + "/teams-sample.txt", std::ios::binary);
    const std::string scenario((std::istreambuf_iterator<char>(in)), {});
    // A sample that could not be opened would read as empty; stopping here names that cause
    // instead of a puzzling failure of the run.
    ASSERT_FALSE(scenario.empty());
    std::string out;
    ASSERT_EQ(Run(scenario, &out), 0) << out;
    EXPECT_EQ(out, "teams: saved " + home.path() + "/TracerGroup.dat\n");
    // Its own file expectations checked the texts; the two teams' names are in the file.
    const std::string file = Read("TracerGroup.dat");
    // The file holds its texts in GBK, so the names are converted before they are looked for; the
    // UTF-8 bytes of the literals would not be found.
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
        // The close box ends the edit while the dialog is open: the refusal is a message of
        // the dialog's, which the scenario does not answer.
        {"a duplicate in the editor, closed", "",
         Utf8(u8"dialog \"队别管理\"\n  bar #16000 press 1\n  list #16001 click 0 1\n"
              u8"  type #16001/#103 \"A\"\n  key enter\n  bar #16000 press 1\n"
              u8"  list #16001 click 1 1\n  type #16001/#103 \"A\"\n  close\n"),
         1, u8"名称已经存在", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one home. Both names are cleared so that a case starts with just the
        // team file it gives, and the copy checked below can only come from its own run.
        std::remove((home.path() + "/TracerGroup.dat").c_str());
        std::remove((home.path() + "/TracerGroup.dat.damaged").c_str());
        if (!c.teamFile.empty()) Write("TracerGroup.dat", c.teamFile);
        std::string out;
        EXPECT_EQ(Run(c.scenario, &out), c.status) << out;
        EXPECT_NE(out.find(Utf8(c.inOutput)), std::string::npos) << out;
        // Saved means that the bytes differ from those the case started with, so the damaged file
        // counts as saved once a new one stands in its place.
        EXPECT_EQ(Read("TracerGroup.dat") != c.teamFile, c.saved);
        if (!c.teamFile.empty()) {
            // The copy must hold the damaged bytes unchanged, as they are all that is left of the
            // user's file.
            EXPECT_EQ(Read("TracerGroup.dat.damaged"), c.teamFile);
        }
    }
}

// What a run reports of the team file: "saved" only when it was written (also by Yes to the
// question of "取消"), the copy each damaged file was kept as, and exit status 1 when a save
// wrote nothing.
TEST_F(TeamsCommand, ReportsWhatWasWritten) {
    const std::string path = home.path() + "/TracerGroup.dat";
    // A row added and named.
    const auto named = [](const char* name) {
        // The name goes between the scenario's quotes as it is, so it must hold no quote or
        // backslash.
        return Utf8(u8"dialog \"队别管理\"\n  bar #16000 press 1\n  list #16001 click 0 1\n") +
               "  type #16001/#103 \"" + name + "\"\n  key enter\n";
    };
    const std::string edit = named("X");
    const std::string question = Utf8(u8"message \"是否保存当前信息？\" ");
    const std::string cancel = Utf8(u8"  click \"取消\"\n"), save = Utf8(u8"  click \"保存\"\n");
    // The box shown when a save fails, matched by text, caption, icon and buttons and then
    // answered. The path in it has two slashes, while the line printed after the run has one.
    const std::string failed = Utf8(u8"message \"无法保存队组文件：") + home.path() +
                               "//TracerGroup.dat\" ok caption \"" +
                               Utf8(u8"接续图表计划编制\" icon exclamation buttons ok\n");
    // In the read-only cases the dialog is still open after the failed save, so their scenarios go
    // on to cancel it and answer No to the question. The status is 1 all the same, although the
    // last act was a cancel.
    struct Case {
        const char* what;
        const char* before;       // "sound", "damaged twice" or "" (none)
        bool readOnly;
        std::string scenario;
        int status;
        std::string output;
        bool written;
    } cases[] = {
        {"cancel, then Yes", "", false, edit + cancel + question + "yes\n", 0,
         "teams: saved " + path + "\n", true},
        {"cancel, then No", "", false, edit + cancel + question + "no\n", 0,
         "teams: cancelled\n", false},
        {"a read-only file, saved", "sound", true,
         edit + save + failed + cancel + question + "no\n", 1,
         "jxtp-host teams: " + path + " could not be written (it is read-only)\n", false},
        {"a read-only file, cancel and Yes", "sound", true,
         edit + cancel + question + "yes\n" + failed + cancel +
             question + "no\n",
         1, "jxtp-host teams: " + path + " could not be written (it is read-only)\n", false},
        {"a second damaged file", "damaged twice", false, edit + save, 0,
         "teams: saved " + path + "\nteams: the team file that could not be loaded was kept as " +
             path + ".damaged.1\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three names are cleared for each case, as the cases share one home. Where a file is
        // not there both calls just fail, and their results are not looked at.
        for (const char* name : {"TracerGroup.dat", "TracerGroup.dat.damaged",
                                 "TracerGroup.dat.damaged.1"}) {
            chmod((home.path() + "/" + name).c_str(), 0644);
            std::remove((home.path() + "/" + name).c_str());
        }
        std::string out;
        if (std::string(c.before) == "sound") {
            // The sound file is made by the program itself, so it is one the dialog can load. It
            // must be there before the read-only mark is set, and the case is worth nothing
            // without it, hence the ASSERT.
            ASSERT_EQ(Run(named("Y") + save, &out), 0) << out;
        } else if (std::string(c.before) == "damaged twice") {
            // With the first copy's name already taken, the second damaged file has to go to
            // ".damaged.1"; the checks at the end of the loop make sure that "first" is not
            // overwritten.
            Write("TracerGroup.dat.damaged", "first");
            Write("TracerGroup.dat", "second");
        }
        if (c.readOnly) chmod(path.c_str(), 0444);
        // Taken after the preparation, so that a change can only come from the run under test.
        // Mode 0444 still lets the file be read.
        const std::string before = Read("TracerGroup.dat");
        EXPECT_EQ(Run(c.scenario, &out), c.status) << out;
        // The whole output is compared, not a part of it, so a "saved" line printed beside the
        // failure would be caught.
        EXPECT_EQ(out, c.output);
        EXPECT_EQ(Read("TracerGroup.dat") != before, c.written);
        if (std::string(c.before) == "damaged twice") {
            EXPECT_EQ(Read("TracerGroup.dat.damaged"), "first");
            EXPECT_EQ(Read("TracerGroup.dat.damaged.1"), "second");
        }
    }
    chmod(path.c_str(), 0644);
}

// These runs end before a dialog is played: wrong arguments and unreadable scenarios give 2, help
// gives 0.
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
    // A scenario that cannot be parsed ends in 2 like one that is missing, while one that parses
    // but does not match the dialog ends in 1.
    RunCommand(std::string(JXTP_HOST_PATH) + " teams " + home.path() + "/bad.txt 2>&1", &status);
    EXPECT_EQ(status, 2);
}

}  // namespace
