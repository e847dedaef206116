// The fixture of the jxtp-host run tests: plays a scenario with the host program against a
// module (the trial module by default) in a fresh home folder, and checks tables of cases.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/testsupport.h"

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A scenario and what the run gives: its exit status and a piece of its message (UTF-8;
// empty: no message is looked for).
struct RunCase {
    const char* what;
    const char8_t* scenario;
    int status;
    const char8_t* err;
};

class Run : public ::testing::Test {
protected:
    // The run's temporary folder (where a failure's picture goes) is the home folder.
    Outcome Play(const std::string& module, const std::string& scenario,
                 const std::string& runOptions = "") {
        const std::string path = dir.path() + "/s.txt";
        std::ofstream(path) << scenario;
        const std::string errPath = dir.path() + "/err.txt";
        const std::string cmd = "TMPDIR=" + dir.path() + " " + std::string(JXTP_HOST_PATH) +
                                " --module " + module + " --home " + dir.path() + " run " +
                                runOptions + path + " 2>" + errPath;
        Outcome o;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
        const int rc = pclose(p);
        o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        std::ifstream e(errPath);
        std::stringstream ss;
        ss << e.rdbuf();
        o.err = ss.str();
        return o;
    }
    Outcome Trial(const std::string& scenario, const std::string& runOptions = "") {
        return Play(JXTP_TRIAL_MODULE_PATH, scenario, runOptions);
    }

    // Plays each case after the common beginning of its table.
    void Check(const char8_t* prefix, const std::vector<RunCase>& cases) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome o = Trial(Utf8(prefix) + Utf8(c.scenario));
            EXPECT_EQ(o.status, c.status) << o.err;
            if (c.err[0]) {
                EXPECT_NE(o.err.find(Utf8(c.err)), std::string::npos) << o.err;
            }
        }
    }

    TempDir dir;
};

// The beginning of a scenario in the trial dialog, and in its dialog "编辑".
inline const char8_t* const kInTrial = u8"launch\ndialog \"试验\"\n";
inline const char8_t* const kInEdit =
    u8"launch\ndialog \"试验\"\n  click \"编辑...\"\ndialog \"编辑\"\n";
