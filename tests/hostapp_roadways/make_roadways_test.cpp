// jxtp-host make-roadways, run as a user runs it: CSV inputs that make a roadway file (bytes
// compared with a file built here), inputs that give one message and exit status 2 and
// leave OUT alone, usage, and the sample going through inspect --csv and back unchanged.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace {

// What one run of the command left behind. The status starts at -1, which no test here expects, so
// a result that was never filled in cannot pass for a real exit status.
struct Outcome {
    int status = -1;
    std::string err;
};

// A roadway as the CSV gives it, in UTF-8.
struct Roadway {
    const char8_t* name;
    // A case may leave out trailing fields: a name alone means three empty texts. A field skipped
    // in the middle has to be given as u8"", because the braces fill the members in this order.
    const char8_t* quantity = u8"";
    const char8_t* lithology = u8"";
    const char8_t* slope = u8"";
};

// The roadway file make-roadways writes for the rows, built byte by byte.
std::string RoadwayFile(const std::vector<Roadway>& rows) {
    // The body is the column list, the row count and then the rows. Titles and widths are fixed,
    // so the CSV's own header, whatever its language or order, leaves no trace in the file.
    std::string body;
    const struct {
        int format, width;
        const char8_t* title;
    } columns[] = {{2, 40, u8"序号"},
                   {0, 160, u8"名称"},
                   {1, 70, u8"工程量"},
                   {2, 60, u8"岩性"},
                   {2, 60, u8"坡度"}};
    for (const auto& c : columns) body += I32(c.format) + I32(c.width) + Str(Gbk(c.title));
    // The -1 stands where the next column's format would be and so ends the column list. The row
    // count follows; a CSV with only a header gives 0 there and no row bytes after it.
    body += I32(-1) + I32(static_cast<int64_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first text of a row is its running number from 1, not a value from the CSV: the row
        // whose 序号 field says 7 is still expected as "1".
        body += Str(std::to_string(i + 1));
        // These four follow in the order of the columns above, not in that of the CSV. An empty
        // one is written too, so a row has five texts whatever its input left out.
        for (const char8_t* text :
             {rows[i].name, rows[i].quantity, rows[i].lithology, rows[i].slope})
            body += Str(Gbk(text));
        body += I32(0);
    }
    // FixChecksum is given the finished string, so a part added to the layout has to go in before
    // this call.
    return FixChecksum(Str("ListCtrl - StoreObject - ChartTracer") + I32(0) + body);
}

// Runs the real program through the shell, in a temporary folder of the test's own. Make writes
// in.csv, Run starts the command and collects its message, and the tests then compare out.lui with
// RoadwayFile or the message with Message. The folder lasts for a whole test, so the cases of one
// table share these file names.
class MakeRoadways : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    Outcome Run(const std::string& args) {
        // The message is caught in a file in the same folder, overwritten by the next run; a test
        // that lists the folder has to count it in.
        const std::string err = Path("stderr");
        // The arguments reach the shell unquoted. That lets UsageErrors pass several in one
        // string, but a path with a blank in it would be split in two.
        const std::string line = std::string(JXTP_HOST) + " make-roadways " + args + " 2>" + err;
        const int rc = std::system(line.c_str());
        // A command that did not end by a normal exit gives -1, which matches none of the statuses
        // 0, 1 and 2 the tests ask for.
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadBytes(err)};
    }
    // Writes the CSV to in.csv and makes out.lui of it.
    Outcome Make(const std::string& csv) {
        // Replaces the previous case's in.csv but does not touch out.lui, so a test can put an
        // older file there first.
        WriteBytes(Path("in.csv"), csv);
        return Run(Path("in.csv") + " " + Path("out.lui"));
    }
    // The message for a fault in in.csv.
    std::string Message(const std::string& what) const {
        // The whole of stderr for such a fault, line end included. The tests compare for equality,
        // so a second message or a stray warning fails them.
        return "jxtp-host make-roadways: " + Path("in.csv") + ", " + what + "\n";
    }

    TempDir dir;
};

TEST_F(MakeRoadways, GoodInputsGiveTheirRoadwayFile) {
    // Values are kept as text, not as numbers: "0012.250" stays as typed. In the case of quoted
    // fields the header has no quantity, so the expected row has an empty text in second place,
    // and the doubled quotes around 煤 come out single.
    const struct {
        const char* what;
        std::string csv;
        std::vector<Roadway> rows;
    } cases[] = {
        {"Chinese header, LF",
         Utf8(u8"名称,工程量,岩性,坡度\n回风巷,350,煤,+3°\n运输巷,420.5,岩,-2‰\n"),
         {{u8"回风巷", u8"350", u8"煤", u8"+3°"}, {u8"运输巷", u8"420.5", u8"岩", u8"-2‰"}}},
        {"English header in another order and any case, blanks around titles, CRLF",
         Utf8(u8" Slope ,NAME,\tquantity,LithoLogy\r\n+1°,切眼,180,半煤岩\r\n"),
         {{u8"切眼", u8"180", u8"半煤岩", u8"+1°"}}},
        {"byte-order mark, no line end at the end",
         "\xEF\xBB\xBF" + Utf8(u8"名称,工程量\n联络巷,60"),
         {{u8"联络巷", u8"60"}}},
        {"columns not named are ignored",
         Utf8(u8"序号,名称,备注,工程量\n7,回风巷,\"任意, 文字\",350\n"),
         {{u8"回风巷", u8"350"}}},
        {"quoted fields: commas, doubled quotes, line breaks",
         Utf8(u8"name,lithology,slope\n\"a,b\",\"say \"\"煤\"\"\",\"1\n2\r\n3\"\n"),
         {{u8"a,b", u8"", u8"say \"煤\"", u8"1\n2\r\n3"}}},
        {"blank lines skipped, also before the header and with blanks or empty fields",
         Utf8(u8"\n\r\n名称,工程量\n\n , \n,,,\n回风巷,1\n\n"),
         {{u8"回风巷", u8"1"}}},
        {"only a name column", Utf8(u8"名称\n回风巷\n运输巷\n"), {{u8"回风巷"}, {u8"运输巷"}}},
        {"empty quantity, short row, empty fields after the header's",
         Utf8(u8"名称,工程量,岩性,坡度\n回风巷,,煤\n运输巷\n切眼,5,岩,0,,\n"),
         {{u8"回风巷", u8"", u8"煤"}, {u8"运输巷"}, {u8"切眼", u8"5", u8"岩", u8"0"}}},
        {"blanks around values dropped, also around quotes",
         Utf8(u8"名称,工程量,岩性\n  回风巷 , 350 ,\" 煤\t\"\n \"a, b\" ,\t\"1\"\n"),
         {{u8"回风巷", u8"350", u8"煤"}, {u8"a, b", u8"1"}}},
        {"a tab at the start or end of a quoted value dropped like a blank",
         Utf8(u8"名称,工程量,岩性\n\"\t回风巷\",\"\t350\",\"\t \t煤\t\"\n"),
         {{u8"回风巷", u8"350", u8"煤"}}},
        {"quantities with and without fractions",
         Utf8(u8"名称,工程量\na,0\nb,.5\nc,12.\nd,0012.250\n"),
         {{u8"a", u8"0"}, {u8"b", u8".5"}, {u8"c", u8"12."}, {u8"d", u8"0012.250"}}},
        {"CR line ends", Utf8(u8"名称\ra\rb\r"), {{u8"a"}, {u8"b"}}},
        {"a header alone", Utf8(u8"名称,工程量\r\n"), {}},
        {"in GBK, as a spreadsheet on a Chinese system saves it",
         Gbk(u8"名称,工程量,岩性,坡度\r\n回风巷,350,煤,+3°\r\n\"运输巷, 二段\",420.5,半煤岩,\r\n"),
         {{u8"回风巷", u8"350", u8"煤", u8"+3°"}, {u8"运输巷, 二段", u8"420.5", u8"半煤岩"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one out.lui, so the bytes compared below are this case's only if the run
        // replaced the file; the status check tells a failed run from wrong bytes.
        const Outcome r = Make(c.csv);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Hex(ReadBytes(Path("out.lui"))), Hex(RoadwayFile(c.rows)));
    }
}

TEST_F(MakeRoadways, BadInputsGiveOneMessageNamingLineAndColumn) {
    const struct {
        const char* what;
        std::string csv;
        std::string message;
    } cases[] = {
        {"no name column", Utf8(u8"工程量,岩性\n350,煤\n"),
         Utf8(u8"line 1: the header has no name column (\"名称\" or \"name\")")},
        {"the header after blank lines", "\n\r\nquantity\n",
         "line 3: the header has no name column (\"" + Utf8(u8"名称") + "\" or \"name\")"},
        {"an empty file", "", "line 1: no header line (the file holds no text)"},
        {"two name columns", Utf8(u8"name,工程量,名称\n"),
         "line 1: columns 1 and 3 both name the name"},
        {"a quantity with a unit", Utf8(u8"名称,工程量\n回风巷,350\n运输巷,420m\n"),
         Utf8(u8"line 3, column 2 (工程量): \"420m\" is not a quantity (a decimal number of "
              u8"metres, or empty)")},
        {"a negative quantity", Utf8(u8"quantity,name\n-5,a\n"),
         "line 2, column 1 (quantity): \"-5\" is not a quantity (a decimal number of metres, or "
         "empty)"},
        {"a quantity with an exponent", Utf8(u8"name,Quantity\na,1e3\n"),
         "line 2, column 2 (Quantity): \"1e3\" is not a quantity (a decimal number of metres, "
         "or empty)"},
        {"a point alone", Utf8(u8"name,quantity\na,.\n"),
         "line 2, column 2 (quantity): \".\" is not a quantity (a decimal number of metres, "
         "or empty)"},
        {"a decimal comma", Utf8(u8"name,quantity\na,\"1,5\"\n"),
         "line 2, column 2 (quantity): \"1,5\" is not a quantity (a decimal number of metres, "
         "or empty)"},
        {"a name GBK cannot hold", Utf8(u8"名称\n回风巷😀\n"),
         Utf8(u8"line 2, column 1 (名称): \"😀\" has no GBK form")},
        {"a slope GBK cannot hold", Utf8(u8"名称,坡度\na,+3°\nb,ㄱ\n"),
         Utf8(u8"line 3, column 2 (坡度): \"ㄱ\" has no GBK form")},
        {"a fault in a GBK file, named in UTF-8", Gbk(u8"名称,工程量\n回风巷,三百\n"),
         Utf8(u8"line 2, column 2 (工程量): \"三百\" is not a quantity (a decimal number of "
              u8"metres, or empty)")},
        {"a byte that is not UTF-8", Utf8(u8"名称,岩性\na,") + "\xff\n",
         Utf8(u8"line 2, column 2 (岩性): byte 0xFF is not UTF-8")},
        {"an unterminated quote", Utf8(u8"名称,岩性\na,煤\nb,\"煤\nc,岩\n"),
         "line 3: a quoted field that is never closed"},
        {"a quote inside an unquoted field", Utf8(u8"名称\na\nb\"c\n"),
         "line 3: a quote inside a field that is not quoted, or text after a closing quote (a "
         "field with quotes is quoted whole, its quotes doubled)"},
        {"text after a closing quote", "name\r\n\"a\"b\r\n",
         "line 2: a quote inside a field that is not quoted, or text after a closing quote (a "
         "field with quotes is quoted whole, its quotes doubled)"},
        {"an empty name", Utf8(u8"工程量,名称\n5,a\n6,  \n"),
         Utf8(u8"line 3, column 2 (名称): the name is empty")},
        {"a row that ends before the name", Utf8(u8"工程量,名称\n5,a\n6\n"),
         Utf8(u8"line 3, column 2 (名称): the name is empty")},
        {"a name given twice", Utf8(u8"名称\n回风巷\n切眼\n回风巷\n"),
         Utf8(u8"line 4, column 1 (名称): \"回风巷\" is already the name on line 2")},
        {"a value beyond the header's columns", Utf8(u8"名称,工程量\na,1,b\n"),
         "line 2, column 3: a value beyond the header's 2 columns (a field with commas is quoted "
         "whole)"},
        {"lines counted across line breaks in quotes",
         Utf8(u8"名称,岩性\n\"a\r\nb\nc\",煤\nd,x\ne,x,y\n"),
         "line 6, column 3: a value beyond the header's 2 columns (a field with commas is quoted "
         "whole)"},
        {"a value spanning lines: its first line, its breaks shown escaped",
         Utf8(u8"名称,工程量\n\"a\n\",\"1\r\n\t2\"\n"),
         Utf8(u8"line 3, column 2 (工程量): \"1\\r\\n\\t2\" is not a quantity (a decimal number "
              u8"of metres, or empty)")},
        {"a field's own line inside a record spanning lines", Utf8(u8"名称,工程量\n\"a\n\n\",x\n"),
         Utf8(u8"line 4, column 2 (工程量): \"x\" is not a quantity (a decimal number of metres, "
              u8"or empty)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Make(c.csv);
        // Status 2 goes with faults in the input or the arguments; a failed write is status 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, Message(c.message));
        // The folder is shared by the cases, so a file written for one bad input would make this
        // check fail for the ones after it as well.
        EXPECT_EQ(ReadBytes(Path("out.lui")), "") << "no file written";
    }
}

TEST_F(MakeRoadways, AFaultLeavesAnExistingFileAlone) {
    // The output exists before the run, so a program that opened it for writing before checking
    // the CSV would already have emptied it.
    WriteBytes(Path("out.lui"), "previous");
    const Outcome r = Make(Utf8(u8"名称,工程量\na,x\n"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(ReadBytes(Path("out.lui")), "previous");
    // The listing also rules out a leftover temporary file: just the input, the old output and the
    // caught stderr may be there.
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"in.csv", "out.lui", "stderr"}));
}

// The size is checked before the file is read: a sparse file just over the bound.
TEST_F(MakeRoadways, AFileLargerThan256MiBIsRefused) {
    WriteBytes(Path("in.csv"), "name\na\n");
    // 256 << 20 is 268435456 bytes; one more is the smallest size over the bound, so a limit that
    // is off by one is noticed.
    std::filesystem::resize_file(Path("in.csv"), (uint64_t{256} << 20) + 1);
    const Outcome r = Run(Path("in.csv") + " " + Path("out.lui"));
    EXPECT_EQ(r.status, 2);
    // This message has no line or column and a colon after the path, so Message, which puts a
    // comma there, does not fit.
    EXPECT_EQ(r.err,
              "jxtp-host make-roadways: " + Path("in.csv") + ": the file is larger than 256 MiB\n");
    EXPECT_EQ(ReadBytes(Path("out.lui")), "");
}

TEST_F(MakeRoadways, FilesThatCannotBeReadOrWritten) {
    Outcome r = Run(Path("none.csv") + " " + Path("out.lui"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "jxtp-host make-roadways: " + Path("none.csv") +
                         ": cannot read the file (No such file or directory)\n");
    // A folder passes a check for mere existence, so it is tried apart from the missing file and
    // has its own message.
    r = Run(dir.path() + " " + Path("out.lui"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "jxtp-host make-roadways: " + dir.path() +
                         ": not a regular file (a folder)\n");
    EXPECT_EQ(ReadBytes(Path("out.lui")), "");

    // A valid CSV is needed now, so that the run gets past reading and fails at the output.
    WriteBytes(Path("in.csv"), "name\na\n");
    r = Run(Path("in.csv") + " " + Path("no-folder/out.lui"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "jxtp-host make-roadways: " + Path("no-folder/out.lui") +
                         ": cannot write the file (no new file can be made in its folder: No "
                         "such file or directory)\n");
}

TEST_F(MakeRoadways, UsageErrors) {
    const std::string usage = "usage: jxtp-host make-roadways IN.csv OUT.lui\n";
    const std::string name = "jxtp-host make-roadways: ";
    // The expected texts speak of the arguments, not of files that cannot be read, so the
    // arguments have to be checked before a file is opened.
    const struct {
        std::string args, err;
    } cases[] = {
        {"", name + "needs the CSV file and the roadway file\n" + usage},
        {"a.csv", name + "needs the CSV file and the roadway file\n" + usage},
        {"a.csv b.lui c", name + "takes two files\n" + usage},
        {"--force a.csv b.lui", name + "unknown option '--force'\n" + usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

// The sample's roadway file, shown by inspect and taken through a spreadsheet (inspect
// --csv) and back: the same bytes.
TEST_F(MakeRoadways, TheSampleGoesThroughInspectCsvAndBackUnchanged) {
    const std::string sample = std::string(JXTP_SAMPLES) + "/roadways-sample.csv";
    Outcome r = Run(sample + " " + Path("a.lui"));
    // The rest of the test reads a.lui, so it stops here if the sample was not converted.
    ASSERT_EQ(r.status, 0) << r.err;

    int status = -1;
    const nlohmann::json j = nlohmann::json::parse(
        RunCommand(std::string(JXTP_HOST) + " inspect " + Path("a.lui"), &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(j["ok"], true);
    // An ASSERT, since indexing a const JSON array past its end is undefined; rows[6] below needs
    // at least seven rows.
    ASSERT_EQ(j["rows"].size(), 12u);
    // The texts begin with the row number that make-roadways assigns, so the name is at index 1
    // and the slope at index 4.
    EXPECT_EQ(j["rows"][0]["texts"],
              nlohmann::json::parse(Utf8(u8R"(["1", "1301回风巷", "1250", "煤", "+3°"])")));
    EXPECT_EQ(j["rows"][6]["texts"][4], Utf8(u8"-2‰"));

    for (const char* name : {"a", "tricky"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "tricky") {
            // Values that must be quoted on the way out: a comma, quotes, and both CRLF and LF
            // inside a field. The columns also stand in another order, two are absent, and the
            // second row's slope is empty.
            WriteBytes(Path("in.csv"),
                       Utf8(u8"坡度,name\n\"+3°, 上\",\"a \"\"b\"\"\r\nc\"\n,\"d\ne\"\n"));
            ASSERT_EQ(Run(Path("in.csv") + " " + Path("tricky.lui")).status, 0);
        }
        const std::string file = Path(std::string(name) + ".lui");
        const std::string csv =
            RunCommand(std::string(JXTP_HOST) + " inspect --csv " + file, &status);
        ASSERT_EQ(status, 0);
        WriteBytes(Path("back.csv"), csv);
        r = Run(Path("back.csv") + " " + Path("back.lui"));
        ASSERT_EQ(r.status, 0) << r.err;
        // make-roadways numbers the rows afresh, so equal bytes mean that the export lost no text
        // and kept the rows in order.
        EXPECT_EQ(Hex(ReadBytes(Path("back.lui"))), Hex(ReadBytes(file)));
    }
}

}  // namespace
