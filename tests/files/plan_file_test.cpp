// The plan file: its exact bytes for the empty plan and for one data row, what reading takes
// back, the magic compared in letter case, all-or-nothing reading of damaged and malformed
// files, the report of a damaged file, content that does not hold together, failed writes.
#include <gtest/gtest.h>

#include "archive/file.h"
#include "files/files_fixture.h"
#include "plan/PlanFile.h"
#include "support/testsupport.h"

namespace {

// Checks the plan file's writer and reader against bytes put together by hand from Str and I32,
// with FixChecksum filling in the sum. The layout behind the offsets is the magic (a length byte
// and 36 characters), the checksum at bytes 37 to 40, the team count, the choices, the grid's
// counts, the header items, the check column, the row count and the data cells. Tests write or
// damage a file in a temporary folder, read it back and compare with ExpectSame; a Sentinel handed
// to the read shows whether a refused file changed the caller's content.
const std::string kMagic = "GridCtrl - StoreObject - ChartTracer";

// The position in this array is the header item's column, and the spaces inside the fourth text
// count, since the tests compare exact bytes.
const char8_t* const kHeaderTexts[10] = {u8"序号",   u8"分段",    u8"组别", u8"工 程 名 称",
                                         u8"工程量", u8"岩性",    u8"坡度", u8"进度",
                                         u8"工期",   u8"平行工程"};

// The editor's layout without data rows: one fixed row of ten header items.
CPlanFileContent EmptyPlan() {
    // The grid's counts and the check column keep their defaults here. EmptyPlanBytes spells them
    // out as 0 fixed columns, 1 fixed row, 10 columns and check column -1, so a changed default
    // breaks the byte comparison.
    CPlanFileContent c;
    c.nTeamCount = 3;
    c.aChoices = {Gbk(u8"运输大巷"), Gbk(u8"回风巷")};
    for (int k = 0; k < 10; ++k) c.aHeader.push_back({1, 0, k, Gbk(kHeaderTexts[k])});
    return c;
}

// The header items, independently of the writer.
std::string HeaderBytes() {
    std::string b;
    // One record is the mask 1, the row 0, the column k and then the text, the same order as the
    // braces in EmptyPlan.
    for (int k = 0; k < 10; ++k) b += I32(1) + I32(0) + I32(k) + Str(Gbk(kHeaderTexts[k]));
    return b;
}

// The 0 after the magic holds the place of the checksum until FixChecksum replaces it. The last
// two numbers are the check column, -1 for none, and the row count, which includes the fixed row
// and is therefore 1 for a plan without data.
std::string EmptyPlanBytes() {
    return FixChecksum(Str(kMagic) + I32(0) + I32(3) + I32(2) + Str(Gbk(u8"运输大巷")) +
                       Str(Gbk(u8"回风巷")) + I32(0) + I32(1) + I32(10) + HeaderBytes() + I32(-1) +
                       I32(1));
}

// The text of a data row's cell k: "t" and k.
std::string Cell(int k) { return std::string(1, 't') + static_cast<char>('0' + k); }

// One data row with the segment box at column 1.
CPlanFileContent OneRowPlan() {
    CPlanFileContent c = EmptyPlan();
    // Must agree with the cell replaced below: the file tells a check cell from a text cell by
    // this column alone, not by a mark in the row.
    c.nCheckColumn = 1;
    CPlanFileContent::Row row;
    for (int k = 0; k < 10; ++k) row.aCells.push_back({Cell(k), FALSE, FALSE, 0});
    // The text stays empty because a check cell has no string in the file; any text put here would
    // be lost in a round trip. The braces hold text, ticked, active and user value.
    row.aCells[1] = {"", TRUE, TRUE, 0};
    c.aRows.push_back(row);
    return c;
}

// A content that no failed read may leave behind.
CPlanFileContent Sentinel() {
    CPlanFileContent c;
    // Neither 77 nor the choice "kept" occurs in the test files, and the header and rows stay
    // empty, so a partly filled content differs from this one.
    c.nTeamCount = 77;
    c.aChoices = {"kept"};
    return c;
}

// Compares field by field, so that a failure names the header item or the row and cell. A failed
// ASSERT leaves this function but not the calling test, which goes on with its next statement.
void ExpectSame(const CPlanFileContent& a, const CPlanFileContent& b) {
    EXPECT_EQ(a.nTeamCount, b.nTeamCount);
    EXPECT_EQ(a.aChoices, b.aChoices);
    EXPECT_EQ(a.nFixedColumns, b.nFixedColumns);
    EXPECT_EQ(a.nFixedRows, b.nFixedRows);
    EXPECT_EQ(a.nColumnCount, b.nColumnCount);
    // The sizes must match before the loop, which indexes both vectors with the bounds of the
    // first.
    ASSERT_EQ(a.aHeader.size(), b.aHeader.size());
    for (size_t i = 0; i < a.aHeader.size(); ++i) {
        EXPECT_EQ(a.aHeader[i].nMask, b.aHeader[i].nMask) << i;
        EXPECT_EQ(a.aHeader[i].nRow, b.aHeader[i].nRow) << i;
        EXPECT_EQ(a.aHeader[i].nColumn, b.aHeader[i].nColumn) << i;
        EXPECT_EQ(a.aHeader[i].strText, b.aHeader[i].strText) << i;
    }
    EXPECT_EQ(a.nCheckColumn, b.nCheckColumn);
    ASSERT_EQ(a.aRows.size(), b.aRows.size());
    for (size_t r = 0; r < a.aRows.size(); ++r) {
        ASSERT_EQ(a.aRows[r].aCells.size(), b.aRows[r].aCells.size()) << r;
        for (size_t k = 0; k < a.aRows[r].aCells.size(); ++k) {
            const auto& x = a.aRows[r].aCells[k];
            const auto& y = b.aRows[r].aCells[k];
            EXPECT_EQ(x.strText, y.strText) << r << "," << k;
            EXPECT_EQ(x.bTicked, y.bTicked) << r << "," << k;
            EXPECT_EQ(x.bActive, y.bActive) << r << "," << k;
            EXPECT_EQ(x.nUserValue, y.nUserValue) << r << "," << k;
        }
    }
}

class PlanFileTest : public ::testing::Test {
protected:
    // The hook outlives the test object. Clearing it here also covers a test that stops between
    // setting and clearing it; otherwise writes in later tests would go on failing.
    void TearDown() override { SetFileWriteFaultHook(nullptr); }
    std::string Path() const { return dir.path() + "/plan.lup"; }

    TempDir dir;
};

TEST_F(PlanFileTest, TheEmptyPlanByteForByte) {
    ASSERT_TRUE(WritePlanFile(Path(), EmptyPlan()));
    const std::string bytes = ReadBytes(Path());
    EXPECT_EQ(Hex(bytes), Hex(EmptyPlanBytes()));
    // The magic's length byte: 8 + 3 + 11 + 3 + 11 = 36 characters. The checksum therefore starts
    // at offset 37 and the team count at 41, offsets used by the damage tests below.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 36);
    // Starting from a filled content shows that a successful read replaces the old choices instead
    // of adding to them.
    CPlanFileContent back = Sentinel();
    ASSERT_EQ(ReadPlanFile(Path(), &back), PlanFileStatus::ok);
    ExpectSame(back, EmptyPlan());
    EXPECT_EQ(back.RowCount(), 1);
}

TEST_F(PlanFileTest, ADataRowIsNineStringsAndTwelveIntegers) {
    ASSERT_TRUE(WritePlanFile(Path(), OneRowPlan()));
    // Cell 0 gives its text and user value, then the check cell gives three integers and no text:
    // ticked, active and user value. With the eight cells below that makes 1 + 3 + 8 = 12 integers
    // and 1 + 8 = 9 strings.
    std::string row = Str("t0") + I32(0) + I32(1) + I32(1) + I32(0);
    for (int k = 2; k < 10; ++k) row += Str(Cell(k)) + I32(0);
    std::string expected = EmptyPlanBytes();
    // The empty plan ends in two 4-byte integers, check column -1 and row count 1. They give way
    // to 1 and 2, followed by the row; the sum computed for the empty plan is then out of date,
    // hence the second FixChecksum.
    expected.replace(expected.size() - 8, 8, I32(1) + I32(2) + row);
    EXPECT_EQ(Hex(ReadBytes(Path())), Hex(FixChecksum(expected)));

    CPlanFileContent back;
    ASSERT_EQ(ReadPlanFile(Path(), &back), PlanFileStatus::ok);
    ExpectSame(back, OneRowPlan());
}

TEST_F(PlanFileTest, ContentComesBackAsWritten) {
    CPlanFileContent c = OneRowPlan();
    c.nTeamCount = 0;
    c.aChoices.clear();
    c.aHeader[3].strText = Gbk(u8"名称");  // header texts are the file's
    // Ticked and active differ here and are the other way round in the second row, so a reader or
    // writer that swaps them is caught. The negative user value checks that the sign survives.
    c.aRows[0].aCells[1] = {"", TRUE, FALSE, -5};
    c.aRows[0].aCells[9].nUserValue = 123456;
    // The copy is taken after the changes above, so the second row also carries 123456 in its last
    // cell; the lines below then alter the copy alone.
    c.aRows.push_back(c.aRows[0]);
    c.aRows[1].aCells[1] = {"", FALSE, TRUE, 0};
    // 300 characters do not fit in a single length byte, so this text needs the longer form of the
    // length.
    c.aRows[1].aCells[3].strText = std::string(300, 'n');
    ASSERT_TRUE(WritePlanFile(Path(), c));
    CPlanFileContent back;
    ASSERT_EQ(ReadPlanFile(Path(), &back), PlanFileStatus::ok);
    ExpectSame(back, c);
    // One fixed row and two data rows.
    EXPECT_EQ(back.RowCount(), 3);
}

TEST_F(PlanFileTest, FilesThatAreNotTakenLeaveTheContent) {
    // Grid counts and what follows them, for malformed files with a sound checksum.
    const std::string head = Str(kMagic) + I32(0) + I32(3) + I32(0);
    // Puts the part under test behind a valid start with team count 3 and no choices, then makes
    // the checksum match, so that the reader gets past the sum and fails at the intended place.
    auto file = [&](const std::string& rest) { return FixChecksum(head + rest); };
    // Fixed columns 0, fixed rows 1, columns 1, then the single header item this calls for: mask
    // 1, row 0, column 0, text "H". The cases go on with the check column and the row count.
    const std::string oneColumn = I32(0) + I32(1) + I32(1) + I32(1) + I32(0) + I32(0) + Str("H");
    // The same with two columns, for the case that breaks off in a check cell. Its row has 8 + 4
    // bytes of text cell and 5 of check cell, 17 in all. That equals the least a row needs here, 5
    // + 12, so the row count is accepted and reading fails inside the check box.
    const std::string twoColumns = I32(0) + I32(1) + I32(2) + I32(1) + I32(0) + I32(0) + Str("A") +
                                   I32(1) + I32(0) + I32(1) + Str("B");
    const PlanFileStatus otherMagic = PlanFileStatus::otherMagic, bad = PlanFileStatus::badChecksum,
                         malformed = PlanFileStatus::malformed;
    struct Case {
        std::string bytes;
        PlanFileStatus status;
        const char* error;  // what the report says
    } cases[] = {
        {FixChecksum(Str("GridCtrl - StoreObject - Charttracer") + I32(0) + I32(3) + I32(0) +
                     I32(0) + I32(0) + I32(0) + I32(-1) + I32(0)),
         otherMagic, "not a file of this kind: another first string"},
        {FixChecksum(Str("ListCtrl - StoreObject - ChartTracer") + I32(0) + I32(-1) + I32(0)),
         otherMagic, "not a file of this kind: another first string"},
        {[] {
             std::string b = EmptyPlanBytes();
             // Byte 40 is the last one of the stored checksum, so the content is intact and only
             // the comparison of sums can fail.
             b[40] = static_cast<char>(b[40] ^ 0x01);
             return b;
         }(),
         bad, "checksum mismatch"},
        {FixChecksum(Str(kMagic) + I32(0)), malformed, "the file ends before the team count"},
        {FixChecksum(Str(kMagic) + I32(0) + I32(3) + I32(9) + Str("a")), malformed,
         "the choice count is negative or too large for the file"},
        {FixChecksum(Str(kMagic) + I32(0) + I32(3) + I32(-1)), malformed,
         "the choice count is negative or too large for the file"},
        {FixChecksum(Str(kMagic) + I32(0) + I32(3) + I32(1) + "\x05" + "ab"), malformed,
         "choice 1: text runs past the end of the file"},
        {file(I32(0) + I32(1)), malformed, "the file ends inside the grid's counts"},
        {file(I32(0) + I32(1) + I32(-10) + I32(-1) + I32(1)), malformed,
         "a negative count of fixed columns, fixed rows or columns"},
        {file(I32(2) + I32(0) + I32(1) + I32(-1) + I32(0)), malformed,
         "more fixed columns than columns"},
        {file(I32(0) + I32(1000) + I32(1000) + std::string(64, 'h')), malformed,
         "the header items are too many for the file"},
        {file(I32(0) + I32(1) + I32(1) + I32(1) + I32(0) + I32(0) + "\x05" + "ab"), malformed,
         "header item 1: the record runs past the end of the file"},
        {file(oneColumn + I32(-1)), malformed, "the file ends before the row count"},
        {file(oneColumn + I32(-1) + I32(0)), malformed, "the row count is below the fixed rows"},
        {file(I32(0) + I32(0) + I32(0) + I32(-1) + I32(5)), malformed, "data rows without columns"},
        // 20 bytes left: four text cells (empty text, user value) need exactly 20, five do not.
        {file(oneColumn + I32(-1) + I32(6) + std::string(20, '\0')), malformed,
         "the row count is too large for the file"},
        // A check cell takes 12 bytes: one fits in 20, two do not.
        {file(oneColumn + I32(0) + I32(3) + std::string(20, '\0')), malformed,
         "the row count is too large for the file"},
        {file(oneColumn + I32(-1) + I32(0x7FFFFFFF)), malformed,
         "the row count is too large for the file"},
        {file(oneColumn + I32(-1) + I32(2) + "\x09" + "abcdef"), malformed,
         "row 1, column 1: text runs past the end of the file"},
        {file(oneColumn + I32(-1) + I32(2) + Str("abcdef")), malformed,
         "row 1, column 1: the file ends before the user value"},
        {file(twoColumns + I32(1) + I32(2) + Str("abcdefg") + I32(0) + I32(1) + "\x01\x00"),
         malformed, "row 1, column 2: the check box runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        WriteBytes(Path(), c.bytes);
        CPlanFileContent content = Sentinel();
        EXPECT_EQ(ReadPlanFile(Path(), &content), c.status);
        ExpectSame(content, Sentinel());
        CDataFileReport report;
        // Comes after the comparison with the Sentinel because, unlike ReadPlanFile, this call may
        // fill the content with what it could read of a damaged file.
        EXPECT_EQ(ReadPlanFileReport(Path(), &content, &report), c.status);
        EXPECT_EQ(report.strError, c.error);
    }
    CPlanFileContent content = Sentinel();
    // A file that cannot be opened has a status of its own, and the content is left alone here
    // too.
    EXPECT_EQ(ReadPlanFile(dir.path() + "/missing.lup", &content), PlanFileStatus::cannotOpen);
    ExpectSame(content, Sentinel());
}

TEST_F(PlanFileTest, RowsThatFitExactlyAreTaken) {
    const std::string head = Str(kMagic) + I32(0) + I32(3) + I32(0);
    const std::string oneColumn = I32(0) + I32(1) + I32(1) + I32(1) + I32(0) + I32(0) + Str("H");
    // The accepted side of the row count limit. A text cell takes at least 5 bytes, an empty
    // string's length byte and a user value: row count 5 less 1 fixed row gives 4 rows, and 4 * 5
    // = 20. A check cell takes 3 * 4 = 12.
    struct Case {
        const char* what;
        std::string rest;
        size_t rows;
    } cases[] = {
        {"four text cells", oneColumn + I32(-1) + I32(5) + std::string(20, '\0'), 4},
        {"a check cell", oneColumn + I32(0) + I32(2) + std::string(12, '\0'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path(), FixChecksum(head + c.rest));
        CPlanFileContent content;
        ASSERT_EQ(ReadPlanFile(Path(), &content), PlanFileStatus::ok);
        EXPECT_EQ(content.aRows.size(), c.rows);
    }
}

TEST_F(PlanFileTest, EveryFlippedByteIsRefusedBeforeAnythingIsTaken) {
    ASSERT_TRUE(WritePlanFile(Path(), OneRowPlan()));
    const std::string good = ReadBytes(Path());
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Flipping the lowest bit always changes the byte. The checksum is left as it is, so
        // damage behind the magic shows up in the sum; which refusal is given is not checked.
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        WriteBytes(Path(), bad);
        CPlanFileContent content = Sentinel();
        EXPECT_NE(ReadPlanFile(Path(), &content), PlanFileStatus::ok) << "byte " << i;
        ExpectSame(content, Sentinel());
    }
}

TEST_F(PlanFileTest, DamageBehindASoundChecksumIsReadSafely) {
    // Any byte after the checksum set to a few telling values, the checksum made to match:
    // the reader takes the file whole or leaves the content, and never reads out of bounds.
    ASSERT_TRUE(WritePlanFile(Path(), OneRowPlan()));
    const std::string good = ReadBytes(Path());
    // Skips the 37 bytes of the magic and the 4 of the checksum, which FixChecksum sets anew
    // anyway.
    for (size_t i = 41; i < good.size(); ++i) {
        // In the highest byte of a count 0x80 and above make it negative and 0x7F makes it huge;
        // in a length byte the large values point past the end of the file.
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(value);
            WriteBytes(Path(), FixChecksum(bad));
            CPlanFileContent content = Sentinel();
            // Some changes, such as another team count, still give a valid file, so success is
            // allowed here and only a refusal is checked.
            if (ReadPlanFile(Path(), &content) != PlanFileStatus::ok)
                ExpectSame(content, Sentinel());
            CDataFileReport report;
            ReadPlanFileReport(Path(), &content, &report);
            // An error text goes with a failure and with nothing else.
            EXPECT_EQ(report.strError.empty(), report.status == PlanFileStatus::ok) << i;
        }
    }
}

TEST_F(PlanFileTest, TheReportShowsHowFarADamagedFileWasRead) {
    ASSERT_TRUE(WritePlanFile(Path(), OneRowPlan()));
    const std::string good = ReadBytes(Path());
    {  // a damaged checksum: everything is still read
        std::string bad = good;
        // Byte 37 is the lowest byte of the stored sum, so the stored and the computed value
        // differ in bit 0 alone, as the XOR below checks.
        bad[37] = static_cast<char>(bad[37] ^ 0x01);
        WriteBytes(Path(), bad);
        CPlanFileContent content;
        CDataFileReport report;
        EXPECT_EQ(ReadPlanFileReport(Path(), &content, &report), PlanFileStatus::badChecksum);
        EXPECT_EQ(report.strError, "checksum mismatch");
        EXPECT_EQ(report.nStoredChecksum ^ report.nComputedChecksum, 1u);
        // Nine for a file read to its end; the cut file below stops at eight, before the data
        // cells are complete.
        EXPECT_EQ(report.nFieldsRead, 9);
        ExpectSame(content, OneRowPlan());
    }
    {  // cut inside the last cell of the row, its checksum fixed
        const size_t cut = good.find(Str("t9"));
        ASSERT_NE(cut, std::string::npos);
        // Keeps the length byte of "t9" and its first character: the length promises two
        // characters and one is left. The row still has more than the 9 * 5 + 12 = 57 bytes a row
        // needs at least, so the row count passes and the error falls in column 10.
        WriteBytes(Path(), FixChecksum(good.substr(0, cut + 2)));
        CPlanFileContent content;
        CDataFileReport report;
        int32_t rowCount = -1;
        EXPECT_EQ(ReadPlanFileReport(Path(), &content, &report, &rowCount),
                  PlanFileStatus::malformed);
        EXPECT_EQ(report.strError, "row 1, column 10: text runs past the end of the file");
        EXPECT_EQ(report.strMagic, kMagic);
        EXPECT_EQ(report.nComputedChecksum, report.nStoredChecksum);
        EXPECT_EQ(report.nFieldsRead, 8);  // all but the data cells
        // The count as stored, fixed row included. It shows how many rows the file claims, however
        // few could be read.
        EXPECT_EQ(rowCount, 2);
        ASSERT_EQ(content.aRows.size(), 1u);
        EXPECT_EQ(content.aRows[0].aCells.size(), 9u);  // the cells read whole
        EXPECT_EQ(content.aRows[0].aCells[8].strText, "t8");
        EXPECT_EQ(content.aRows[0].aCells[1].bTicked, TRUE);
        EXPECT_EQ(content.aHeader.size(), 10u);
    }
}

TEST_F(PlanFileTest, ContentThatDoesNotHoldTogetherIsNotWritten) {
    ASSERT_TRUE(WritePlanFile(Path(), EmptyPlan()));
    // Each case must leave these bytes, which shows that the content is refused without harm to
    // the file already there.
    const std::string previous = ReadBytes(Path());
    struct Case {
        const char* what;
        // Each function breaks one rule of a valid one-row plan: header items must number fixed
        // rows times columns (1 * 10), a row must have 10 cells, and the fixed counts must be
        // neither negative nor above the columns.
        void (*spoil)(CPlanFileContent&);
    } cases[] = {
        {"a header item short", [](CPlanFileContent& c) { c.aHeader.pop_back(); }},
        {"a header row short", [](CPlanFileContent& c) { c.nFixedRows = 2; }},
        {"a row with a cell too many",
         [](CPlanFileContent& c) { c.aRows[0].aCells.emplace_back(); }},
        {"negative fixed rows", [](CPlanFileContent& c) { c.nFixedRows = -1; }},
        {"more fixed columns than columns", [](CPlanFileContent& c) { c.nFixedColumns = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlanFileContent content = OneRowPlan();
        c.spoil(content);
        EXPECT_FALSE(WritePlanFile(Path(), content));
        EXPECT_EQ(Hex(ReadBytes(Path())), Hex(previous));
    }
}

TEST_F(PlanFileTest, AStoreFailingAtAnyWriteLeavesThePreviousFile) {
    ASSERT_TRUE(WritePlanFile(Path(), EmptyPlan()));
    const std::string previous = ReadBytes(Path());
    CPlanFileContent big = OneRowPlan();
    for (int i = 0; i < 100; ++i) big.aRows.push_back(big.aRows[0]);
    // Fails the first write, then the second and so on, until the number lies beyond the last
    // write and the store succeeds. That success is the way out of the loop.
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        SetFileWriteFaultHook([failing](int n) { return n != failing; });
        const BOOL ok = WritePlanFile(Path(), big);
        SetFileWriteFaultHook(nullptr);
        // Checked before leaving the loop, so the successful store too must leave no temporary
        // file behind.
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"plan.lup"});
        if (ok) break;
        EXPECT_EQ(Hex(ReadBytes(Path())), Hex(previous));
        // Ends the test if the store keeps failing for another reason, which would otherwise loop
        // for ever.
        ASSERT_LT(failing, 50);
    }
    CPlanFileContent back;
    ASSERT_EQ(ReadPlanFile(Path(), &back), PlanFileStatus::ok);
    ExpectSame(back, big);
}

}  // namespace
