// The DXF from the host: jxtp-host chart --dxf and the scenario statement export dxf, read
// back by ezdxf against the dump with every text within its cell, rendered to PNG; files
// that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "dxf_support.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace {

// Runs jxtp-host as a separate process and judges it by its exit status, its two output streams
// and the files it leaves. Host runs one command line and gathers its Outcome; Path names files in
// the fixture's temporary folder, where the tests put their input and look for results.
// CheckDxfFiles then compares a drawing with the JSON dump of the same map, which the same run
// must have written.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class DxfHost : public testing::Test {
protected:
    // Standard error goes through a shell redirection to a file in the test's folder, which keeps
    // it apart from the output RunCommand returns. The file is removed before returning, because
    // tests list the folder before and after a run and must see only what the host left there.
    // Arguments are joined unquoted, so a space within a path would split it.
    Outcome Host(const std::string& args) {
        const std::string err = dir.path() + "/stderr";
        Outcome r;
        r.out = RunCommand(std::string(JXTP_HOST) + " " + args + " 2>" + err, &r.status);
        r.err = ReadBytes(err);
        std::filesystem::remove(err);
        return r;
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

    TempDir dir;
    const std::string sample = std::string(JXTP_SAMPLES) + "/plan-sample.json";
};

TEST_F(DxfHost, APlanChartReadsBackAsItsDump) {
    const Outcome r =
        Host("chart " + sample + " --dxf " + Path("c.dxf") + " --json " + Path("c.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(CheckDxfFiles(Path("c.dxf"), Path("c.json")), "ok: 140 entities\n");
}

// The main job's session, as scripts/main.sh plays it: its placed, committed chart.
TEST_F(DxfHost, TheSampleChartReadsBackAsItsDumpAndRendersToPng) {
    // JXTP_MODULE_PATH has to be a string literal, as the compiler joins it to its neighbours. The
    // test's folder is the session's home: the roadways file is made there first, and the chart
    // and dump are read from there afterwards.
    const std::string home = "--module " JXTP_MODULE_PATH " --home " + dir.path();
    ASSERT_EQ(Host("make-roadways " + std::string(JXTP_SAMPLES) + "/roadways-sample.csv " +
                   Path("roads.lui"))
                  .status,
              0);
    const Outcome r = Host(home + " run " + std::string(JXTP_SAMPLES) + "/demo/demo.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDxfFiles(Path("demo-chart.dxf"), Path("demo-map.json"), Path("c.png")),
              "ok: 137 entities\n");
    const std::string png = ReadBytes(Path("c.png"));
    ASSERT_GT(png.size(), 10000u);
    // The signature of a PNG file is these eight bytes; it holds no zero byte, so comparing with a
    // plain literal is enough.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// The plan the session saved, drawn again by chart with the session's teams and settings.
TEST_F(DxfHost, ASavedPlansChartReadsBackAsItsDump) {
    const std::string home = "--module " JXTP_MODULE_PATH " --home " + dir.path();
    ASSERT_EQ(Host("make-roadways " + std::string(JXTP_SAMPLES) + "/roadways-sample.csv " +
                   Path("roads.lui"))
                  .status,
              0);
    ASSERT_EQ(Host(home + " run " + std::string(JXTP_SAMPLES) + "/demo/demo.txt").status, 0);
    const Outcome r = Host(home + " chart " + Path("demo-plan.lup") + " --dxf " + Path("p.dxf") +
                           " --json " + Path("p.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDxfFiles(Path("p.dxf"), Path("p.json")), "ok: 137 entities\n");
}

TEST_F(DxfHost, TheDxfAloneLeavesTheStandardOutputEmpty) {
    const Outcome r = Host("chart " + sample + " --dxf " + Path("c.dxf"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // An empty output alone would also pass if nothing had been drawn, so the file must hold its
    // version header.
    EXPECT_NE(ReadBytes(Path("c.dxf")).find("$ACADVER\n  1\nAC1015\n"), std::string::npos);
}

// One message, exit status 2, and nothing left behind: a folder that is a file, a device
// that takes nothing, an existing folder in the file's place.
TEST_F(DxfHost, AFileThatCannotBeWrittenGivesStatus2AndNoFile) {
    WriteBytes(Path("plain"), "x");
    std::filesystem::create_directory(Path("folder.dxf"));
    const struct {
        std::string target, why;
    } cases[] = {
        {Path("plain/c.dxf"), "no new file can be made in its folder: Not a directory"},
        {"/dev/full", "No space left on device"},
        {Path("folder.dxf"), "it is a folder"},
    };
    for (const auto& [target, why] : cases) {
        const std::vector<std::string> before = FolderNames(dir.path());
        const Outcome r = Host("chart " + sample + " --dxf " + target);
        EXPECT_EQ(r.status, 2) << target;
        EXPECT_EQ(r.err, "jxtp-host chart: cannot write " + target + ": " + why + "\n");
        EXPECT_EQ(FolderNames(dir.path()), before) << target;
    }
    // The file used as a folder must keep its one byte as well.
    EXPECT_EQ(ReadBytes(Path("plain")), "x");
}

TEST_F(DxfHost, ScenarioExportsTheMapAsDxf) {
    // No statement draws anything, so both exports are of an empty map. The names are relative and
    // no home is given; the files are looked for beside the script.
    WriteBytes(Path("s.txt"),
               "export dxf empty.dxf\n"
               "export json empty.json\n");
    const Outcome r = Host("run " + Path("s.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDxfFiles(Path("empty.dxf"), Path("empty.json")), "ok: 0 entities\n");
}

TEST_F(DxfHost, ScenarioExportThatCannotBeWrittenStopsWithStatus2) {
    WriteBytes(Path("plain"), "x");
    WriteBytes(Path("s.txt"),
               "export dxf plain/m.dxf\n"
               "export json m.json\n");
    const std::vector<std::string> before = FolderNames(dir.path());
    const Outcome r = Host("run " + Path("s.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "jxtp-host run: " + Path("s.txt") +
                         ": line 1: export dxf plain/m.dxf\n  cannot write " + Path("plain/m.dxf") +
                         "\n");
    EXPECT_EQ(FolderNames(dir.path()), before);
}

}  // namespace
