// One copy of the module in each run of jxtp-host: the subcommands that run the command
// through its exports load the module (the one --module names), the others use the code
// linked into the program, load no module and refuse another one. The libraries a run
// loads are those the dynamic loader reports with LD_DEBUG=files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
    int status = -1;
    std::set<std::string> libraries;  // the files loaded with dlopen
    std::string messages;             // standard error without the loader's lines
};

// Runs jxtp-host with the arguments (standard output thrown away).
Loaded RunHost(const std::string& args) {
    Loaded r;
    const std::string log = RunCommand(
        "LD_DEBUG=files " + std::string(JXTP_HOST_PATH) + " " + args + " 2>&1 >/dev/null",
        &r.status);
    // The loader's lines begin with the process id: "     123:\t".
    static const std::regex kLoaderLine("^ *[0-9]+:\t");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t file = line.find("file="), by = line.find(" [0];  dynamically loaded by");
        if (file != std::string::npos && by != std::string::npos && by > file)
            r.libraries.insert(line.substr(file + 5, by - file - 5));
        else if (!std::regex_search(line, kLoaderLine))
            r.messages += line + "\n";
    }
    return r;
}

class HostModules : public ::testing::Test {
protected:
    HostModules() {
        // Another build of the module, under another name.
        fs::copy_file(JXTP_MODULE_PATH, other);
        std::ofstream(home.path() + "/s.txt") << "expect status 0\n";
    }
    std::string Path(const std::string& name) const { return home.path() + "/" + name; }

    TempDir home, elsewhere;
    const std::string other = elsewhere.path() + "/libother.so";
    const std::string samples = JXTP_SAMPLES;
    const std::string module = fs::canonical(JXTP_MODULE_PATH).string();
};

struct Subcommand {
    std::string args;  // after --home
    bool loads;        // runs the command through the module's exports
    int status;
};

// In the order that gives each one the files it reads (the editor's team and roadway files).
std::vector<Subcommand> Subcommands(const std::string& samples, const std::string& home) {
    return {
        {"info", true, 0},
        {"run " + home + "/s.txt", true, 0},
        {"serve --port 70000", true, 2},
        {"teams " + samples + "/teams-sample.txt", false, 0},
        {"make-roadways " + samples + "/roadways-sample.csv " + home + "/roads.lui", false, 0},
        {"inspect " + home + "/TracerGroup.dat", false, 0},
        {"chart " + samples + "/plan-sample.json --svg " + home + "/c.svg", false, 0},
        {"settings " + samples + "/plan-sample.json " + samples + "/settings-sample.txt --svg " +
             home + "/s.svg",
         false, 0},
        {"editor " + samples + "/editor-sample.txt --plan-json " + home + "/plan.json", false, 0},
    };
}

TEST_F(HostModules, OnlyTheSubcommandsOnTheExportsLoadTheModule) {
    for (const Subcommand& s : Subcommands(samples, home.path())) {
        SCOPED_TRACE(s.args);
        const Loaded r = RunHost("--home " + home.path() + " " + s.args);
        EXPECT_EQ(r.status, s.status) << r.messages;
        EXPECT_EQ(r.libraries.count(module), s.loads ? 1u : 0u);
    }
}

TEST_F(HostModules, AnotherModuleIsLoadedInsteadOrRefused) {
    for (const Subcommand& s : Subcommands(samples, home.path())) {
        SCOPED_TRACE(s.args);
        // A subcommand on the linked code runs as without --module: what the later ones read
        // is made.
        if (!s.loads) {
            ASSERT_EQ(RunHost("--home " + home.path() + " " + s.args).status, s.status);
        }
        const Loaded r = RunHost("--module " + other + " --home " + home.path() + " " + s.args);
        EXPECT_EQ(r.libraries.count(other), s.loads ? 1u : 0u);
        EXPECT_EQ(r.libraries.count(module), 0u);
        if (s.loads) {
            EXPECT_EQ(r.status, s.status) << r.messages;
            continue;
        }
        const std::string name = s.args.substr(0, s.args.find(' '));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.messages, "jxtp-host: " + name +
                                  " runs on the module's code built into this program and loads "
                                  "no module, so --module " +
                                  other + " cannot apply; --module is for info, run and serve\n");
    }
}

// The module built beside the program is the code linked into it: naming it changes nothing.
TEST_F(HostModules, TheBuiltModuleNamedIsTheLinkedCode) {
    for (const Subcommand& s : Subcommands(samples, home.path())) {
        SCOPED_TRACE(s.args);
        const Loaded r = RunHost("--module " + std::string(JXTP_MODULE_PATH) + " --home " +
                                 home.path() + " " + s.args);
        EXPECT_EQ(r.status, s.status) << r.messages;
        EXPECT_EQ(r.libraries.count(module), s.loads ? 1u : 0u);
    }
}

// The help says which subcommands load the module and which refuse --module.
TEST_F(HostModules, HelpSaysWhichSubcommandsLoadTheModule) {
    int status = -1;
    const std::string help = RunCommand(std::string(JXTP_HOST_PATH) + " --help", &status);
    ASSERT_EQ(status, 0);
    const size_t exports = help.find(
        " loading the module and running the command through its "
        "exports:\n");
    const size_t core = help.find(
        " on the module's code built into this program (they load no "
        "module and refuse\n a --module that names another build):\n");
    ASSERT_NE(exports, std::string::npos) << help;
    ASSERT_NE(core, std::string::npos) << help;
    for (const Subcommand& s : Subcommands(samples, home.path())) {
        const std::string name = s.args.substr(0, s.args.find(' '));
        const size_t at = help.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(at > exports && at < core, s.loads) << name;
        EXPECT_EQ(at > core, !s.loads) << name;
        const std::string own =
            RunCommand(std::string(JXTP_HOST_PATH) + " " + name + " --help", &status);
        EXPECT_NE(
            own.find(s.loads ? "\nLoads the module (see --module)"
                             : "\nRuns on the module's code built into this program: loads "
                               "no module and refuses\na --module that names another build.\n"),
            std::string::npos)
            << own;
    }
}

}  // namespace
