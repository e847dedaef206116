// jxtp-host chart, run as a user runs it: outputs, scale, usage errors, bad plans (exit 2,
// nothing written), and the SVG rendering without error in rsvg-convert.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/testsupport.h"

namespace {

// The status stays -1 when the shell did not exit normally, so it can't be mistaken for one of the
// command's own exit codes (0, 1 or 2).
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads the bytes unchanged. A file that can't be opened gives an empty string rather than an
// error, so a check for empty text doesn't show that the file exists; Exists is for that.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class ChartCommand : public testing::Test {
protected:
    // Runs a shell command line with output and errors caught in files.
    Outcome Shell(const std::string& line) {
        // Each call overwrites the same two files. Their contents are copied into the Outcome, so
        // an earlier result stays valid after a later run.
        const std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
        // The redirections are appended to the end of the line, so they bind to its last command
        // and override a redirection of standard output already there. Paths go in unquoted: a
        // blank in one would split it into two arguments.
        const int rc = std::system((line + " >" + out + " 2>" + err).c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 and has to be unpacked.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    Outcome Host(const std::string& args) {
        return Shell(std::string(JXTP_HOST) + " chart " + args);
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string Write(const std::string& name, const std::u8string& text) {
        // The stream is a temporary, closed and flushed at the end of this statement, so the whole
        // text is on disk before a command reads it.
        std::ofstream(Path(name), std::ios::binary) << Utf8(text.c_str());
        return Path(name);
    }

    TempDir dir;
    const std::string sample = std::string(JXTP_SAMPLES) + "/plan-sample.json";
};

TEST_F(ChartCommand, DrawsTheSampleToSvgAndJson) {
    const Outcome r = Host(sample + " --svg " + Path("c.svg") + " --json " + Path("c.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto dump = nlohmann::json::parse(Slurp(Path("c.json")));
    // 1:2000 as a fraction, 1 / 2000.
    EXPECT_EQ(dump["map"]["scale"], 0.0005);
    ASSERT_EQ(dump["layers"].size(), 3u);
    EXPECT_EQ(dump["layers"][2]["name"], Utf8(u8"接续计划"));
    size_t bars = 0, connectors = 0;
    for (const auto& o : dump["objects"]) {
        // Layer 2 holds both the bars and the lines joining them. Only the line style tells them
        // apart, so an object there with any style other than 22 counts as a bar.
        if (o["layer"] != 2) continue;
        (o["line_style"]["key3"] == 22 ? connectors : bars) += 1;
    }
    EXPECT_EQ(bars, 9u);        // one per work
    EXPECT_EQ(connectors, 6u);  // 2 to parallel works, 4 between consecutive bars
    const std::string svg = Slurp(Path("c.svg"));
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find(Utf8(u8">北翼轨道大巷</text>")), std::string::npos);
}

TEST_F(ChartCommand, WithoutOutputsTheDumpGoesToStandardOutput) {
    const Outcome r = Host(sample + " --scale 1:1000");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["map"]["scale"], 0.001);  // over the plan's own scale
    EXPECT_FALSE(dump["objects"].empty());
}

TEST_F(ChartCommand, SvgRendersWithoutErrorInRsvgConvert) {
    // The shell's own lookup exits non-zero when the program isn't installed; the test is then
    // skipped, not failed.
    if (Shell("command -v rsvg-convert").status != 0) GTEST_SKIP() << "rsvg-convert absent";
    ASSERT_EQ(Host(sample + " --svg " + Path("c.svg")).status, 0);
    const Outcome r = Shell("rsvg-convert " + Path("c.svg") + " -o " + Path("c.png"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A PNG file starts with a non-ASCII byte followed by these three letters, hence the offset of
    // 1.
    EXPECT_EQ(Slurp(Path("c.png")).substr(1, 3), "PNG");
}

TEST_F(ChartCommand, BadPlanGivesOneMessageExitTwoAndNothingWritten) {
    const std::string plan =
        Write("bad.json", u8R"({"settings": {"char_height": 25}, "teams": [], "rows": []})");
    const Outcome r = Host(plan + " --svg " + Path("c.svg") + " --json " + Path("c.json"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "jxtp-host chart: " + plan + ": settings.char_height: 25 is outside 1 to 20\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(Exists(Path("c.svg")));
    EXPECT_FALSE(Exists(Path("c.json")));
}

// Plans as the dialogs leave them: a team starting before the period, a team listed twice,
// and no rows field.
TEST_F(ChartCommand, DrawsEarlyStartsAndRepeatedTeams) {
    const std::string plan = Write("early.json",
                                   u8R"({"settings": {"start_day": 23},
        "teams": ["甲", "甲"], "team_starts": [[1, 17], [1, 23]],
        "rows": [{"team": "甲", "name": "主巷", "duration": 10}]})");
    const Outcome r = Host(plan + " --json " + Path("c.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(Slurp(Path("c.json")));
    // The x of each layer 2 object's first point. With a single row there are no connectors, so
    // these are the bars' left ends.
    std::vector<double> starts;
    for (const auto& o : dump["objects"])
        if (o["layer"] == 2) starts.push_back(o["points"][0][0].get<double>());
    ASSERT_EQ(starts.size(), 2u);                      // one bar per listed team
    EXPECT_DOUBLE_EQ(starts[1] - starts[0], 6 * 2.0);  // days 17 and 23 at 1 mm a day, 1:2000

    const std::string empty = Write("empty.json", u8R"({"teams": ["甲"]})");
    EXPECT_EQ(Host(empty + " --json " + Path("e.json")).status, 0);
}

TEST_F(ChartCommand, DeeplyNestedPlanIsRefusedWithExitTwo) {
    const std::string plan = Path("nested.json");
    // Far past the limit of 64. A reader that recursed through every level could exhaust its stack
    // and die without the message or exit code expected below.
    std::ofstream(plan) << std::string(100000, '[') << std::string(100000, ']');
    const Outcome r = Host(plan + " --json " + Path("c.json"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "jxtp-host chart: " + plan +
                         ": arrays and objects are nested deeper than 64 levels\n");
    EXPECT_FALSE(Exists(Path("c.json")));
}

TEST_F(ChartCommand, MissingPlanFileIsBadInput) {
    const Outcome r = Host(Path("none.json"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "jxtp-host chart: " + Path("none.json") + ": cannot read the file\n");
}

TEST_F(ChartCommand, UsageErrorsExitTwo) {
    // PLAN stands for the sample's path, so these lines fail for their arguments and not for an
    // unreadable plan.
    const char* const lines[] = {"",
                                 "--svg",
                                 "PLAN --json",
                                 "PLAN --scale 2000",
                                 "PLAN --scale 1:0",
                                 "PLAN --scale 1:-5",
                                 "PLAN --scale 1:abc",
                                 "PLAN --scale 1:",
                                 "PLAN --colour red",
                                 "PLAN PLAN"};
    for (const char* line : lines) {
        std::string args = line;
        // Replaces every PLAN, as the last line has two. The path put in must not contain PLAN
        // itself, or the search would keep finding it.
        for (size_t at; (at = args.find("PLAN")) != std::string::npos;) args.replace(at, 4, sample);
        const Outcome r = Host(args);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.err.rfind("jxtp-host chart: ", 0), 0u) << line << ": " << r.err;
        EXPECT_EQ(r.out, "") << line;
    }
}

TEST_F(ChartCommand, UnwritableOutputFails) {
    const Outcome r = Host(sample + " --svg " + Path("no/such/dir/c.svg"));
    // A failed output exits with 1, unlike bad input or usage, which exit with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// The outputs are written as they are made: a device that fills up part of the way through
// a large chart still fails the command, for the dump, the picture and standard output.
TEST_F(ChartCommand, AnOutputThatFillsUpFails) {
    const std::string plan = Path("big.json");
    {
        std::string rows;
        for (int i = 0; i < 3000; ++i)
            rows += std::string(i ? "," : "") + "{\"team\": \"A\", \"name\": \"w" +
                    std::to_string(i) + "\", \"duration\": 3}";
        std::ofstream(plan) << "{\"teams\": [\"A\"], \"rows\": [" << rows << "]}";
    }
    // /dev/full opens normally but refuses each write for lack of space, so the error appears only
    // while writing or flushing.
    for (const char* args : {" --json /dev/full", " --svg /dev/full", " >/dev/full"}) {
        // The parentheses keep the inner redirection to /dev/full in force; without them the one
        // Shell appends would replace it and the write would succeed.
        const Outcome r = Shell("(" + std::string(JXTP_HOST) + " chart " + plan + args + ")");
        EXPECT_EQ(r.status, 1) << args << ": " << r.err;
    }
}

// A device or a pipe that a process reads takes the output as a file would, and stays what
// it was: /dev/stdout into a pipe, a FIFO with a reader. A FIFO that nobody reads is refused
// at once instead of waited on.
TEST_F(ChartCommand, AnOutputIntoADeviceOrAPipeIsWrittenIntoIt) {
    const std::string plan = std::string(JXTP_SAMPLES) + "/plan-sample.json";
    ASSERT_EQ(Host(plan + " --svg " + Path("file.svg")).status, 0);
    const std::string svg = Slurp(Path("file.svg"));
    ASSERT_FALSE(svg.empty());

    const Outcome piped =
        Shell("(" + std::string(JXTP_HOST) + " chart " + plan + " --svg /dev/stdout | cat)");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, svg);

    const std::string fifo = Path("pipe.svg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The reader started in the background may not have opened the FIFO yet when the chart
    // is written: the host then refuses it as unread, and the write is tried again.
    const Outcome read = Shell("(cat " + fifo + " > " + Path("read.svg") +
                               " & pid=$!; ok=1; for i in $(seq 400); do if " +
                               std::string(JXTP_HOST) + " chart " + plan + " --svg " + fifo +
                               " 2>/dev/null; then ok=0; break; fi; sleep 0.05; done;" +
                               " [ $ok = 0 ] || kill $pid; wait; exit $ok)");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Slurp(Path("read.svg")), svg);

    const Outcome unread = Shell("timeout 10 " + std::string(JXTP_HOST) + " chart " + plan +
                                 " --svg " + fifo);
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err,
              "jxtp-host chart: cannot write " + fifo + ": it is a FIFO that no process reads\n");
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ChartCommand, HelpDescribesTheSubcommand) {
    const Outcome r = Host("--help");
    EXPECT_EQ(r.status, 0);
    // Help that was asked for goes to standard output with exit 0, while usage errors leave that
    // stream empty.
    EXPECT_EQ(
        r.out.rfind("usage: jxtp-host chart PLAN.json [--svg OUT] [--json OUT] [--scale 1:N]", 0),
        0u)
        << r.out;
}

}  // namespace
