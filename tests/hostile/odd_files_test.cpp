// What every reader of jxtp-host makes of an odd thing where it expects its input file: a
// FIFO, a device, a folder, links that work, loop or name nothing, files it cannot read or
// may only read. One table of cases, each played against every reader: each ends, within a
// time limit, with a message and the exit status the case calls for, and the folder keeps
// exactly what it had (plus the reader's outputs when it succeeds), the odd thing included.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

std::string Host() { return JXTP_HOST; }
std::string Sample(const std::string& name) { return std::string(JXTP_SAMPLES) + "/" + name; }

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the host with a time limit: a reader that blocks ends as status 124.
Outcome RunHost(const std::string& args, const std::string& errPath) {
    const std::string line =
        "timeout 10 " + Host() + " " + args + " >/dev/null 2>" + errPath + " </dev/null";
    const int rc = std::system(line.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(errPath)};
}

// The team file, a saved plan and a settings file, made once by the host's own tools.
class Made {
public:
    Made() {
        const std::string h = " --home " + home.path() + " ";
        ok = RunHost(h + "teams " + Sample("teams-sample.txt"), Path("e1")).status == 0 &&
             RunHost("make-roadways " + Sample("roadways-sample.csv") + " " + Path("roads.lui"),
                     Path("e2"))
                     .status == 0 &&
             RunHost(h + "editor " + Sample("editor-sample.txt"), Path("e3")).status == 0 &&
             RunHost(h + "settings " + Sample("plan-sample.json") + " " +
                         Sample("settings-sample.txt") + " --json " + Path("drawn.json"),
                     Path("e4"))
                     .status == 0;
    }
    std::string Path(const std::string& name) const { return home.path() + "/" + name; }
    TempDir home;
    bool ok = false;
};

const Made& Files() {
    static const Made made;
    return made;
}

// A reader of the host: the file name its input takes in the case's folder (also its
// --home), where a sound input comes from, its command line, and the files it writes there
// when it succeeds.
struct Reader {
    const char* name;
    const char* input;
    std::function<std::string()> soundInput;
    std::function<std::string(const std::string& dir, const std::string& input)> args;
    std::set<std::string> outputs;
    bool mayBeMissing = false;  // a missing file is no fault (the settings' defaults)
};

// A scenario of the given lines, kept for the whole run.
std::string Scenario(const std::string& name, const char8_t* lines) {
    static TempDir dir;
    const std::string path = dir.path() + "/" + name;
    WriteBytes(path, Utf8(lines));
    return path;
}

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"make-roadways IN", "in.csv", [] { return Sample("roadways-sample.csv"); },
         [](const std::string& d, const std::string& in) {
             return "make-roadways " + in + " " + d + "/out.lui";
         },
         {"out.lui"}},
        {"inspect", "teams.dat", [] { return Files().Path("TracerGroup.dat"); },
         [](const std::string&, const std::string& in) { return "inspect " + in; },
         {}},
        {"chart PLAN.lup", "plan.lup", [] { return Files().Path("plan.lup"); },
         [](const std::string& d, const std::string& in) {
             return "--home " + d + " chart " + in + " --json " + d + "/out.json";
         },
         {"out.json"}},
        {"chart PLAN.json", "plan.json", [] { return Sample("plan-sample.json"); },
         [](const std::string& d, const std::string& in) {
             return "chart " + in + " --svg " + d + "/out.svg";
         },
         {"out.svg"}},
        {"the settings file under chart PLAN.lup", "TracerSet.cfg",
         [] { return Files().Path("TracerSet.cfg"); },
         [](const std::string& d, const std::string&) {
             return "--home " + d + " chart " + d + "/plan.lup --json " + d + "/out.json";
         },
         {"out.json"},
         true},
        {"run SCENARIO", "scenario.txt",
         [] { return Scenario("nothing.txt", u8"# nothing to play\n"); },
         [](const std::string& d, const std::string& in) { return "--home " + d + " run " + in; },
         {}},
        {"teams SCENARIO", "scenario.txt",
         // The team dialog closed at once, leaving the team file as it was.
         [] { return Scenario("cancel.txt", u8"dialog \"队别管理\"\n  click \"取消\"\n"); },
         [](const std::string& d, const std::string& in) { return "--home " + d + " teams " + in; },
         {}},
        {"settings PLAN.json", "plan.json", [] { return Sample("plan-sample.json"); },
         [](const std::string& d, const std::string& in) {
             return "--home " + d + " settings " + in + " " + Sample("settings-sample.txt") +
                    " --json " + d + "/out.json";
         },
         {"out.json", "TracerSet.cfg"}},
        {"settings PLAN.json SCENARIO", "scenario.txt",
         [] { return Sample("settings-sample.txt"); },
         [](const std::string& d, const std::string& in) {
             return "--home " + d + " settings " + Sample("plan-sample.json") + " " + in +
                    " --json " + d + "/out.json";
         },
         {"out.json", "TracerSet.cfg"}},
    };
    return readers;
}

enum class Expect { read, refused, missing };

// An odd thing made at `path` from the reader's sound input.
struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& sound)> make;
    Expect expect;
    const char* message;  // in the message of a refusal ("" for any message naming the file)
    enum Needs { anyone, notRoot, root } needs = anyone;
};

void Copy(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

const Case kCases[] = {
    {"a regular file", [](const std::string& p, const std::string& sound) { Copy(sound, p); },
     Expect::read, ""},
    {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
     Expect::refused, "not a regular file (a FIFO)"},
    {"a device", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); },
     Expect::refused, "not a regular file (a device)"},
    {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); },
     Expect::refused, "not a regular file (a folder)"},
    {"a symlink to a file",
     [](const std::string& p, const std::string& sound) {
         Copy(sound, p + ".real");
         fs::create_symlink(fs::path(p).filename().string() + ".real", p);
     },
     Expect::read, ""},
    {"a symlink loop", [](const std::string& p, const std::string&) { fs::create_symlink(p, p); },
     Expect::refused, ""},
    {"a dangling symlink",
     [](const std::string& p, const std::string&) { fs::create_symlink(p + ".gone", p); },
     Expect::missing, ""},
    {"an unreadable file",
     [](const std::string& p, const std::string& sound) {
         Copy(sound, p);
         fs::permissions(p, fs::perms::none);
     },
     Expect::refused, "", Case::notRoot},
    {"a read-only file",
     [](const std::string& p, const std::string& sound) {
         Copy(sound, p);
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Expect::read, ""},
    {"another owner's file of mode 0600",
     [](const std::string& p, const std::string& sound) {
         Copy(sound, p);
         ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
         fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
     },
     Expect::read, "", Case::root},
};

// What lies at a path, without opening it: its type, mode, owner, size and, for a link,
// what it names.
struct Entry {
    mode_t mode = 0;
    uid_t owner = 0;
    off_t size = -1;
    std::string target;
    bool operator==(const Entry&) const = default;
};

Entry At(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return {};
    Entry e{st.st_mode, st.st_uid, S_ISREG(st.st_mode) ? st.st_size : -1, ""};
    if (S_ISLNK(st.st_mode)) e.target = fs::read_symlink(path).string();
    return e;
}

std::set<std::string> Names(const std::string& dir) {
    const std::vector<std::string> names = FolderNames(dir);
    return {names.begin(), names.end()};
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OddFiles : public testing::TestWithParam<Case> {};

TEST_P(OddFiles, EveryReaderEndsWithAMessageAndLosesNothing) {
    const Case& c = GetParam();
    if (c.needs == Case::notRoot && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    if (c.needs == Case::root && geteuid() != 0) GTEST_SKIP() << "chown needs root";
    ASSERT_TRUE(Files().ok) << "the team file, plan and settings could not be made";
    for (const Reader& r : Readers()) {
        SCOPED_TRACE(r.name);
        TempDir dir;
        const std::string d = dir.path();
        // The saved plan and its team file, for the readers that draw it.
        Copy(Files().Path("TracerGroup.dat"), d + "/TracerGroup.dat");
        Copy(Files().Path("plan.lup"), d + "/plan.lup");
        const std::string input = d + "/" + r.input;
        fs::remove(input);
        c.make(input, r.soundInput());
        const Entry before = At(input);
        const std::set<std::string> names = Names(d);

        const std::string err = d + ".stderr";
        const Outcome o = RunHost(r.args(d, input), err);
        fs::remove(err);

        const bool read = c.expect == Expect::read || (c.expect == Expect::missing && r.mayBeMissing);
        std::set<std::string> expected = names;
        if (read) {
            EXPECT_EQ(o.status, 0) << o.err;
            expected.insert(r.outputs.begin(), r.outputs.end());
        } else {
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
            EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        }
        // The odd thing stays as it was, and nothing is lost or left behind.
        EXPECT_TRUE(At(input) == before);
        EXPECT_EQ(Names(d), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OddFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
