// jxtp-host run: the pointer's X and Y reach a control in the order written, every number a
// statement reads is bounded, and --confine keeps the scenario's paths inside the home folder.
#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;

// The caption bar 200 of "编辑" is 400 by 20 pixels; its tool 1 (新增) spans x 312 to 333,
// y 0 to 19. A press at (323, 11) read as (11, 323) is outside the bar.
TEST_F(Run, MouseLinesPressACaptionBarToolAtXThenY) {
    // A case is a label, the statements to play once the dialog is open, the exit status and a
    // piece of the message. The list starts with 7 rows, so index 7 in the first case is the new
    // eighth row. In the second, the release at x 345 lies beyond the tool's right edge at 333. In
    // the third, y 323 is far below a bar 20 pixels high.
    Check(kInEdit,
          {
              {"move, down and up on tool 1 adds a row",
               u8"mouse #200 move 323 11\nmouse #200 down 323 11\nmouse #200 up 323 11\n"
               u8"expect list #201 rows 8\nexpect list #201 7 0 \"8\"\nclick \"保存\"\nclose\n",
               0, u8""},
              {"released over tool 2: nothing runs",
               u8"mouse #200 down 323 11\nmouse #200 up 345 11\n"
               u8"expect list #201 rows 8\n",
               1, u8"the number of rows differs\n  appeared: 7 rows"},
              {"the same numbers the other way round miss the bar",
               u8"mouse #200 down 11 323\nmouse #200 up 11 323\n"
               u8"expect list #201 rows 8\n",
               1, u8"the number of rows differs\n  appeared: 7 rows"},
          });
}

// A number beyond what its statement can mean stops the run at its line, naming the number
// and the statement's forms; the largest numbers allowed play.
TEST_F(Run, NumbersAreBoundedWithTheStatementsForms) {
    // 4294967296 is 2 to the power 32; cut to 32 bits it would be 0, a valid id, so the refusal
    // shows that the number is checked before it is narrowed. 1e-320 is above 0, yet its
    // reciprocal exceeds the largest double, about 1.8e308, so testing N for being above 0 is not
    // enough.
    Check(u8"", {
                    {"a pointer beyond long", u8"pointer 99999999999999999999999 0\n", 1,
                     u8"X must be from -1000000 to 1000000, not 99999999999999999999999\n"
                     u8"  usage: pointer X Y"},
                    {"a pointer's Y one past the bound", u8"pointer 0 -1000001\n", 1,
                     u8"Y must be from -1000000 to 1000000, not -1000001"},
                    {"the pointer at the bounds, in the largest map rectangle",
                     u8"map rect -1000000 -1000000 1000000 1000000\n"
                     u8"pointer 1000000 -1000000\nexpect objects 0\n",
                     0, u8""},
                    {"a map rectangle in hexadecimal beyond the bound",
                     u8"map rect 0 0 0x7fffffffffffffff 600\n", 1,
                     u8"R must be from -1000000 to 1000000, not 0x7fffffffffffffff\n"
                     u8"  usage: map rect L T R B"},
                    {"a status id beyond 32 bits", u8"map status 4294967296 0\n", 1,
                     u8"ID must be from -2147483648 to 2147483647, not 4294967296"},
                    {"an expected count beyond long", u8"expect objects -99999999999999999999\n", 1,
                     u8"the number of objects must be from -2147483648 to 2147483647"},
                    {"a view beyond the decimal bound", u8"map view 1e999 0 1\n", 1,
                     u8"X must be from -1e15 to 1e15, not 1e999\n  usage: map rect"},
                    {"a captured point that is not a number", u8"map snap 0 nan\n", 1,
                     u8"Y must be a number, not nan"},
                    {"a scale whose reciprocal is infinite", u8"map scale 1:1e-320\n", 1,
                     u8"the scale must be 1:N with N above 0 and at most 1e15, not 1:1e-320"},
                });
    // Both ways of scrolling share the range 1 to 10000. The row, column and control numbers would
    // wrap to 0 if cut to 32 bits, and key 0x10000, which is 65536, would do so at 16 bits; each
    // has to be refused instead.
    Check(kInTrial,
          {
              {"two billion lines scrolled", u8"scroll #130 down 2000000000\n", 1,
               u8"the number of lines must be at most 10000, not 2000000000\n"
               u8"  usage: scroll CONTROL up|down|left|right [N]"},
              {"lines scrolled on a grid one past the bound", u8"grid #130 scroll down 10001\n", 1,
               u8"the number of lines must be at most 10000, not 10001"},
              {"no lines scrolled", u8"scroll #130 down 0\n", 1,
               u8"the number of lines must be 1 or more"},
              {"a row beyond 32 bits", u8"grid #130 click 4294967296 0\n", 1,
               u8"ROW must be from -2147483648 to 2147483647, not 4294967296"},
              {"a column #N beyond 32 bits", u8"grid #130 click 1 #4294967296\n", 1,
               u8"#4294967296 is not a column"},
              {"a key code beyond 16 bits", u8"key 0x10000\n", 1, u8"unknown key 0x10000"},
              {"a control id beyond 32 bits", u8"click #4294967296\n", 1,
               u8"#4294967296 is not a control"},
          });
    // X has the pointer statement's bounds although it is measured within the control, and the
    // usage shown must be that of the mouse statement.
    Check(kInEdit,
          {
              {"a pointer in a control beyond the bound", u8"mouse #200 move 1000001 0\n", 1,
               u8"X must be from -1000000 to 1000000, not 1000001\n"
               u8"  usage: mouse CONTROL move|down|up|ncmove X Y"},
          });
}

// The largest count plays every line: the grid's rows scroll to their end and stop there.
TEST_F(Run, TheLargestCountScrolls) {
    // The close after it has to play too, so reaching the end of the grid early neither fails nor
    // stops the scenario.
    const Outcome o = Trial(Utf8(kInTrial) + "scroll #130 down 10000\nclose\n");
    EXPECT_EQ(o.status, 0) << o.err;
}

// A path written in a scenario, where it points and whether --confine lets it through.
struct ConfineCase {
    const char* what;
    // Built at run time, because several scenarios contain the path of a temporary folder.
    std::string scenario;
    int status;       // with --confine
    const char* err;  // a piece of the message with --confine ("" for none)
};

// Adds a second temporary folder that is not home, and links in home that lead to it, so that a
// path can look inside home and still point elsewhere.
class RunConfined : public Run {
protected:
    void SetUp() override {
        fs::create_directory(dir.path() + "/sub");
        fs::create_symlink(outside.path(), dir.path() + "/out");
        // A link can be made without its target. new.json stays absent on purpose: a write through
        // this link would create it outside home, which the test looks for.
        fs::create_symlink(outside.path() + "/new.json", dir.path() + "/dangling");
        // This link stays within home, so a rule that refused links altogether would fail the case
        // that uses it.
        fs::create_symlink(dir.path() + "/sub", dir.path() + "/in");
    }
    bool Outside(const std::string& name) const { return fs::exists(outside.path() + "/" + name); }

    TempDir outside;
};

TEST_F(RunConfined, PathsOutsideHomeAreRefused) {
    const std::string far = outside.path() + "/far.json";
    // A path is judged by where it ends, not by how it is written: @home/../ followed by home's
    // own name comes back and is allowed. The folder named like home plus an x would pass a plain
    // comparison of leading characters. In the comparison case g.json is first written inside
    // home, so the refusal comes from the second path.
    const std::vector<ConfineCase> cases = {
        {"@home/", "export json \"@home/a.json\"\n", 0, ""},
        {"relative to the scenario in home", "export json \"sub/b.json\"\n", 0, ""},
        {"through a link that stays in home", "export json \"@home/in/c.json\"\n", 0, ""},
        {"@home/.. and back",
         "export json \"@home/../" + fs::path(dir.path()).filename().string() + "/d.json\"\n", 0,
         ""},
        {"@home/../", "export json \"@home/../e.json\"\n", 1,
         "\"@home/../e.json\" is outside the home folder"},
        {"an absolute path", "export json \"" + far + "\"\n", 1, "is outside the home folder"},
        {"a folder beside home whose name begins with home's",
         "export json \"" + dir.path() + "x/h.json\"\n", 1, "is outside the home folder"},
        {"through a link to a folder outside", "export json \"@home/out/f.json\"\n", 1,
         "\"@home/out/f.json\" is outside the home folder"},
        {"a link at the end pointing outside", "export svg \"@home/dangling\"\n", 1,
         "\"@home/dangling\" is outside the home folder"},
        {"a file checked", "expect file \"" + far + "\" missing\n", 1,
         "is outside the home folder"},
        {"a file compared with one outside",
         "export json \"@home/g.json\"\nexpect file \"@home/g.json\" same \"@home/out/g.json\"\n",
         1, "\"@home/out/g.json\" is outside the home folder"},
        {"a file dialog answered",
         Utf8(u8"launch\ndialog \"试验\"\nclick #140\nmessage \"打开文件吗？\" yes\nopen \"") +
             far + "\"\n",
         1, "is outside the home folder"},
    };
    for (const ConfineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Trial(c.scenario, "--confine ");
        EXPECT_EQ(o.status, c.status) << o.err;
        if (c.err[0]) {
            EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
            // This phrase tells a refusal by --confine from an export that failed for another
            // reason.
            EXPECT_NE(o.err.find("run --confine refuses it"), std::string::npos) << o.err;
        }
        // The message alone would not show that nothing was written, so the second folder is
        // searched as well.
        EXPECT_FALSE(Outside("e.json") || Outside("far.json") || Outside("f.json") ||
                     Outside("new.json"));
    }
}

// Without --confine the scenario is the user's own: the same paths reach outside home.
TEST_F(RunConfined, WithoutConfineThePathsReachOutsideHome) {
    // The first path works because the two temporary folders lie in the same parent: up from home,
    // then down by the other's name. TempDir has to keep them side by side.
    const Outcome o =
        Trial("export json \"@home/../" + fs::path(outside.path()).filename().string() +
              "/up.json\"\nexport json \"@home/out/f.json\"\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Outside("up.json"));
    EXPECT_TRUE(Outside("f.json"));
}

}  // namespace
