// What every reader of jxtp-host makes of an odd thing where it expects its input file: a
// FIFO, a device, a folder, links that work, loop or name nothing, files it cannot read or
// may only read. One table of cases, each played against every reader: each ends, within a
// time limit, with a message and the exit status the case calls for, and the folder keeps
// exactly what it had (plus the reader's outputs when it succeeds), the odd thing included.
// Then two kinds of sound file that must not be taken as they are: an output that is the
// input itself, and a settings file whose values the drawing settings dialog never lets by.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// Every subcommand that reads one file and writes another refuses to write over its input,
// however the path is spelled (a link, a hard link, another way there): one message, exit
// status 2, and every file as it was.
TEST(InputIsOutput, IsRefusedAndEveryFileStays) {
    ASSERT_TRUE(Files().ok);
    TempDir dir;
    const std::string d = dir.path();
    Copy(Sample("roadways-sample.csv"), d + "/in.csv");
    Copy(Sample("plan-sample.json"), d + "/plan.json");
    Copy(Sample("settings-sample.txt"), d + "/settings.txt");
    Copy(Files().Path("TracerGroup.dat"), d + "/TracerGroup.dat");
    Copy(Files().Path("TracerSet.cfg"), d + "/TracerSet.cfg");
    Copy(Files().Path("plan.lup"), d + "/plan.lup");
    fs::create_symlink("in.csv", d + "/link.csv");
    fs::create_hard_link(d + "/plan.json", d + "/hard.json");
    fs::create_directory(d + "/sub");
    const std::string home = "--home " + d + " ";
    const struct {
        const char* name;
        std::string args, output, input;
    } cases[] = {
        {"make-roadways, the same name", "make-roadways " + d + "/in.csv " + d + "/in.csv",
         d + "/in.csv", d + "/in.csv"},
        {"make-roadways, a link to the CSV", "make-roadways " + d + "/in.csv " + d + "/link.csv",
         d + "/link.csv", d + "/in.csv"},
        {"chart --svg over the plan JSON", "chart " + d + "/plan.json --svg " + d + "/plan.json",
         d + "/plan.json", d + "/plan.json"},
        {"chart --json, another way there",
         "chart " + d + "/plan.json --json " + d + "/sub/../plan.json", d + "/sub/../plan.json",
         d + "/plan.json"},
        {"chart --dxf over a hard link", "chart " + d + "/plan.json --dxf " + d + "/hard.json",
         d + "/hard.json", d + "/plan.json"},
        {"chart --dxf over the saved plan", home + "chart " + d + "/plan.lup --dxf " + d + "/plan.lup",
         d + "/plan.lup", d + "/plan.lup"},
        {"chart --json over the team file it draws with",
         home + "chart " + d + "/plan.lup --json " + d + "/TracerGroup.dat",
         d + "/TracerGroup.dat", d + "/TracerGroup.dat"},
        {"chart --svg over the settings file it draws with",
         home + "chart " + d + "/plan.lup --svg " + d + "/TracerSet.cfg", d + "/TracerSet.cfg",
         d + "/TracerSet.cfg"},
        {"settings --json over its scenario",
         home + "settings " + d + "/plan.json " + d + "/settings.txt --json " + d + "/settings.txt",
         d + "/settings.txt", d + "/settings.txt"},
        {"settings --svg over its plan",
         home + "settings " + d + "/plan.json " + d + "/settings.txt --svg " + d + "/hard.json",
         d + "/hard.json", d + "/plan.json"},
        {"editor --plan-json over its scenario",
         home + "editor " + d + "/settings.txt --plan-json " + d + "/settings.txt",
         d + "/settings.txt", d + "/settings.txt"},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : FolderNames(d))
        if (fs::is_regular_file(d + "/" + name)) files.emplace_back(name, ReadBytes(d + "/" + name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunHost(c.args, d + ".stderr");
        EXPECT_EQ(o.status, 2) << o.err;
        // The input as the host names it (the home folder's files with its separator).
        const std::string message = ": " + c.output + " is the input file ";
        const std::string tail = ", not written over\n";
        const size_t at = o.err.find(message);
        ASSERT_NE(at, std::string::npos) << o.err;
        ASSERT_TRUE(o.err.ends_with(tail)) << o.err;
        const size_t from = at + message.size();
        EXPECT_TRUE(fs::equivalent(o.err.substr(from, o.err.size() - tail.size() - from), c.input))
            << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        for (const auto& [name, bytes] : files) EXPECT_EQ(ReadBytes(d + "/" + name), bytes) << name;
        EXPECT_EQ(FolderNames(d).size(), files.size() + 1);  // and the folder sub
    }
    fs::remove(d + ".stderr");
}

// A settings file that reads whole but holds what the drawing settings dialog never lets
// through: chart PLAN.lup names the value and draws nothing. The ranges' ends are drawn.
TEST(SettingsFileValues, BeyondTheDialogsRangesAreRefused) {
    ASSERT_TRUE(Files().ok);
    struct Values {
        double charHeight = 5, rowSpacing = 6;
        int32_t period = 2;
        double dayLength = 1;
        int32_t year = 2006, endMonth = 12, startMonth = 1, startDay = 1;
        double nameCharHeight = 5;
    };
    const auto f64 = [](double v) {
        std::string s(8, '\0');
        std::memcpy(s.data(), &v, 8);
        return s;
    };
    const auto bytes = [&](const Values& v) {
        return Str("ChartTracer - Set - 1.0") + f64(v.charHeight) + f64(v.rowSpacing) +
               I32(v.period) + f64(v.dayLength) + I32(v.year) + I32(v.endMonth) +
               I32(v.startMonth) + I32(v.startDay) + f64(v.nameCharHeight) + I32(1) + I32(1);
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        const char* problem;  // "" when the chart is drawn
        std::function<void(Values&)> set;
    } cases[] = {
        {"", [](Values&) {}},
        {"", [](Values& v) { v.charHeight = 1, v.rowSpacing = 50, v.dayLength = 0.1, v.year = 3006; }},
        {"", [](Values& v) { v.charHeight = 20, v.rowSpacing = 1, v.dayLength = 10, v.year = 2006; }},
        {"", [](Values& v) { v.endMonth = 1, v.startMonth = 12, v.startDay = 31; }},
        {"", [](Values& v) { v.nameCharHeight = -3; }},
        {"char_height nan is outside 1 to 20", [&](Values& v) { v.charHeight = nan; }},
        {"char_height inf is outside 1 to 20", [&](Values& v) { v.charHeight = inf; }},
        {"char_height 0.99 is outside 1 to 20", [](Values& v) { v.charHeight = 0.99; }},
        {"char_height 20.01 is outside 1 to 20", [](Values& v) { v.charHeight = 20.01; }},
        {"row_spacing 0.5 is outside 1 to 50", [](Values& v) { v.rowSpacing = 0.5; }},
        {"row_spacing 51 is outside 1 to 50", [](Values& v) { v.rowSpacing = 51; }},
        {"day_length 0.09 is outside 0.1 to 10", [](Values& v) { v.dayLength = 0.09; }},
        {"day_length -inf is outside 0.1 to 10", [&](Values& v) { v.dayLength = -inf; }},
        {"year 2005 is outside 2006 to 3006", [](Values& v) { v.year = 2005; }},
        {"year 3007 is outside 2006 to 3006", [](Values& v) { v.year = 3007; }},
        {"end_month 0 is outside 1 to 12", [](Values& v) { v.endMonth = 0; }},
        {"start_month 13 is outside 1 to 12", [](Values& v) { v.startMonth = 13; }},
        {"start_day 0 is outside 1 to 31", [](Values& v) { v.startDay = 0; }},
        {"start_day -2147483648 is outside 1 to 31", [](Values& v) { v.startDay = INT32_MIN; }},
        {"name_char_height nan is not a finite number", [&](Values& v) { v.nameCharHeight = nan; }},
        {"name_char_height inf is not a finite number", [&](Values& v) { v.nameCharHeight = inf; }},
    };
    TempDir dir;
    const std::string d = dir.path();
    Copy(Files().Path("TracerGroup.dat"), d + "/TracerGroup.dat");
    Copy(Files().Path("plan.lup"), d + "/plan.lup");
    for (const auto& c : cases) {
        Values v;
        c.set(v);
        SCOPED_TRACE(testing::Message() << c.problem << " " << Hex(bytes(v)));
        WriteBytes(d + "/TracerSet.cfg", bytes(v));
        fs::remove(d + "/out.json");
        const Outcome o =
            RunHost("--home " + d + " chart " + d + "/plan.lup --json " + d + "/out.json", d + ".e");
        if (*c.problem == '\0') {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_NE(ReadBytes(d + "/out.json").find("\"objects\""), std::string::npos);
        } else {
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.err, "jxtp-host chart: " + d + "/plan.lup: the settings file's " +
                                 c.problem + "\n");
            EXPECT_FALSE(fs::exists(d + "/out.json"));
        }
    }
    fs::remove(d + ".e");
}

}  // namespace
