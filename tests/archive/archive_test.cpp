// The typed archive: exact bytes of every value kind, the three string prefixes, reading
// past the end, and write failures.
#include "archive/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/testsupport.h"

namespace {

// Writes values through CArchive or raw bytes through a standard stream, then checks the file's
// exact bytes or what the archive reads back. Reads that fail must leave their targets unchanged
// and the archive in its failed state. Further tests use CFile directly, for creating, renaming,
// and large or failing writes. The fixture gives each test its own directory and one file path in
// it, and its helpers go around CFile so that an error there cannot hide itself.
class ArchiveTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a fault hook set by one test cannot break the writes
    // of the next.
    void TearDown() override { SetFileWriteFaultHook(nullptr); }

    std::string Path() const { return dir.path() + "/a.bin"; }
    std::string FileBytes() const {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is destroyed at the end of the statement, so the bytes are in the file
    // before a test opens it.
    void WriteBytes(const std::string& bytes) { std::ofstream(Path(), std::ios::binary) << bytes; }

    TempDir dir;
};

TEST_F(ArchiveTest, NumbersAreLittleEndian) {
    {
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        // Declared after the file and so destroyed before it: the archive writes out its buffer
        // while the file is still open. The enclosing block must end before FileBytes reads.
        CArchive ar(&f, CArchive::store);
        ar << int32_t{-2} << uint32_t{0x01020304} << 1.0;
    }
    // -2 is 0xFFFFFFFE with the lowest byte first; 1.0 is the IEEE double 0x3FF0000000000000, also
    // reversed.
    EXPECT_EQ(Hex(FileBytes()), "fe ff ff ff 04 03 02 01 00 00 00 00 00 00 f0 3f");
}

// Lengths up to 254 take one byte, up to 65533 an ff and 16 bits, and longer ones ff ff ff and 32
// bits. 300 is 0x012C, stored as 2c 01; 70000 is 0x00011170, stored as 70 11 01 00. The cases sit
// on both sides of each change of form.
TEST_F(ArchiveTest, StringPrefixesByLength) {
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, "00"},
        {3, "03"},
        {254, "fe"},
        {255, "ff ff 00"},
        {300, "ff 2c 01"},
        {65533, "ff fd ff"},
        {65534, "ff ff ff fe ff 00 00"},
        {70000, "ff ff ff 70 11 01 00"},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        {
            CFile f;
            ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
            CArchive ar(&f, CArchive::store);
            ar << text;
            EXPECT_FALSE(ar.Failed());
        }
        const std::string bytes = FileBytes();
        // What the file holds beyond the text is the prefix: a text of 300 gives 303 bytes, so n
        // is 3.
        const size_t n = bytes.size() - c.length;
        EXPECT_EQ(Hex(bytes.substr(0, n)), c.prefix) << c.length;
        EXPECT_EQ(Hex(CArchive::LengthPrefix(c.length)), c.prefix) << c.length;

        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
        CArchive ar(&f, CArchive::load);
        std::string back;
        ar >> back;
        EXPECT_FALSE(ar.Failed());
        EXPECT_EQ(back.size(), c.length);
    }
}

TEST_F(ArchiveTest, BufferOffsetIsTheNextValuesPosition) {
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    ar << std::string("ABC");
    // One prefix byte and three characters make 4; the int32 adds 4 more.
    EXPECT_EQ(ar.GetBufferOffset(), 4u);
    ar << int32_t{0};
    EXPECT_EQ(ar.GetBufferOffset(), 8u);
}

TEST_F(ArchiveTest, ValuesAcrossTheBufferBoundaryRoundTrip) {
    {
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        for (int32_t i = 0; i < 3000; ++i) ar << i << static_cast<double>(i) / 7;
    }
    // Each pass stores a 4-byte int and an 8-byte double, 36000 bytes in all.
    EXPECT_EQ(FileBytes().size(), 3000u * 12);
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    for (int32_t i = 0; i < 3000; ++i) {
        int32_t n = -1;
        double d = -1;
        ar >> n >> d;
        ASSERT_EQ(n, i);
        // Exact equality is meant: the double's bits are stored, so nothing is rounded on the way.
        ASSERT_EQ(d, static_cast<double>(i) / 7);
    }
    // The file is used up here, so this read must fail without touching the 99.
    int32_t past = 99;
    ar >> past;
    EXPECT_TRUE(ar.Failed());
    EXPECT_EQ(past, 99);
}

TEST_F(ArchiveTest, ShortOrDamagedInputFailsAndLeavesTargets) {
    // The first text promises 5 characters and holds 2. The 32-bit case claims 0x7FFFFFFF bytes
    // with 3 present, so the length has to be checked against the file. The literals are split
    // because a hex escape would otherwise swallow the a of "ab" as another digit.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"prefix longer than the file",
         "\x05"
         "ab"},
        {"16-bit length cut", "\xff\x01"},
        {"32-bit length larger than the file",
         "\xff\xff\xff\xff\xff\xff\x7f"
         "abc"},
        {"reserved 16-bit value", "\xff\xfe\xff"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.bytes);
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
        CArchive ar(&f, CArchive::load);
        std::string s = "kept";
        ar >> s;
        EXPECT_TRUE(ar.Failed()) << c.what;
        EXPECT_EQ(s, "kept") << c.what;
        int32_t n = 7;
        ar >> n;  // the failed state sticks
        EXPECT_EQ(n, 7) << c.what;
    }
}

TEST_F(ArchiveTest, BoundedStringReadAndPosition) {
    WriteBytes(
        "\x04"
        "ABCD\x04"
        "ABCD");
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    std::string s;
    // The limit is inclusive: a string of exactly 4 characters passes.
    EXPECT_TRUE(ar.ReadString(s, 4));
    EXPECT_EQ(s, "ABCD");
    EXPECT_EQ(ar.GetPosition(), 5u);
    s = "kept";
    EXPECT_FALSE(ar.ReadString(s, 3));  // refused on its prefix
    EXPECT_EQ(s, "kept");
    // The first record took 5 bytes and the refused one only its prefix byte; its characters stay
    // unread.
    EXPECT_EQ(ar.GetPosition(), 6u);
    EXPECT_TRUE(ar.Failed());
}

TEST_F(ArchiveTest, FailedWriteIsReported) {
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
    // Set after Open, so that only writing is made to fail.
    SetFileWriteFaultHook([](int) { return false; });
    CArchive ar(&f, CArchive::store);
    ar << int32_t{1};
    // A value this small can wait in the buffer, so the flush forces the write before the state is
    // asked for.
    ar.Flush();
    EXPECT_TRUE(ar.Failed());
}

TEST_F(ArchiveTest, CreateNewRefusesAnExistingFile) {
    CFile f;
    EXPECT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite));
    EXPECT_TRUE(f.Write("x", 1));
    EXPECT_TRUE(f.Close());
    CFile g;
    // The same flags succeeded while the file was absent. The refusal must also come before any
    // truncation, which the remaining "x" shows.
    EXPECT_FALSE(g.Open(Path(), CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite));
    EXPECT_EQ(FileBytes(), "x");
}

TEST_F(ArchiveTest, RenameDoesNotReplaceAReadOnlyFile) {
    namespace fs = std::filesystem;
    const std::string from = dir.path() + "/new.bin";
    std::ofstream(from, std::ios::binary) << "new";
    WriteBytes("old");
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(CFile::IsReadOnly(Path()));
    // On POSIX a plain rename looks at the directory's permissions and not the target's, so the
    // refusal has to come from CFile::Rename itself. Both files must survive it.
    EXPECT_FALSE(CFile::Rename(from, Path()));
    EXPECT_EQ(FileBytes(), "old");
    EXPECT_TRUE(CFile::Exists(from));

    fs::permissions(Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(CFile::IsReadOnly(Path()));
    EXPECT_TRUE(CFile::Rename(from, Path()));
    EXPECT_EQ(FileBytes(), "new");
    EXPECT_FALSE(CFile::Exists(from));
    // A missing file does not count as read-only.
    EXPECT_FALSE(CFile::IsReadOnly(dir.path() + "/missing"));
}

// A file written in large amounts has its write-back started on the way (every few MiB):
// that must leave every byte where it was written, a later overwrite included.
TEST_F(ArchiveTest, LargeWritesKeepEveryByteInPlace) {
    std::string expected;
    // Running numbers make the text differ from place to place, so a block that is shifted, lost
    // or written twice shows up.
    for (int i = 0; expected.size() < (9u << 20); ++i)
        expected += std::to_string(i) += (i % 7 == 0 ? '\n' : ' ');
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeReadWrite));
    // 65521 is odd, so the pieces drift against power-of-two boundaries. The last piece is
    // shorter, hence the min.
    for (size_t at = 0; at < expected.size(); at += 65521)  // odd pieces across the steps
        ASSERT_TRUE(f.Write(expected.data() + at, std::min<size_t>(65521, expected.size() - at)));
    // Goes back to byte 3145728, long since written, and replaces 11 bytes there; the expected
    // text gets the same change.
    ASSERT_TRUE(f.Seek(3 << 20, CFile::begin));
    ASSERT_TRUE(f.Write("overwritten", 11));
    expected.replace(3 << 20, 11, "overwritten");
    ASSERT_TRUE(f.Sync());
    ASSERT_TRUE(f.Close());
    EXPECT_TRUE(FileBytes() == expected);  // not EXPECT_EQ: 9 MiB would go to the log
}

TEST(ArchiveFile, MissingFileDoesNotOpen) {
    CFile f;
    EXPECT_FALSE(f.Open("/nonexistent/dir/x.bin", CFile::modeRead));
    // modeCreate creates the file but not the directories above it.
    EXPECT_FALSE(f.Open("/nonexistent/dir/x.bin", CFile::modeCreate | CFile::modeWrite));
    // An archive on a file that never opened reports failure before anything is read.
    CArchive ar(&f, CArchive::load);
    EXPECT_TRUE(ar.Failed());
}

}  // namespace
