// The checksummed archive: what each write adds to the running sum, the writer's protocol
// byte for byte, verification against every single-byte change, file errors, and reading
// bounded by the bytes left in the file.
#include <gtest/gtest.h>

#include <functional>

#include "files/files_fixture.h"
#include "plan/CheckArchive.h"
#include "support/testsupport.h"

namespace {

// Writes small archives to one file in a temporary folder and reads them back, to pin down a
// checksum that is the plain sum of the bytes written. WriteFile lays out a length-prefixed magic,
// a four-byte field and the values, and StoreChecksum puts the sum into that field at the end.
// Verifies reads the same two leading items in that order and passes the stored sum to VerifyFile.
// In between, tests change bytes of the file or make its writes fail.
class CheckArchiveTest : public ::testing::Test {
protected:
    // The hook is set outside the fixture and would outlive a test that an ASSERT ends early.
    // gtest runs TearDown after such a failure too, so the next test starts with working writes.
    void TearDown() override { SetFileWriteFaultHook(nullptr); }

    std::string Path() const { return dir.path() + "/c.dat"; }

    // Writes magic, checksum field, then the values; returns the running sum, or -1 when
    // the protocol failed.
    int64_t WriteFile(const std::string& magic,
                      const std::function<void(CCheckArchive&)>& values = nullptr) {
        CFile f;
        if (!f.Open(Path(), CFile::modeCreate | CFile::modeWrite)) return -1;
        CCheckArchive ar(&f, CArchive::store);
        ar.WriteString(magic);
        // The field's place must be noted after the magic and before the placeholder: for ABC that
        // is after 4 bytes, one of length and three letters. The placeholder's four zero bytes add
        // nothing to the sum.
        const size_t pos = ar.GetBufferOffset();
        ar.WriteInt(0);
        if (values) values(ar);
        if (!ar.StoreChecksum(pos)) return -1;
        return ar.GetChecksum();
    }

    // Opens the file, reads its magic and stored checksum and verifies it. FALSE also when
    // the magic or the checksum cannot be read.
    BOOL Verifies() {
        CFile f;
        if (!f.Open(Path(), CFile::modeRead)) return FALSE;
        CCheckArchive ar(&f, CArchive::load);
        std::string magic;
        uint32_t stored = 0;
        if (!ar.ReadString(&magic) || !ar.ReadUInt(&stored)) return FALSE;
        return ar.VerifyFile(stored);
    }

    TempDir dir;
};

TEST_F(CheckArchiveTest, TheMagicOnlyFileHoldsItsSum) {
    // Length 3 plus the letters 65, 66 and 67 make 201, or c9. Adding up the finished file counts
    // the field's own c9 as well, hence twice 201 below.
    EXPECT_EQ(WriteFile("ABC"), 201);
    const std::string bytes = ReadBytes(Path());
    EXPECT_EQ(Hex(bytes), "03 41 42 43 c9 00 00 00");
    uint32_t total = 0;
    for (unsigned char c : bytes) total += c;
    EXPECT_EQ(total, 201u + 201u);
    EXPECT_TRUE(Verifies());
}

TEST_F(CheckArchiveTest, EachWriteAddsItsBytes) {
    // A short length takes one byte. 300 is written as ff, 2c, 01, which adds 255 + 44 + 1. 65534,
    // or fffe, is not written in the 16-bit form: ff ff ff comes first, then the 32-bit length fe
    // ff 00 00.
    const std::string s300(300, 'a');
    struct Case {
        const char* what;
        std::function<void(CCheckArchive&)> write;
        // The growth over the 201 of the magic alone, length bytes included.
        uint32_t added;
    } cases[] = {
        {"empty string", [](CCheckArchive& ar) { ar.WriteString(""); }, 0},
        {"short string", [](CCheckArchive& ar) { ar.WriteString("AB"); }, 2 + 65 + 66},
        {"300-byte string", [&](CCheckArchive& ar) { ar.WriteString(s300); },
         300 * 97 + 255 + 44 + 1},
        {"65534-byte string (32-bit length)",
         [](CCheckArchive& ar) { ar.WriteString(std::string(65534, '\x01')); },
         65534 + 255 * 3 + 0xfe + 0xff},
        {"-1", [](CCheckArchive& ar) { ar.WriteInt(-1); }, 1020},
        {"0x01020304", [](CCheckArchive& ar) { ar.WriteInt(0x01020304); }, 10},
        {"unsigned 0x80000001", [](CCheckArchive& ar) { ar.WriteUInt(0x80000001u); }, 0x81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WriteFile("ABC", c.write), 201 + static_cast<int64_t>(c.added));
        EXPECT_TRUE(Verifies());
    }
}

TEST_F(CheckArchiveTest, AnySingleChangedByteFailsVerification) {
    ASSERT_GE(WriteFile("MAGIC",
                        [](CCheckArchive& ar) {
                            ar.WriteInt(-1);
                            ar.WriteString(std::string(300, '\xfe'));
                            ar.WriteString("");
                            ar.WriteInt(7);
                        }),
              0);
    const std::string good = ReadBytes(Path());
    ASSERT_TRUE(Verifies());
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Most bytes raise the sum by 1, but the ff bytes of the -1 wrap to 0 and lower it by 255;
        // both must be noticed. A change within the field fails the other way round: the stored
        // number moves while the sum of the data stays.
        bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) + 1);
        WriteBytes(Path(), bad);
        EXPECT_FALSE(Verifies()) << "byte " << i;
    }
}

TEST_F(CheckArchiveTest, ChecksumAcrossTheBufferBoundary) {
    // Values past the first 4096-byte buffer still land in the sum and the file.
    ASSERT_GE(WriteFile("ABC",
                        [](CCheckArchive& ar) {
                            // The first buffer has gone to the file long before StoreChecksum
                            // runs, so the field after the magic must be filled in there. The size
                            // expected below is 8 bytes of magic and field plus 3000 × 4 of
                            // values.
                            for (int i = 0; i < 3000; ++i) ar.WriteInt(i);
                        }),
              0);
    EXPECT_EQ(ReadBytes(Path()).size(), 8u + 12000u);
    EXPECT_TRUE(Verifies());
}

TEST_F(CheckArchiveTest, FileErrorsGiveFalse) {
    {  // a failed write of the values, and a failed write of the checksum itself
        for (int failing : {1, 2}) {
            SCOPED_TRACE(failing);
            // The hook gets the number of the write, counted from 1, and makes that write fail by
            // returning false.
            SetFileWriteFaultHook([failing](int n) { return n != failing; });
            EXPECT_EQ(WriteFile("ABC"), -1);
            SetFileWriteFaultHook(nullptr);
        }
    }
    {  // verifying a storing archive
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        CCheckArchive ar(&f, CArchive::store);
        EXPECT_FALSE(ar.VerifyFile(0));
    }
    {  // a file that cannot be read to its end: one open for writing only
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(f.Write("ABCD", 4));
        // There must be bytes to sum: over an empty file a sum of 0 would be no failure, and the
        // check below would show nothing.
        ASSERT_GT(f.GetLength(), 0);
        CCheckArchive ar(&f, CArchive::load);
        uint32_t sum = 0;
        EXPECT_FALSE(ar.SumFile(0, &sum));
    }
    {  // no file at all
        CFile f;
        CCheckArchive ar(&f, CArchive::load);
        EXPECT_FALSE(ar.VerifyFile(0));
        std::string s;
        EXPECT_FALSE(ar.ReadString(&s));
    }
}

TEST_F(CheckArchiveTest, VerifyKeepsTheReadingPosition) {
    ASSERT_GE(WriteFile("ABC", [](CCheckArchive& ar) { ar.WriteInt(42); }), 0);
    CFile f;
    ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
    CCheckArchive ar(&f, CArchive::load);
    std::string magic;
    uint32_t stored = 0;
    ASSERT_TRUE(ar.ReadString(&magic) && ar.ReadUInt(&stored));
    uint32_t computed = 0;
    // Goes over the whole file in the middle of reading, yet the next ReadInt must still find the
    // 42 behind the field. The sum here is 201 + 42 = 243.
    ASSERT_TRUE(ar.SumFile(stored, &computed));
    EXPECT_EQ(computed, stored);
    int32_t value = 0;
    EXPECT_TRUE(ar.ReadInt(&value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST_F(CheckArchiveTest, ReadingIsBoundedByTheBytesLeft) {
    // 4 bytes of a count, then 20 bytes of records.
    const std::string tail(20, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        // Where a refused read must leave its output alone, the function returns true also if the
        // starting value changed, so a FALSE shows both the refusal and the kept value.
        std::function<BOOL(CCheckArchive&)> read;
        BOOL ok;
    } cases[] = {
        {"count that fits exactly", I32(5) + tail,
         [](CCheckArchive& ar) {
             // Five records of 4 bytes fill the 20 bytes left; the six of the next case would need
             // 24.
             int32_t n = 0;
             return ar.ReadCount(&n, 4) && n == 5;
         },
         TRUE},
        {"count one record too many", I32(6) + tail,
         [](CCheckArchive& ar) {
             int32_t n = -7;
             return ar.ReadCount(&n, 4) || n != -7;
         },
         FALSE},
        {"negative count", I32(-1) + tail,
         [](CCheckArchive& ar) {
             int32_t n = 0;
             return ar.ReadCount(&n, 1);
         },
         FALSE},
        {"string that ends at the end", Str(std::string(19, 'y')),
         [](CCheckArchive& ar) {
             std::string s;
             return ar.ReadString(&s) && s.size() == 19;
         },
         TRUE},
        {"32-bit length past the end", "\xff\xff\xff\x00\x00\x00\x40" + tail,
         [](CCheckArchive& ar) {
             std::string s = "kept";
             return ar.ReadString(&s) || s != "kept";
         },
         FALSE},
        {"string longer than asked for", Str("ABCD"),
         [](CCheckArchive& ar) {
             std::string s = "kept";
             // The file holds all four letters; it is the caller's limit of 3 that refuses them.
             return ar.ReadString(&s, 3) || s != "kept";
         },
         FALSE},
        {"integer cut short", "\x01\x02",
         [](CCheckArchive& ar) {
             int32_t n = 9;
             return ar.ReadInt(&n) || n != 9;
         },
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path(), c.bytes);
        CFile f;
        ASSERT_TRUE(f.Open(Path(), CFile::modeRead));
        CCheckArchive ar(&f, CArchive::load);
        EXPECT_EQ(c.read(ar), c.ok);
    }
}

}  // namespace
