// jxtp-host run: expectations of files, outside dialogs and in them: there or not, and the
// same bytes as another file.
#include <filesystem>

#include "run_fixture.h"

namespace {

class RunFiles : public Run {
protected:
    void SetUp() override {
        Write("a.bin", std::string("ab\0cd", 5));
        Write("b.bin", std::string("ab\0cd", 5));
        Write("c.bin", std::string("ab\0xdz", 6));
        Write("d.bin", std::string("ab\0ce", 5));
        std::filesystem::create_directory(dir.path() + "/sub");
    }
    void Write(const std::string& name, const std::string& bytes) {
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
