// The list content file: its exact bytes, what reading takes back, all-or-nothing reading
// of foreign, damaged and malformed files, the report of how far a damaged file could be
// read, and writes that fail at every step or meet a read-only file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "archive/file.h"
#include "files/files_fixture.h"
#include "plan/ListContentFile.h"
#include "support/testsupport.h"

namespace {

// 36 characters, so with its single length byte the string fills bytes 0 to 36 and the checksum
// field sits at 37 to 40. The offsets 37, 38 and 41 used in the tests, and the default position of
// FixChecksum, all depend on this length.
const std::string kMagic = "ListCtrl - StoreObject - ChartTracer";

CListContent TwoColumns() {
    // Two columns and a row with one text for each, so no text is padded or dropped and the
    // content must come back exactly as it is here.
    CListContent c;
    c.aColumns = {{2, 40, "A"}, {2, 150, "B"}};
    c.aRows = {{{"1", "x"}, 0}};
    return c;
}

// The two-column example, byte by byte.
std::string TwoColumnBytes() {
    // The first I32(0) only holds the place of the checksum, which FixChecksum fills in last. The
    // columns start at 41 and 51, the end mark is at 61, the row count at 65, the row's texts at
    // 69 and its item data at 73, which makes 77 bytes.
    return FixChecksum(Str(kMagic) + I32(0) + I32(2) + I32(40) + Str("A") + I32(2) + I32(150) +
                       Str("B") + I32(-1) + I32(1) + Str("1") + Str("x") + I32(0));
}

// A content that no failed read may leave behind.
CListContent Sentinel() {
    // Put into the output before a read: a refused read must leave it unchanged, and a successful
    // one must replace it rather than add to it.
    CListContent c;
    c.aColumns = {{1, 7, "kept"}};
    c.aRows = {{{"kept"}, 99}};
    return c;
}

// The sizes are asserted before the loops so that no index runs past the shorter list. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ExpectSame(const CListContent& a, const CListContent& b) {
    ASSERT_EQ(a.aColumns.size(), b.aColumns.size());
    for (size_t i = 0; i < a.aColumns.size(); ++i) {
        EXPECT_EQ(a.aColumns[i].nFormat, b.aColumns[i].nFormat) << i;
        EXPECT_EQ(a.aColumns[i].nWidth, b.aColumns[i].nWidth) << i;
        EXPECT_EQ(a.aColumns[i].strTitle, b.aColumns[i].strTitle) << i;
    }
    ASSERT_EQ(a.aRows.size(), b.aRows.size());
    for (size_t i = 0; i < a.aRows.size(); ++i) {
        EXPECT_EQ(a.aRows[i].aTexts, b.aRows[i].aTexts) << i;
        EXPECT_EQ(a.aRows[i].nData, b.aRows[i].nData) << i;
    }
}

class ListContentFileTest : public ::testing::Test {
protected:
    // The hook is set through a free function and does not belong to the fixture, so one left in
    // place would outlive its test and make writes of later tests fail.
    void TearDown() override { SetFileWriteFaultHook(nullptr); }
    std::string Path() const { return dir.path() + "/TracerGroup.dat"; }

    TempDir dir;
};

// Checks the writer against bytes built without it, then the reader against the same file. A round
// trip alone would miss an error that both sides share.
TEST_F(ListContentFileTest, TheTwoColumnExampleByteForByte) {
    ASSERT_TRUE(WriteListContentFile(Path(), TwoColumns()));
    const std::string bytes = ReadBytes(Path());
    EXPECT_EQ(bytes.size(), 77u);
    EXPECT_EQ(Hex(bytes), Hex(TwoColumnBytes()));
    // The length byte of the magic string, which has 36 characters.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 36);
    // Nothing but the target may remain, so a temporary file left by the writer would show here.
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"TracerGroup.dat"});

    CListContent back = Sentinel();
    ASSERT_EQ(ReadListContentFile(Path(), &back), ListFileStatus::ok);
    ExpectSame(back, TwoColumns());
}

TEST_F(ListContentFileTest, ContentComesBackAsWritten) {
    CListContent c;
    // Covers a negative width, an empty title, and a title of 300 bytes, which is over the title
    // limit and whose length does not fit in one byte.
    c.aColumns = {{0, 60, Gbk(u8"队组名称")}, {1, -1, ""}, {2, 0, std::string(300, 'w')}};
    // 70000 is more than 16 bits can hold, so the long text needs the widest length prefix. Unlike
    // titles, row texts are not cut.
    c.aRows = {{{Gbk(u8"掘进一队"), "", std::string(70000, 'z')}, 0},
               {{"a", "b", "c"}, 0xFFFFFFFFu},
               {{"only one"}, 5},  // missing texts are written empty
               {{"1", "2", "3", "dropped"}, 6}};
    ASSERT_TRUE(WriteListContentFile(Path(), c));
    CListContent back;
    ASSERT_EQ(ReadListContentFile(Path(), &back), ListFileStatus::ok);
    // From here c is turned into what the file can hold: the title cut to 259 bytes, and each row
    // given exactly three texts, one per column.
    c.aColumns[2].strTitle.resize(259);
    c.aRows[2].aTexts = {"only one", "", ""};
    c.aRows[3].aTexts.pop_back();
    ExpectSame(back, c);

    CListContent empty;
    ASSERT_TRUE(WriteListContentFile(Path(), empty));
    // With no columns and no rows, only the end mark and a zero count follow the checksum: 37 + 4
    // + 4 + 4 = 49 bytes.
    EXPECT_EQ(Hex(ReadBytes(Path())), Hex(FixChecksum(Str(kMagic) + I32(0) + I32(-1) + I32(0))));
    back = Sentinel();
    ASSERT_EQ(ReadListContentFile(Path(), &back), ListFileStatus::ok);
    ExpectSame(back, empty);
}

TEST_F(ListContentFileTest, TitlesAreCutTo259BytesBetweenCharacters) {
    // Two bytes in GBK. After 258 letters it would need bytes 259 and 260, so it is dropped whole
    // and 258 bytes stay. After 257 letters it ends exactly at 259, and only the last "t" is lost.
    const std::string han = Gbk(u8"巷");
    struct Case {
        std::string title;
        size_t kept;
    } cases[] = {
        {std::string(259, 't'), 259},
        {std::string(260, 't'), 259},
        {std::string(258, 't') + han, 258},  // the character would end at byte 260
        {std::string(257, 't') + han + "t", 259},
    };
    for (const Case& c : cases) {
        CListContent content;
        content.aColumns = {{0, 10, c.title}};
        ASSERT_TRUE(WriteListContentFile(Path(), content));
        CListContent back;
        ASSERT_EQ(ReadListContentFile(Path(), &back), ListFileStatus::ok);
        EXPECT_EQ(back.aColumns.at(0).strTitle, c.title.substr(0, c.kept)) << c.title.size();
    }
}

// The cases follow the order of the checks: magic, checksum, structure. Those with a foreign magic
// or a bad structure carry a matching checksum where they are long enough, so that the intended
// check is the one that refuses them.
TEST_F(ListContentFileTest, FilesThatAreNotTakenLeaveTheContent) {
    const std::string head = Str(kMagic) + I32(0);
    // With this one column a row takes at least 5 bytes, a length byte and 4 bytes of item data.
    // The row count is checked against that minimum first, so the cases meant to fail inside a row
    // must pass it: "r1abc" leaves 6 bytes for one row, and the two-row case leaves 10.
    const std::string oneColumn = I32(0) + I32(50) + Str("T");
    const ListFileStatus otherMagic = ListFileStatus::otherMagic, bad = ListFileStatus::badChecksum,
                         malformed = ListFileStatus::malformed;
    const char* const notList = "not a file of this kind: another first string";
    struct Case {
        std::string bytes;
        ListFileStatus status;
        const char* error;  // what the report says
    } cases[] = {
        {"", otherMagic, notList},
        {FixChecksum(Str("ListCtrl - StoreObject - ChartTracex") + I32(0) + I32(-1) + I32(0)),
         otherMagic, notList},
        {FixChecksum(Str("GridCtrl - StoreObject - ChartTracer") + I32(0) + I32(-1) + I32(0)),
         otherMagic, notList},
        {FixChecksum(Str("listctrl - storeobject - charttracer") + I32(0) + I32(-1) + I32(0)),
         otherMagic, notList},
        {Str(kMagic).substr(0, 20), otherMagic, notList},
        {Str(kMagic) + "\x01\x02", bad, "the file ends inside its checksum field"},
        {[] {
             std::string b = TwoColumnBytes();
             // Changes the second byte of the stored checksum and leaves the data as it was.
             b[38] = static_cast<char>(b[38] ^ 0x10);
             return b;
         }(),
         bad, "checksum mismatch"},
        {[] {
             std::string b = TwoColumnBytes();
             // The last four bytes are the item data, so this is the "x" of the second text, at
             // offset 72. The structure stays valid and only the sum can tell.
             b[b.size() - 5] = 'y';
             return b;
         }(),
         bad, "checksum mismatch"},
        {FixChecksum(head + oneColumn + oneColumn), malformed,
         "the column records never end with -1"},
        {FixChecksum(head + I32(0) + "\x01\x02"), malformed,
         "column 1: the file ends inside the record"},
        {FixChecksum(head + I32(0) + I32(50) + "\x30" + "T"), malformed,
         "column 1: title runs past the end of the file"},
        {FixChecksum(head + oneColumn + I32(-1)), malformed, "the file ends before the row count"},
        {FixChecksum(head + oneColumn + I32(-1) + I32(-2)), malformed,
         "the row count is negative or too large for the file"},
        // 20 bytes left: four rows of one empty text and item data need exactly 20.
        {FixChecksum(head + oneColumn + I32(-1) + I32(5) + std::string(20, '\0')), malformed,
         "the row count is negative or too large for the file"},
        {FixChecksum(head + I32(-1) + I32(0x7FFFFFFF) + I32(0)), malformed,
         "the row count is negative or too large for the file"},
        {FixChecksum(head + oneColumn + I32(-1) + I32(2) + Str("r1") + I32(0) + "\x09" + "r2"),
         malformed, "row 2: text runs past the end of the file"},
        {FixChecksum(head + oneColumn + I32(-1) + I32(1) + Str("r1abc")), malformed,
         "row 1: the file ends before its item data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        WriteBytes(Path(), c.bytes);
        CListContent content = Sentinel();
        EXPECT_EQ(ReadListContentFile(Path(), &content), c.status);
        // Compared before the report call below, because that one may leave the part it could read
        // in the content.
        ExpectSame(content, Sentinel());
        CDataFileReport report;
        EXPECT_EQ(ReadListContentFileReport(Path(), &content, &report), c.status);
        EXPECT_EQ(report.strError, c.error);
    }
    // A missing file has a status of its own, while the empty file in the table can be opened and
    // fails on its magic.
    CListContent content = Sentinel();
    EXPECT_EQ(ReadListContentFile(dir.path() + "/missing.dat", &content),
              ListFileStatus::cannotOpen);
    ExpectSame(content, Sentinel());
}

TEST_F(ListContentFileTest, RowCountThatFitsExactlyIsTaken) {
    // Four rows of one empty text and zero item data take 4 * (1 + 4) = 20 bytes, the limit that a
    // count of 5 exceeds in the test above.
    WriteBytes(Path(), FixChecksum(Str(kMagic) + I32(0) + I32(0) + I32(50) + Str("T") + I32(-1) +
                                   I32(4) + std::string(20, '\0')));
    CListContent content;
    ASSERT_EQ(ReadListContentFile(Path(), &content), ListFileStatus::ok);
    EXPECT_EQ(content.aRows.size(), 4u);
}

// Any negative format ends the column records, not only the -1 the writer puts there.
TEST_F(ListContentFileTest, AnyNegativeFormatEndsTheColumns) {
    for (const int32_t end : {-1, -2, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(end);
        // If -2 were taken as a format, the row count 1 would become a width, "a" a title and 7
        // the next format, and the file would end inside that record. The checks below therefore
        // tell the two readings apart.
        WriteBytes(Path(), FixChecksum(Str(kMagic) + I32(0) + I32(2) + I32(50) + Str("T") +
                                       I32(end) + I32(1) + Str("a") + I32(7)));
        CListContent content;
        ASSERT_EQ(ReadListContentFile(Path(), &content), ListFileStatus::ok);
        ASSERT_EQ(content.aColumns.size(), 1u);
        EXPECT_EQ(content.aColumns[0].strTitle, "T");
        ASSERT_EQ(content.aRows.size(), 1u);
        EXPECT_EQ(content.aRows[0].aTexts, std::vector<std::string>{"a"});
        EXPECT_EQ(content.aRows[0].nData, 7u);
    }
}

// A flip of the lowest bit changes a byte by exactly one. In bytes 0 to 36 it spoils the magic, in
// 37 to 40 the stored sum, and after that the computed sum, so no position can go unnoticed.
TEST_F(ListContentFileTest, EveryFlippedByteIsRefused) {
    const std::string good = TwoColumnBytes();
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        WriteBytes(Path(), bad);
        CListContent content = Sentinel();
        EXPECT_NE(ReadListContentFile(Path(), &content), ListFileStatus::ok) << "byte " << i;
        ExpectSame(content, Sentinel());
    }
}

TEST_F(ListContentFileTest, DamageBehindASoundChecksumIsReadSafely) {
    // Any byte after the checksum set to a few telling values, the checksum made to match:
    // the reader takes the file whole or leaves the content, and never reads out of bounds.
    const std::string good = TwoColumnBytes();
    // Starts behind the checksum field, so the magic stays intact and only the structure checks
    // are left to stop a bad value. In byte 68, the top byte of the row count, 0x7F gives a count
    // of over two billion and 0x80 a negative one.
    for (size_t i = 41; i < good.size(); ++i) {
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(value);
            WriteBytes(Path(), FixChecksum(bad));
            CListContent content = Sentinel();
            // Some changes still give a well-formed file, such as another width or letter, so
            // success is allowed here and its content is not compared.
            if (ReadListContentFile(Path(), &content) != ListFileStatus::ok)
                ExpectSame(content, Sentinel());
            CDataFileReport report;
            ReadListContentFileReport(Path(), &content, &report);
            // The error text is empty exactly when the status is ok, so a caller may test either.
            EXPECT_EQ(report.strError.empty(), report.status == ListFileStatus::ok) << i;
        }
    }
}

// Unlike the plain read, the report read keeps going after a checksum mismatch and hands over what
// it parsed before the structure broke.
TEST_F(ListContentFileTest, TheReportShowsHowFarADamagedFileWasRead) {
    struct Case {
        const char* what;
        std::string bytes;
        ListFileStatus status;
        size_t rows;
        std::string lastTexts;  // the last row's texts, joined by '|'
        const char* error;
        // The column list, the row count and the rows count as one field each, and only when
        // complete: 2 means the reading stopped inside the rows, 0 that the column list never
        // ended.
        int fields;  // columns, row count, rows
    } cases[] = {
        {"sound", TwoColumnBytes(), ListFileStatus::ok, 1, "1|x", "", 3},
        {"checksum altered",
         [] {
             std::string b = TwoColumnBytes();
             // The stored sum is off by one while the data is intact, so all three fields are
             // still read and the mismatch is the only error.
             b[37] = static_cast<char>(b[37] ^ 0x01);
             return b;
         }(),
         ListFileStatus::badChecksum, 1, "1|x", "checksum mismatch", 3},
        {"third row cut in its second text",
         FixChecksum(Str(kMagic) + I32(0) + I32(0) + I32(9) + Str("A") + I32(0) + I32(9) +
                     Str("B") + I32(-1) + I32(3) + Str("a1") + Str("b1") + I32(0) + Str("a2") +
                     Str("b2") + I32(0) + Str("a3") + "\x10" + "b3"),
         ListFileStatus::malformed, 3, "a3", "row 3: text runs past the end of the file", 2},
        {"damaged and cut", Str(kMagic) + I32(0) + I32(0) + I32(9) + Str("A"),
         ListFileStatus::badChecksum, 0, "",
         "checksum mismatch; the column records never end with -1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path(), c.bytes);
        CListContent content = Sentinel();
        CDataFileReport report;
        EXPECT_EQ(ReadListContentFileReport(Path(), &content, &report), c.status);
        EXPECT_EQ(report.status, c.status);
        EXPECT_EQ(report.strMagic, kMagic);
        EXPECT_EQ(report.strError, c.error);
        EXPECT_EQ(report.nFieldsRead, c.fields);
        ASSERT_EQ(content.aRows.size(), c.rows);
        // back() needs at least one row. For the cut third row, the text read before the cut is
        // expected, so an incomplete row is kept too.
        if (c.rows > 0) {
            std::string joined;
            for (const std::string& t : content.aRows.back().aTexts)
                joined += (joined.empty() ? "" : "|") + t;
            EXPECT_EQ(joined, c.lastTexts);
        }
        // Added up here without the fixture's helper, skipping the checksum field itself. The
        // casts keep bytes from 0x80 up from counting as negative.
        uint32_t sum = 0;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            if (i < 37 || i >= 41) sum += static_cast<unsigned char>(c.bytes[i]);
        EXPECT_TRUE(report.bChecksumRead);
        // The stored value put together from the file, lowest byte first, so a damaged field must
        // be reported as it stands.
        EXPECT_EQ(report.nStoredChecksum,
                  static_cast<uint32_t>(static_cast<unsigned char>(c.bytes[37]) |
                                        static_cast<unsigned char>(c.bytes[38]) << 8 |
                                        static_cast<unsigned char>(c.bytes[39]) << 16 |
                                        static_cast<unsigned char>(c.bytes[40]) << 24));
        EXPECT_TRUE(report.bChecksumComputed);
        EXPECT_EQ(report.nComputedChecksum, sum);
    }
}

TEST_F(ListContentFileTest, TrailingBytesAreReportedAndIgnored) {
    const std::string bytes = TwoColumnBytes();
    // The sum covers the added bytes too, so it is set again after they are appended. Otherwise
    // the file would be refused for its checksum.
    WriteBytes(Path(), FixChecksum(bytes + "tail"));
    CListContent content;
    CDataFileReport report;
    EXPECT_EQ(ReadListContentFileReport(Path(), &content, &report), ListFileStatus::ok);
    EXPECT_EQ(report.nTrailingBytes, 4u);
    ExpectSame(content, TwoColumns());
}

TEST_F(ListContentFileTest, AStoreFailingAtAnyWriteLeavesThePreviousFile) {
    ASSERT_TRUE(WriteListContentFile(Path(), TwoColumns()));
    const std::string previous = ReadBytes(Path());
    // Large enough for several buffers, so that the store takes several writes.
    CListContent big;
    // The 1000 rows below come to about 18,000 bytes.
    big.aColumns = {{0, 80, "name"}, {1, 40, "quantity"}};
    for (int i = 0; i < 1000; ++i) big.aRows.push_back({{"work " + std::to_string(i), "12.5"}, 0});
    int failing = 1;
    // Each round lets one later write fail. The first round that succeeds has fewer writes than
    // `failing`, which shows that every write before it has failed once.
    for (;; ++failing) {
        SCOPED_TRACE(failing);
        SetFileWriteFaultHook([failing](int n) { return n != failing; });
        const BOOL ok = WriteListContentFile(Path(), big);
        // Cleared before anything is checked, so that the fault stays limited to the store under
        // test.
        SetFileWriteFaultHook(nullptr);
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"TracerGroup.dat"});
        if (ok) break;
        EXPECT_EQ(Hex(ReadBytes(Path())), Hex(previous));
        // Ends the test if the store never succeeds, where the loop would otherwise run forever.
        ASSERT_LT(failing, 100);
    }
    EXPECT_GT(failing, 3);  // the data in buffers, then the checksum: several writes
    // The round that succeeded must have stored the new content whole, not just reported success.
    CListContent back;
    ASSERT_EQ(ReadListContentFile(Path(), &back), ListFileStatus::ok);
    ExpectSame(back, big);
}

TEST_F(ListContentFileTest, AReadOnlyFileIsRefusedAndKept) {
    namespace fs = std::filesystem;
    WriteBytes(Path(), "old bytes");
    // On Linux, renaming a new file over this one needs write access to the folder only, so the
    // refusal has to come from a look at the file's own mode.
    fs::permissions(Path(), fs::perms::owner_read);
    EXPECT_FALSE(WriteListContentFile(Path(), TwoColumns()));
    EXPECT_EQ(ReadBytes(Path()), "old bytes");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"TracerGroup.dat"});
}

}  // namespace
