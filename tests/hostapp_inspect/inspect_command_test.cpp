// jxtp-host inspect, run as a user runs it: each kind of data file as JSON, damaged files
// shown as far as they go (exit 1), files of no known kind (exit 2), several files one
// line each with the worst status, CSV quoting, and usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "dialogs/SettingsFile.h"
#include "files/files_fixture.h"
#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"
#include "support/testsupport.h"

namespace {

using nlohmann::json;

// What one run of the command left behind. The two output streams are kept apart, because the
// tests check that data goes to one and complaints to the other.
struct Outcome {
    int status = -1;
    std::string out, err;
    // The output's lines, each parsed as JSON.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(out);
        // A line that is not JSON makes parse throw, which fails the test, so stray text on
        // standard output does not go unnoticed.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

class InspectCommand : public testing::Test {
protected:
    // The options go before the word inspect, where the host expects its own, and args after it.
    // Both are pasted into the shell line as they are, so args can name several files. Each call
    // overwrites the files of the one before, and the outputs are copied into the result before
    // returning.
    Outcome Inspect(const std::string& args, const std::string& options = "") {
        const std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
        const std::string line = std::string(JXTP_HOST) + options + " inspect " + args + " >" +
                                 out + " 2>" + err;
        const int rc = std::system(line.c_str());
        Outcome r;
        // The value from system is a wait status and not an exit code. A command ended by a signal
        // gives -1, which matches none of the expected statuses.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = ReadBytes(out);
        r.err = ReadBytes(err);
        return r;
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

    // A team file: two columns, two rows with GBK texts and texts that CSV must quote.
    std::string TeamFile() {
        // The second row is there for the hard cases: a byte that is not GBK and a line break
        // inside a text. The first has a comma and quotes.
        CListContent c;
        c.aColumns = {{0, 80, Gbk(u8"队组名称")}, {2, 40, "note"}};
        c.aRows = {{{Gbk(u8"掘进一队"), "a,\"b\""}, 0}, {{"x\xff", "line\nbreak"}, 7}};
        const std::string path = Path("TracerGroup.dat");
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(WriteListContentFile(path, c));
        return path;
    }

    // A plan of one data row with the segment box at column 1.
    std::string PlanFile() {
        // The three cells of the data row differ in kind: plain text, a ticked box without text,
        // and a text with the user value 9. Reading them in the wrong order would therefore show.
        CPlanFileContent c;
        c.nTeamCount = 2;
        c.aChoices = {Gbk(u8"回风巷")};
        c.nColumnCount = 3;
        c.aHeader = {{1, 0, 0, Gbk(u8"序号")}, {1, 0, 1, Gbk(u8"分段")}, {1, 0, 2, Gbk(u8"组别")}};
        c.nCheckColumn = 1;
        c.aRows = {
            {{{"1", FALSE, FALSE, 0}, {"", TRUE, FALSE, 0}, {Gbk(u8"掘进一队"), FALSE, FALSE, 9}}}};
        const std::string path = Path("plan.lup");
        EXPECT_TRUE(WritePlanFile(path, c));
        return path;
    }

    TempDir dir;
};

TEST_F(InspectCommand, ASettingsFile) {
    // Four values are changed from their defaults. The other seven show that untouched values are
    // written and read back too.
    CSettingsValues v;
    v.dCharHeight = 3.5;
    v.nPeriod = 0;
    v.nYear = 2010;
    v.bRemarkRow = 0;
    ASSERT_TRUE(WriteSettingsFile(Path("TracerSet.cfg"), v));
    const Outcome r = Inspect(Path("TracerSet.cfg"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json j = r.Lines().at(0);
    EXPECT_EQ(j["kind"], "settings");
    EXPECT_EQ(j["magic"], "ChartTracer - Set - 1.0");
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["file"], Path("TracerSet.cfg"));
    EXPECT_EQ(j["values"], json::parse(R"({"char_height": 3.5, "row_spacing": 6.0, "period": 0,
        "day_length": 1.0, "year": 2010, "end_month": 12, "start_month": 1, "start_day": 1,
        "name_char_height": 5.0, "remark_column": 1, "remark_row": 0})"));
    // The error field appears only when something is wrong, and a settings file has no checksum to
    // report.
    EXPECT_FALSE(j.contains("error"));
    EXPECT_FALSE(j.contains("checksum"));
}

TEST_F(InspectCommand, AListFile) {
    const std::string path = TeamFile();
    const Outcome r = Inspect(path);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = r.Lines().at(0);
    EXPECT_EQ(j["kind"], "list");
    EXPECT_EQ(j["magic"], "ListCtrl - StoreObject - ChartTracer");
    EXPECT_EQ(j["ok"], true);
    // Works the sum out independently of the command: the bytes of the file are added up, leaving
    // out bytes 37 to 40, where the sum itself is stored. The cast to unsigned char matters,
    // because GBK bytes above 127 could otherwise count as negative.
    uint32_t sum = 0;
    const std::string bytes = ReadBytes(path);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (i < 37 || i >= 41) sum += static_cast<unsigned char>(bytes[i]);
    EXPECT_EQ(j["checksum"], (json{{"stored", sum}, {"computed", sum}, {"ok", true}}));
    EXPECT_EQ(j["columns"], json::parse(Utf8(u8R"([{"format": 0, "width": 80, "title": "队组名称"},
        {"format": 2, "width": 40, "title": "note"}])")));
    // 0xFF is no GBK byte: it shows as U+FFFD.
    EXPECT_EQ(j["rows"], json::parse(Utf8(u8R"([{"texts": ["掘进一队", "a,\"b\""], "data": 0},
        {"texts": ["x\ufffd", "line\nbreak"], "data": 7}])")));
}

// Bytes after the content: counted in trailing_bytes, the file still sound; a file without
// them has no such field.
TEST_F(InspectCommand, TrailingBytesAreShown) {
    ASSERT_TRUE(WriteSettingsFile(Path("TracerSet.cfg"), CSettingsValues{}));
    struct Case {
        const char* what;
        std::string bytes;
        int trailing;  // 0: no field
    } cases[] = {
        {"a list file", FixChecksum(ReadBytes(TeamFile()) + "tail"), 4},
        {"a plan file", FixChecksum(ReadBytes(PlanFile()) + "xy"), 2},
        {"a settings file", ReadBytes(Path("TracerSet.cfg")) + "abc", 3},
        {"a list file without", ReadBytes(TeamFile()), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("t"), c.bytes);
        const Outcome r = Inspect(Path("t"));
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = r.Lines().at(0);
        EXPECT_EQ(j["ok"], true);
        if (c.trailing)
            EXPECT_EQ(j["trailing_bytes"], c.trailing);
        else
            EXPECT_FALSE(j.contains("trailing_bytes"));
    }
}

// People read the lines too: the fields come in the order of the description (inspect loads
// no module: tests/module/host_modules_test.cpp).
TEST_F(InspectCommand, FieldsInTheirDocumentedOrderWithoutTheModule) {
    const Outcome r = Inspect(TeamFile());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string head = "{\"file\":\"" + Path("TracerGroup.dat") +
                             "\",\"kind\":\"list\",\"magic\":\"ListCtrl - StoreObject - "
                             "ChartTracer\",\"checksum\":{\"stored\":";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    EXPECT_NE(r.out.find(Utf8(u8"\"columns\":[{\"format\":0,\"width\":80,\"title\":\"队组名称\"}")),
              std::string::npos)
        << r.out;
}

TEST_F(InspectCommand, APlanFile) {
    const Outcome r = Inspect(PlanFile());
    ASSERT_EQ(r.status, 0) << r.err;
    json j = r.Lines().at(0);
    EXPECT_EQ(j["kind"], "plan");
    EXPECT_EQ(j["magic"], "GridCtrl - StoreObject - ChartTracer");
    EXPECT_EQ(j["checksum"]["ok"], true);
    // The checksum was checked above and the path changes from run to run. Without these two, the
    // rest can be compared as one object, so an extra field would fail as well.
    j.erase("checksum");
    j.erase("file");
    // The row count of 2 includes the header row, while rows holds the data row alone. The cell in
    // the check column is shown as an object with its two flags, the others as plain texts. The
    // user values have one entry per column.
    EXPECT_EQ(
        j, json::parse(Utf8(u8R"({"kind": "plan", "magic": "GridCtrl - StoreObject - ChartTracer",
        "ok": true, "team_count": 2, "choices": ["回风巷"], "fixed_columns": 0, "fixed_rows": 1,
        "column_count": 3, "header": ["序号", "分段", "组别"], "check_column": 1, "row_count": 2,
        "rows": [{"cells": ["1", {"ticked": true, "active": false}, "掘进一队"],
                  "user_values": [0, 0, 9]}]})")));
}

TEST_F(InspectCommand, DamagedFilesAreShownAsFarAsTheyGo) {
    {  // a list file with one text changed: all is read, the checksum does not match
        std::string bytes = ReadBytes(TeamFile());
        // The file ends with the row's 4-byte data value, and before it stands the last letter of
        // the text. The sixth byte from the end is thus the a of break. The length stays the same,
        // so everything can still be read.
        bytes[bytes.size() - 6] = 'K';  // inside "line\nbreak"
        WriteBytes(Path("bad.dat"), bytes);
        const Outcome r = Inspect(Path("bad.dat"));
        EXPECT_EQ(r.status, 1);
        const json j = r.Lines().at(0);
        EXPECT_EQ(j["ok"], false);
        EXPECT_EQ(j["error"], "checksum mismatch");
        EXPECT_EQ(j["checksum"]["ok"], false);
        EXPECT_NE(j["checksum"]["stored"], j["checksum"]["computed"]);
        EXPECT_EQ(j["rows"][1]["texts"][1], "line\nbreKk");
        EXPECT_NE(r.err.find("checksum mismatch"), std::string::npos) << r.err;
    }
    {  // a plan cut inside its data row, the checksum made to match
        const std::string bytes = ReadBytes(PlanFile());
        // The cut goes through the text of the last cell. With the checksum made right again, the
        // cut is the only thing left to report.
        WriteBytes(Path("cut.lup"), FixChecksum(bytes.substr(0, bytes.size() - 6)));
        const Outcome r = Inspect(Path("cut.lup"));
        EXPECT_EQ(r.status, 1);
        const json j = r.Lines().at(0);
        EXPECT_EQ(j["ok"], false);
        EXPECT_EQ(j["checksum"]["ok"], true);
        EXPECT_EQ(j["error"], "row 1, column 3: text runs past the end of the file");
        EXPECT_EQ(j["row_count"], 2);
        // The unfinished row is still shown with the two cells that were read, and so with two
        // user values. The message counts rows and columns from 1.
        ASSERT_EQ(j["rows"].size(), 1u);
        EXPECT_EQ(j["rows"][0]["cells"][0], "1");
        EXPECT_EQ(j["rows"][0]["user_values"].size(), 2u);
    }
    {  // a plan cut before its grid counts: only what was read is shown
        const std::string bytes = ReadBytes(PlanFile());
        // 41 bytes come before the team count, which takes 4, and the choices take 11, so the cut
        // at 56 falls just before the grid's counts.
        const std::string cut = bytes.substr(0, 41 + 4 + 4 + 7);  // team count, one choice
        WriteBytes(Path("head.lup"), FixChecksum(cut));
        const json j = Inspect(Path("head.lup")).Lines().at(0);
        EXPECT_EQ(j["team_count"], 2);
        EXPECT_EQ(j["choices"], json::parse(Utf8(u8R"(["回风巷"])")));
        // A field that was not reached is left out and not shown as zero, so a reader cannot take
        // it for a value from the file.
        EXPECT_FALSE(j.contains("fixed_columns"));
        EXPECT_FALSE(j.contains("rows"));
        EXPECT_EQ(j["error"], "the file ends inside the grid's counts");
    }
    {  // a settings file shorter than 84 bytes
        ASSERT_TRUE(WriteSettingsFile(Path("short.cfg"), CSettingsValues{}));
        // 60 bytes end exactly after the sixth value: 24 bytes of heading, then 8 + 8 + 4 + 8 + 4
        // + 4 for the character height, row spacing, period, day length, year and end month.
        WriteBytes(Path("short.cfg"), ReadBytes(Path("short.cfg")).substr(0, 60));
        const Outcome r = Inspect(Path("short.cfg"));
        EXPECT_EQ(r.status, 1);
        const json j = r.Lines().at(0);
        EXPECT_EQ(j["ok"], false);
        EXPECT_EQ(j["values"].size(), 6u);  // up to the end month
        EXPECT_EQ(j["values"]["end_month"], 12);
        EXPECT_FALSE(j["values"].contains("start_month"));
        EXPECT_EQ(j["error"], "the file ends after 6 of its 11 values (60 bytes of 84)");
    }
}

TEST_F(InspectCommand, FilesOfNoKnownKind) {
    // The last case has the plan file's heading in capitals, which must not be recognised: the
    // comparison respects case.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.txt", "hello world"},
        {"empty.dat", ""},
        {"upper.lup", Str("GRIDCTRL - STOREOBJECT - CHARTTRACER") + I32(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.bytes);
        const Outcome r = Inspect(Path(c.name));
        EXPECT_EQ(r.status, 2);
        // Nothing may reach standard output, so a program reading the lines does not meet an entry
        // for a file that was not understood.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(Path(c.name) + ": not a data file of the command"), std::string::npos)
            << r.err;
    }
    const Outcome r = Inspect(Path("missing.dat"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing.dat: cannot open the file"), std::string::npos) << r.err;
}

TEST_F(InspectCommand, SeveralFilesOneLineEachAndTheWorstStatus) {
    const std::string team = TeamFile(), plan = PlanFile();
    std::string bad = ReadBytes(team);
    // Byte 40 is the last byte of the stored checksum. Flipping a bit there leaves the contents
    // intact but makes the two sums differ.
    bad[40] = static_cast<char>(bad[40] ^ 1);
    WriteBytes(Path("bad.dat"), bad);
    WriteBytes(Path("other.txt"), "other");
    {
        const Outcome r = Inspect(team + " " + plan);
        EXPECT_EQ(r.status, 0);
        const std::vector<json> lines = r.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["file"], team);
        EXPECT_EQ(lines[1]["file"], plan);
    }
    {
        const Outcome r = Inspect(Path("bad.dat") + " " + team);
        // The damaged file comes first, so a status taken from the last file would be 0 here.
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.Lines().size(), 2u);
        EXPECT_EQ(r.Lines()[0]["ok"], false);
        EXPECT_EQ(r.Lines()[1]["ok"], true);
    }
    {
        const Outcome r = Inspect(Path("other.txt") + " " + Path("bad.dat") + " " + plan);
        EXPECT_EQ(r.status, 2);
        // The unknown file gives no line and does not stop the run, so the damaged file's line is
        // the first. Status 2 outranks 1, which outranks 0.
        ASSERT_EQ(r.Lines().size(), 2u);
        EXPECT_EQ(r.Lines()[0]["file"], Path("bad.dat"));
    }
}

TEST_F(InspectCommand, CsvOfAListFile) {
    const Outcome r = Inspect("--csv " + TeamFile());
    ASSERT_EQ(r.status, 0) << r.err;
    // Records end in CR LF, while the line break inside a text stays a bare LF within quotes. A
    // quote is doubled, so a,"b" becomes "a,""b""". The rows' data values are not part of the CSV.
    EXPECT_EQ(r.out, Utf8(u8"队组名称,note\r\n"
                          u8"掘进一队,\"a,\"\"b\"\"\"\r\n"
                          u8"x\ufffd,\"line\nbreak\"\r\n"));

    // A file cut in its last row: the whole rows, exit status 1 and what is wrong.
    const std::string bytes = ReadBytes(TeamFile());
    // The 8 bytes removed are the last row's data value and the final four letters of its text. A
    // CSV row cannot show that it is incomplete, so the row is left out.
    WriteBytes(Path("cut.dat"), FixChecksum(bytes.substr(0, bytes.size() - 8)));
    const Outcome cut = Inspect("--csv " + Path("cut.dat"));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, Utf8(u8"队组名称,note\r\n掘进一队,\"a,\"\"b\"\"\"\r\n"));
    EXPECT_NE(cut.err.find("row 2: text runs past the end of the file"), std::string::npos)
        << cut.err;

    // The option is accepted after the file name as well. A plan file is refused with status 2,
    // although inspect can show it as JSON.
    const Outcome other = Inspect(PlanFile() + " --csv");
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.out, "");
    EXPECT_NE(other.err.find("--csv shows list files"), std::string::npos) << other.err;
}

// A usage error repeats the usage line on the error output and gives status 2. Asked for with
// --help, the same line goes to standard output with status 0.
TEST_F(InspectCommand, UsageErrors) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"", "no file given"},
        {"--json x", "unknown option '--json'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Inspect(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: jxtp-host inspect FILE... [--csv]"), std::string::npos);
    }
    const Outcome help = Inspect("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: jxtp-host inspect FILE... [--csv]\n", 0), 0u) << help.out;
}

}  // namespace
