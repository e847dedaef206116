// jxtp-host run: expectations of files, outside dialogs and in them: there or not, the
// same bytes as another file, and values of the file's inspect JSON.
#include <cstdint>
#include <filesystem>

#include "run_fixture.h"

namespace {

// Checks a script's file expectations against small files made before each test. SetUp writes byte
// files that differ from a.bin in chosen ways, a folder, and a list file built by ListFile; the
// tests then pass Check their cases, each a script with its exit status and expected text. A
// failed expectation and a line written wrong both give status 1, so the text is what tells them
// apart.
class RunFiles : public Run {
protected:
    void SetUp() override {
        // The explicit length keeps the zero byte and what follows; without it the string would
        // end at "ab". a.bin is 61 62 00 63 64, so c.bin parts from it at byte 3, counted from 0,
        // and d.bin at byte 4 with the same size.
        Write("a.bin", std::string("ab\0cd", 5));
        Write("b.bin", std::string("ab\0cd", 5));
        Write("c.bin", std::string("ab\0xdz", 6));
        Write("d.bin", std::string("ab\0ce", 5));
        std::filesystem::create_directory(dir.path() + "/sub");
        Write("t.dat", ListFile());
    }
    // A list content file of two centred columns "A" (40 pixels) and "B" (150) and one row
    // "1", "x", with its checksum.
    static std::string ListFile() {
        std::string body;
        // Writes four bytes, lowest first: 150 gives 96 00 00 00, and -1 gives ff ff ff ff through
        // the unsigned cast.
        auto i32 = [&](int32_t v) {
            for (int k = 0; k < 4; ++k)
                body += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff);
        };
        // The length byte is fixed at 1, so t must be one character long.
        auto str = [&](const char* t) { body.append(1, static_cast<char>(1)).append(t); };
        i32(2);  // column A: centred, 40 pixels
        i32(40);
        str("A");
        i32(2);  // column B: centred, 150 pixels
        i32(150);
        str("B");
        i32(-1);  // no more columns; one row
        i32(1);
        str("1");
        str("x");
        i32(0);  // its item data
        // 0x24 is 36, the length of the heading, and has to change with it.
        const std::string head = std::string(1, '\x24') + "ListCtrl - StoreObject - ChartTracer";
        uint32_t sum = 0;
        // The sum covers the heading's length byte and the body but not the checksum itself. With
        // a signed char, each ff byte of the -1 would count as -1 instead of 255.
        for (unsigned char c : head + body) sum += c;
        std::string check;
        for (int k = 0; k < 4; ++k) check += static_cast<char>((sum >> (8 * k)) & 0xff);
        return head + check + body;
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // jxtp-host opens it.
        std::ofstream(dir.path() + "/" + name, std::ios::binary) << bytes;
    }
};

TEST_F(RunFiles, ThereMissingAndTheSameBytes) {
    Check(u8"", {
                    {"outside a dialog",
                     u8"expect file \"a.bin\" exists\nexpect file \"none.bin\" missing\n"
                     u8"expect file \"a.bin\" same \"b.bin\"\n",
                     0, u8""},
                    {"a file that is there", u8"expect file \"a.bin\" missing\n", 1,
                     u8"line 1: expect file \"a.bin\" missing\n  the file \"a.bin\" is there"},
                    {"a file that is not", u8"expect file \"none.bin\" exists\n", 1,
                     u8"the file \"none.bin\" is missing"},
                    {"a folder", u8"expect file \"sub\" exists\n", 1, u8"\"sub\" is not a file"},
                    {"other bytes", u8"expect file \"a.bin\" same \"c.bin\"\n", 1,
                     u8"the files differ\n  appeared: 5 and 6 bytes, first difference at byte 3: "
                     u8"63 64 / 78 64 7a"},
                    {"the same size, other bytes", u8"expect file \"a.bin\" same \"d.bin\"\n", 1,
                     u8"5 and 5 bytes, first difference at byte 4: 64 / 65"},
                    {"nothing to compare with", u8"expect file \"a.bin\" same \"none.bin\"\n", 1,
                     u8"cannot read the file \"none.bin\""},
                    {"a path without quotes", u8"expect file a.bin exists\n", 1,
                     u8"PATH must be a text in double quotes, not a.bin"},
                });
}

// A file larger than 256 MiB is not read for a comparison (a sparse file just over it).
TEST_F(RunFiles, FilesLargerThanTheBoundAreNotCompared) {
    Write("big.bin", "ab");
    // The sizes differ too, yet the expected message is about the bound, so the bound is checked
    // before the files are compared.
    std::filesystem::resize_file(dir.path() + "/big.bin", (uint64_t{256} << 20) + 1);
    Check(u8"", {{"larger than the bound", u8"expect file \"a.bin\" same \"big.bin\"\n", 1,
                  u8"the file \"big.bin\" is larger than 256 MiB"}});
}

// The JSON type counts in a comparison: the number 40 is not the text "40". For a missing path the
// message shows the nearest part that exists: with one row, /rows/1/texts/0 gets as far as /rows.
TEST_F(RunFiles, ValuesOfTheInspectJson) {
    Check(u8"", {
                    {"texts, numbers and flags",
                     u8"expect file \"t.dat\" inspect \"/kind\" \"list\"\n"
                     u8"expect file \"t.dat\" inspect \"/columns/1/title\" \"B\"\n"
                     u8"expect file \"t.dat\" inspect \"/columns/0/width\" 40\n"
                     u8"expect file \"t.dat\" inspect \"/rows/0/texts/1\" \"x\"\n"
                     u8"expect file \"t.dat\" inspect \"/checksum/ok\" true\n",
                     0, u8""},
                    {"another number", u8"expect file \"t.dat\" inspect \"/columns/0/width\" 41\n",
                     1, u8"the value at /columns/0/width differs\n  appeared: 40"},
                    {"a number given as a text",
                     u8"expect file \"t.dat\" inspect \"/columns/0/width\" \"40\"\n", 1,
                     u8"the value at /columns/0/width differs"},
                    {"a row the file does not have",
                     u8"expect file \"t.dat\" inspect \"/rows/1/texts/0\" \"2\"\n", 1,
                     u8"the file's inspect JSON has no /rows/1/texts/0\n  appeared: /rows: "
                     u8"[{\"texts\":[\"1\",\"x\"],\"data\":0}]"},
                    {"not a data file", u8"expect file \"a.bin\" inspect \"/kind\" \"list\"\n", 1,
                     u8"the file \"a.bin\" cannot be inspected: not a data file of the command"},
                    {"not a pointer", u8"expect file \"t.dat\" inspect \"kind\" \"list\"\n", 1,
                     u8"\"kind\" is not a JSON pointer"},
                    {"not a value", u8"expect file \"t.dat\" inspect \"/kind\" list\n", 1,
                     u8"list is not a JSON value (put a text in double quotes)"},
                });
}

// A value nested deeper than 64 levels is refused as a line written wrong, before it is parsed;
// 64 levels are read.
TEST_F(RunFiles, InspectValuesNestedTooDeeplyAreRefused) {
    const auto line = [](int levels) {
        std::u8string s = u8"expect file \"t.dat\" inspect \"/kind\" ";
        s.append(static_cast<size_t>(levels), u8'[').append(static_cast<size_t>(levels), u8']');
        return s + u8"\n";
    };
    const std::u8string deep = line(65), deepest = line(64);
    // The message tells the cases apart: 64 levels reach the comparison, where the nested array
    // differs from "list". deep and deepest are named variables because the cases hold pointers
    // into them.
    Check(u8"", {{"65 levels", deep.c_str(), 1, u8"is nested deeper than 64 levels"},
                 {"64 levels", deepest.c_str(), 1, u8"the value at /kind differs"}});
}

// The comparison runs once while the main dialog is open and again after it has closed, so a later
// rewrite or removal of the saved file would show.
TEST_F(RunFiles, AFileTheDialogWrote) {
    Write("expected.lup", Gbk(u8"1\t一队\n2\t二队\n3\t三队\n4\t四队\n5\t五队\n6\t六队\n7\t七队\n"));
    Check(kInEdit, {
                       {"written by the save button",
                        u8"expect file \"out.lup\" missing\nclick \"另存\"\nsave \"out\"\n"
                        u8"expect file \"out.lup\" exists\n"
                        u8"expect file \"out.lup\" same \"expected.lup\"\nclick \"保存\"\nclose\n"
                        u8"expect file \"out.lup\" same \"expected.lup\"\n",
                        0, u8""},
                   });
}

}  // namespace
