// jxtp-host run: an export that cannot be written, to a file, a device or the standard
// output, fails the run; a run killed while it exports leaves a whole export; the standard
// output gets the bytes a file gets.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include "run_fixture.h"

namespace {

// Plays the scenario with the trial module, its standard output sent to `out`.
Outcome PlayTo(const std::string& folder, const std::string& scenario, const std::string& out) {
    const std::string path = folder + "/s.txt", err = folder + "/err.txt";
    std::ofstream(path) << scenario;
    const std::string cmd = "TMPDIR=" + folder + " " + std::string(JXTP_HOST_PATH) + " --module " +
                            JXTP_TRIAL_MODULE_PATH + " --home " + folder + " run " + path + " >" +
                            out + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    o.err = ss.str();
    return o;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(Run, AnExportThatCannotBeWrittenFailsTheRun) {
    const struct Case {
        const char* scenario;
        const char* out;  // where the standard output goes
        int status;
        const char* err;
    } cases[] = {
        {"export json -\n", "/dev/full", 1,
         "line 1: export json -\n  cannot write the standard output"},
        {"export svg -\n", "/dev/full", 1, "cannot write the standard output"},
        {"export dxf -\n", "/dev/full", 2, "cannot write the standard output"},
        {"export json /dev/full\n", "/dev/null", 1,
         "line 1: export json /dev/full\n  cannot write /dev/full"},
        {"export svg /dev/full\n", "/dev/null", 1, "cannot write /dev/full"},
        {"export dxf /dev/full\n", "/dev/null", 2, "cannot write /dev/full"},
        {"export svg no/such/folder/x.svg\n", "/dev/null", 1, "cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const Outcome o = PlayTo(dir.path(), c.scenario, c.out);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
}

TEST_F(Run, TheStandardOutputGetsWhatAFileGets) {
    for (const char* kind : {"json", "svg", "dxf"}) {
        SCOPED_TRACE(kind);
        const std::string file = dir.path() + "/export." + kind, out = dir.path() + "/out";
        ASSERT_EQ(
            PlayTo(dir.path(),
                   std::string("export ") + kind + " -\nexport " + kind + " " + file + "\n", out)
                .status,
            0);
        const std::string written = Read(file);
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(Hex(Read(out)), Hex(written));
    }
}

// A run that exports the dump again and again is killed at pseudo-random moments once it has
// begun to export: the file holds the whole dump, never a part of it, then and while it runs.
TEST_F(Run, ARunKilledWhileItExportsLeavesTheWholeExport) {
    const std::string file = dir.path() + "/demo-map.json";
    ASSERT_EQ(PlayTo(dir.path(), "export json demo-map.json\n", "/dev/null").status, 0);
    const std::string whole = Read(file);
    ASSERT_FALSE(whole.empty());
    std::string scenario;
    for (int i = 0; i < 2000; ++i) scenario += "export json demo-map.json\n";
    const std::string path = dir.path() + "/s.txt";
    std::ofstream(path) << scenario;
    const std::string previous = "the previous file\n";

    std::minstd_rand random(23);
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        std::ofstream(file, std::ios::binary) << previous;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl(JXTP_HOST_PATH, JXTP_HOST_PATH, "--module", JXTP_TRIAL_MODULE_PATH, "--home",
                  dir.path().c_str(), "run", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Until the first export has replaced the file (at most 20 s).
        std::string seen = previous;
        const timespec poll{0, 100000};
        for (int waited = 0; seen == previous && waited < 200000; ++waited) {
            nanosleep(&poll, nullptr);
            seen = Read(file);
        }
        const timespec delay{0, static_cast<long>(random() % 10000000)};
        nanosleep(&delay, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(Hex(seen), Hex(whole));
        ASSERT_EQ(Hex(Read(file)), Hex(whole));
    }
}

}  // namespace
