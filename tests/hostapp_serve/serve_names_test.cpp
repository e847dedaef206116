// Names on the disk in GBK or in UTF-8: which the page shows them as, and that a name shown
// leads back to the entry of those very bytes, in folders and files alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ServeNames.h"
#include "ServePaths.h"
#include "support/testsupport.h"

namespace {

// Checks how a file name's raw bytes become the text shown, and how that text leads back to the
// same bytes on disk. Two table tests need no files: one runs ServeShownName, the other the byte
// checks IsGbkBytes and IsUtf8Bytes. The fixture then builds a home folder with names in both
// encodings, where ServeList must show them as UTF-8 and ServeFile and ServeFolder must turn them
// back into paths.
struct ShownCase {
    const char* what;
    std::string bytes;
    const char8_t* shown;  // nullptr: not shown
};

// Bytes valid in both encodings are the hard part. The UTF-8 bytes of 巷道 also form three GBK
// pairs, yet are shown as UTF-8 because they read as Chinese there; C3 A9 would be a Latin letter
// in UTF-8, so it is shown as the GBK character 茅.
TEST(ServeShownName, GbkUnlessOnlyUtf8OrChineseAsUtf8) {
    // The literal "\x80" "abc" is split because a hex escape would otherwise take a, b and c in as
    // further digits.
    const ShownCase cases[] = {
        {"ASCII is both, shown as is", "plan.lup", u8"plan.lup"},
        {"GBK, not UTF-8", Gbk(u8"计划一.lup"), u8"计划一.lup"},
        {"UTF-8, not GBK (a lead byte before '.')", Utf8(u8"巷.lub"), u8"巷.lub"},
        {"both, Chinese as UTF-8", Utf8(u8"巷道.lub"), u8"巷道.lub"},
        {"both, Chinese punctuation as UTF-8", Utf8(u8"计划（一）.lup"), u8"计划（一）.lup"},
        {"both, but not Chinese as UTF-8: GBK", Gbk(u8"省.lup"), u8"省.lup"},
        {"both, Latin as UTF-8: GBK", "\xc3\xa9.lup", u8"茅.lup"},
        {"overlong UTF-8 is GBK only", "\xc0\xaf", u8"蜡"},
        {"0x80 is no lead byte",
         "\x80"
         "abc",
         nullptr},
        {"0xFF is no lead byte", "\xff\xfe", nullptr},
        {"trail 0x7F", "\x81\x7f", nullptr},
        {"trail below 0x40", "\x81\x3f", nullptr},
        {"a lead byte at the end", "ab\xb0", nullptr},
        {"a surrogate in UTF-8, a lead byte at the end", "\xed\xa0\x80", nullptr},
        {"empty", "", nullptr},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shown;
        const bool ok = ServeShownName(c.bytes, &shown);
        EXPECT_EQ(ok, c.shown != nullptr);
        // A case that expects no name has no text to compare, and a failed call is already
        // reported above.
        if (c.shown && ok) {
            EXPECT_EQ(shown, Utf8(c.shown));
        }
    }
}

struct BytesCase {
    const char* what;
    std::string bytes;
    bool gbk, utf8;
};

// GBK is judged in pairs from the left: E5 B7 B7 leaves a lead byte without its trail, and F4 90
// 80 80 fails at its second pair because 80 cannot lead, while F4 90 81 80 passes. As UTF-8 both
// F4 90 sequences lie past U+10FFFF.
TEST(ServeShownName, GbkAndUtf8ByTheirBytes) {
    const BytesCase cases[] = {
        {"ASCII", "a.lup", true, true},
        {"lowest lead and trail", "\x81\x40", true, false},
        {"highest lead and trail", "\xfe\xfe", true, false},
        {"trail 0x80", "\x81\x80", true, false},
        {"trail 0xFF", "\x81\xff", false, false},
        {"two-byte UTF-8", "\xc2\xa9", true, true},
        {"three-byte UTF-8, odd", "\xe5\xb7\xb7", false, true},
        {"four-byte UTF-8", "\xf0\x9f\x98\x80", true, true},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false, false},
        {"beyond U+10FFFF, GBK by its pairs", "\xf4\x90\x81\x80", true, false},
        {"overlong three-byte", "\xe0\x80\xaf", false, false},
        {"a continuation byte alone", "\xa9", false, false},
        {"a cut-off sequence", "\xe5\xb7", true, false},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsGbkBytes(c.bytes), c.gbk);
        EXPECT_EQ(IsUtf8Bytes(c.bytes), c.utf8);
    }
}

// The UTF-8 file name occurs both in home and in the folder, with different contents, so reading a
// file tells which one a path reached.
class ServeNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = m_dir.path();
        std::filesystem::create_directories(m_home + "/" + Utf8(u8"采区"));
        std::ofstream(m_home + "/" + Utf8(u8"采区") + "/" + Utf8(u8"巷道.lub")) << "utf8 inside";
        std::ofstream(m_home + "/" + Utf8(u8"巷道.lub")) << "utf8";
        std::ofstream(m_home + "/" + Gbk(u8"计划一.lup")) << "gbk";
    }
    TempDir m_dir;
    std::string m_home;
};

// A file that cannot be opened reads as empty, which matches none of the contents written here.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(ServeNamesTest, ANameShownReachesTheEntryOfItsBytes) {
    std::string names;
    // Joining the names with a bar checks their order and number as well: the folder comes first,
    // then the files.
    for (const CServeEntry& e : ServeList(m_home, "*.*")) names += e.name + "|";
    EXPECT_EQ(names, Utf8(u8"采区|巷道.lub|计划一.lup|"));

    struct Case {
        const char8_t* folder;
        const char8_t* name;
        const char* content;  // nullptr: a new file
        std::string bytes;    // its bytes under home
    } cases[] = {
        {u8"", u8"巷道.lub", "utf8", Utf8(u8"巷道.lub")},
        {u8"", u8"计划一.lup", "gbk", Gbk(u8"计划一.lup")},
        {u8"采区", u8"巷道.lub", "utf8 inside", Utf8(u8"采区") + "/" + Utf8(u8"巷道.lub")},
        // A name not there is made in GBK, as the module names its files.
        {u8"", u8"新计划.lup", nullptr, Gbk(u8"新计划.lup")},
        {u8"采区", u8"新计划.lup", nullptr, Utf8(u8"采区") + "/" + Gbk(u8"新计划.lup")},
    };
    // Folder and name are resolved separately, so a new file in the UTF-8 folder has a path in
    // mixed encodings.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        std::string path, why;
        ASSERT_TRUE(ServeFile(m_home, Utf8(c.folder), Utf8(c.name), &path, &why)) << why;
        EXPECT_EQ(path, m_home + "/" + c.bytes);
        if (c.content) {
            EXPECT_EQ(ReadFile(path), c.content);
        }
    }
    std::string path, why;
    ASSERT_TRUE(ServeFolder(m_home, Utf8(u8"采区"), &path, &why)) << why;
    EXPECT_EQ(path, m_home + "/" + Utf8(u8"采区"));
    // A new name that GBK cannot hold is still refused.
    const std::string emoji = Utf8(u8"😀.lup");
    // The emoji's four UTF-8 bytes pass IsGbkBytes in the table above, so it is the character that
    // is refused, not its bytes.
    EXPECT_FALSE(ServeFile(m_home, "", emoji, &path, &why));
    EXPECT_EQ(why, "the name is not text that GBK can hold");
}

// The same name in GBK and in UTF-8: one entry is listed, and it is the GBK file that opens.
TEST_F(ServeNamesTest, ANameInBothEncodingsIsListedOnceAndReachesTheGbkFile) {
    // SetUp already made the UTF-8 file of this name, so the disk now holds two entries that are
    // shown alike.
    std::ofstream(m_home + "/" + Gbk(u8"巷道.lub")) << "gbk twin";
    std::string names;
    // The folder is listed although it does not match the pattern, while the .lup file is left
    // out.
    for (const CServeEntry& e : ServeList(m_home, "*.lub")) names += e.name + "|";
    EXPECT_EQ(names, Utf8(u8"采区|巷道.lub|"));
    std::string path, why;
    ASSERT_TRUE(ServeFile(m_home, "", Utf8(u8"巷道.lub"), &path, &why)) << why;
    EXPECT_EQ(ReadFile(path), "gbk twin");
}

}  // namespace
