// A scenario's exports under a failing file layer: an export that cannot be written fails
// the run and leaves the file it would replace as it was, with no file of its own beside it;
// the next run writes it whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "ModuleLoader.h"
#include "Subcommands.h"
#include "archive/file.h"
#include "files/files_fixture.h"
#include "scenario/ScenarioPlayer.h"
#include "scenario/ScenarioTokens.h"
#include "support/testsupport.h"

namespace {

// The ways a write can fail: the disk full from the first write on, or the file's bytes not
// reaching the disk.
struct Fault {
    const char* name;
    void (*set)();
};
const Fault kFaults[] = {
    {"disk full",
     [] {
         SetFileWriteFaultHook([](int) {
             errno = ENOSPC;
             return false;
         });
     }},
    {"sync fails",
     [] { SetFileSyncHook([](FileSyncKind kind) { return kind != FileSyncKind::file; }); }},
};

struct Export {
    const char* kind;
    const char* file;
    int status;  // of the run whose export fails
};
const Export kExports[] = {
    {"json", "demo-map.json", 1},
    {"svg", "demo-chart.svg", 1},
    {"dxf", "demo-chart.dxf", 2},
};

class ScenarioExport : public ::testing::Test {
protected:
    ~ScenarioExport() override {
        SetFileWriteFaultHook(nullptr);
        SetFileSyncHook(nullptr);
    }

    // Plays the scenario text in the folder; false with *pFailure set when it stops.
    static bool Play(const std::string& folder, const std::string& text, std::string* pFailure,
                     bool* pOutputFailed = nullptr) {
        std::vector<ScenarioLine> lines;
        std::string error;
        EXPECT_TRUE(ParseScenario(text, &lines, &error)) << error;
        CScenarioPlayer player(CommandModule{}, std::move(lines), folder);
        const bool ok = player.Play();
        *pFailure = player.Failure();
        if (pOutputFailed) *pOutputFailed = player.OutputFailed();
        return ok;
    }
};

TEST_F(ScenarioExport, AFailedExportFailsTheRunAndKeepsThePreviousFile) {
    for (const Export& e : kExports) {
        const TempDir dir, elsewhere;
        const std::string line = std::string("export ") + e.kind + " " + e.file;
        const std::string path = dir.path() + "/" + e.file;
        // What the export writes when nothing fails.
        std::string failure;
        ASSERT_TRUE(Play(elsewhere.path(), line + "\n", &failure)) << failure;
        const std::string expected = ReadBytes(elsewhere.path() + "/" + e.file);
        ASSERT_FALSE(expected.empty());
        for (const Fault& f : kFaults) {
            SCOPED_TRACE(line + ", " + f.name);
            std::ofstream(path, std::ios::binary) << "the previous file\n";
            f.set();
            bool outputFailed = false;
            EXPECT_FALSE(
                Play(dir.path(), line + "\nexport json after.json\n", &failure, &outputFailed));
            SetFileWriteFaultHook(nullptr);
            SetFileSyncHook(nullptr);
            EXPECT_EQ(failure, "line 1: " + line + "\n  cannot write " + path);
            EXPECT_EQ(outputFailed, e.status == 2);
            EXPECT_EQ(ReadBytes(path), "the previous file\n");
            // The run stopped there: the next line wrote nothing.
            EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{e.file});

            // The next run writes the export whole.
            EXPECT_TRUE(Play(dir.path(), line + "\n", &failure)) << failure;
            EXPECT_EQ(Hex(ReadBytes(path)), Hex(expected));
        }
    }
}

// The run's exit status and its one message for an export that fails.
TEST_F(ScenarioExport, TheRunEndsWithItsStatusAndOneMessage) {
    for (const Export& e : kExports) {
        const TempDir dir;
        const std::string line = std::string("export ") + e.kind + " " + e.file;
        SCOPED_TRACE(line);
        const std::string scenario = dir.path() + "/s.txt";
        std::ofstream(scenario) << line << "\n";
        kFaults[0].set();
        ::testing::internal::CaptureStderr();
        const int status = RunScenario({scenario}, CommandModule{});
        const std::string err = ::testing::internal::GetCapturedStderr();
        SetFileWriteFaultHook(nullptr);
        EXPECT_EQ(status, e.status);
        EXPECT_EQ(err, "jxtp-host run: " + scenario + ": line 1: " + line + "\n  cannot write " +
                           dir.path() + "/" + e.file + "\n");
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"s.txt"});
    }
}

}  // namespace
