// The plan editor's roadway state: the hidden list made on first need, names from column 1,
// fields by name (short rows, duplicates), files that are missing or refused, clearing, the
// companion path and the companion file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dialogs/RoadwayImport.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"
#include "toolkit/toolkit.h"

namespace {

// Builds roadway list files in memory, writes them to a temporary folder and checks what
// CRoadwayInfo makes of them, then checks CompanionPath on plain strings. FiveColumns and
// ThreeRoadways supply the usual content, ListFile turns it into bytes, and the fixture's File
// puts those on disk for ReadRoadwayFile. Since ListFile does not use the module's writer,
// comparing its bytes with a companion file tests the format itself and not just a round trip.
// Several tests edit the list control directly after reading, which shows whether an answer comes
// from the live list or from the names kept beside it.
struct Column {
    int format, width;
    std::string title;
};

// A list content file built byte by byte, apart from the module's writer.
std::string ListFile(const std::vector<Column>& columns,
                     const std::vector<std::vector<std::string>>& rows) {
    std::string body;
    // No column count is written, so the -1 that follows, standing where the next column's format
    // would be, is what ends the columns.
    for (const Column& c : columns) body += I32(c.format) + I32(c.width) + Str(c.title);
    body += I32(-1) + I32(static_cast<int64_t>(rows.size()));
    for (const auto& row : rows) {
        // A row's texts carry no count either. Each row must therefore have as many texts as there
        // are columns, and a test that cuts columns has to cut the rows to match.
        for (const std::string& text : row) body += Str(text);
        body += I32(0);
    }
    // The checksum depends on the finished bytes, so a zero holds its place after the magic until
    // FixChecksum fills it in.
    return FixChecksum(Str("ListCtrl - StoreObject - ChartTracer") + I32(0) + body);
}

// Position matters here: column 1 holds the names and columns 2 to 4 the three fields of
// CRoadwayFields. The width 160 of column 1 is checked again after clearing.
std::vector<Column> FiveColumns() {
    return {{2, 40, Gbk(u8"序号")},
            {0, 160, Gbk(u8"名称")},
            {1, 60, Gbk(u8"工程量")},
            {2, 60, Gbk(u8"岩性")},
            {2, 60, Gbk(u8"坡度")}};
}

// The quantities all differ, so a wrong row shows up at once in a failed comparison.
std::vector<std::vector<std::string>> ThreeRoadways() {
    return {{"1", Gbk(u8"回风巷"), "350", Gbk(u8"煤"), "+3"},
            {"2", Gbk(u8"运输巷"), "420.5", Gbk(u8"岩"), "-2"},
            {"3", Gbk(u8"切眼"), "180", Gbk(u8"半煤岩"), "0"}};
}

// The member order counts: info takes the address of parent, so parent is declared first and
// destroyed after it. The parent's window is created only in the constructor body, when info
// already exists, so CRoadwayInfo must not need the window until it is first used.
class RoadwayInfo : public testing::Test {
protected:
    RoadwayInfo() {
        parent.Create("#32770", "editor", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    // A second call with the same name replaces the file's content, which the loops below rely on.
    std::string File(const std::string& name, const std::string& bytes) const {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    // The names, and every row's texts, as one line each for comparing.
    static std::vector<std::string> Rows(CRoadwayInfo& info) {
        std::vector<std::string> rows;
        CGridListCtrl& list = info.GetList();
        for (int r = 0; r < list.GetItemCount(); ++r) {
            std::string line;
            for (int c = 0; c < 5; ++c) {
                if (c) line += '|';
                line += list.GetItemText(r, c);
            }
            rows.push_back(line);
        }
        return rows;
    }

    CWinApp app{"测试程序"};
    TempDir dir;
    CWnd parent;
    CRoadwayInfo info{&parent};
};

TEST_F(RoadwayInfo, ReadingMakesTheHiddenListAndTakesTheNamesFromColumnOne) {
    EXPECT_EQ(info.GetList().GetSafeHwnd(), nullptr);
    const std::string path = File("a.lui", ListFile(FiveColumns(), ThreeRoadways()));
    ASSERT_TRUE(info.ReadRoadwayFile(path));

    CGridListCtrl& list = info.GetList();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.GetParent(), &parent);
    EXPECT_EQ(list.GetDlgCtrlID(), 1);
    EXPECT_FALSE(list.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, LVS_REPORT);
    // The window rectangle comes in screen coordinates and is converted to the parent's before
    // comparing. The hidden list is a single pixel at (10, 10).
    CRect r;
    list.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 10, 11, 11));

    EXPECT_EQ(info.GetNames(),
              (std::vector<std::string>{Gbk(u8"回风巷"), Gbk(u8"运输巷"), Gbk(u8"切眼")}));
    EXPECT_EQ(info.GetRowCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 2), "420.5");
}

// The last of the three paths is a folder, which exists but is no file. In all three cases the
// call returns false before it touches the list or the names.
TEST_F(RoadwayInfo, AMissingOrEmptyPathChangesNothing) {
    const std::string good = File("a.lui", ListFile(FiveColumns(), ThreeRoadways()));
    for (const std::string& path : {std::string(), Path("none.lui"), dir.path()}) {
        SCOPED_TRACE(path);
        CRoadwayInfo fresh(&parent);
        EXPECT_FALSE(fresh.ReadRoadwayFile(path));
        EXPECT_EQ(fresh.GetList().GetSafeHwnd(), nullptr) << "no list made";

        ASSERT_TRUE(info.ReadRoadwayFile(good));
        // The edit makes a rebuild visible: had the failed call rebuilt the names, the first would
        // now be "edited". Reading the good file again in the next round undoes it.
        info.GetList().SetItemText(0, 1, "edited");
        EXPECT_FALSE(info.ReadRoadwayFile(path));
        EXPECT_EQ(info.GetNames()[0], Gbk(u8"回风巷")) << "names not rebuilt";
    }
}

// Unlike a missing file, a refused one still returns true, so the result says that a file was
// there, not that its rows were taken. The names are then rebuilt from the rows the list already
// had.
TEST_F(RoadwayInfo, ARefusedFileLeavesTheListAndRebuildsTheNames) {
    const std::string good = ListFile(FiveColumns(), ThreeRoadways());
    std::string badSum = good;
    // The sum is deliberately not recomputed here, while the other two damaged copies get a fresh
    // one, so that they are refused for their own defect and not for the checksum.
    badSum[37] = static_cast<char>(badSum[37] + 1);
    std::string otherMagic = good;
    otherMagic[1] = 'X';
    otherMagic = FixChecksum(otherMagic);
    // Sound checksum, but the row count promises more rows than the file holds.
    std::string malformed = good;
    // The search finds the end mark of the columns together with the row count 3; adding 4 steps
    // over the mark's four bytes to the count.
    const size_t countAt = good.find(I32(-1) + I32(3)) + 4;
    malformed.replace(countAt, 4, I32(4));
    malformed = FixChecksum(malformed);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"bad checksum", badSum},
                 {"other magic", otherMagic},
                 {"malformed", malformed},
                 {"empty file", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRoadwayInfo loaded(&parent);
        ASSERT_TRUE(loaded.ReadRoadwayFile(File("good.lui", good)));
        const std::vector<std::string> before = Rows(loaded);
        // A name changed in the list after reading shows whether the names are rebuilt.
        loaded.GetList().SetItemText(2, 1, Gbk(u8"新切眼").c_str());
        EXPECT_TRUE(loaded.ReadRoadwayFile(File("bad.lui", c.bytes)));
        EXPECT_EQ(loaded.GetRowCount(), 3);
        // Only row 0 is compared, because row 2 was edited above and rightly differs from the
        // earlier copy.
        EXPECT_EQ(Rows(loaded)[0], before[0]);
        EXPECT_EQ(loaded.GetNames(),
                  (std::vector<std::string>{Gbk(u8"回风巷"), Gbk(u8"运输巷"), Gbk(u8"新切眼")}));
    }
}

TEST_F(RoadwayInfo, ARefusedFirstFileStillMakesAnEmptyList) {
    EXPECT_TRUE(info.ReadRoadwayFile(File("bad.lui", "not a list")));
    EXPECT_NE(info.GetList().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(info.GetNames().empty());
}

TEST_F(RoadwayInfo, FieldsComeFromColumnsTwoToFourAndShortRowsGiveEmptyTexts) {
    const struct {
        size_t columns;
        CRoadwayFields expected;
    } cases[] = {
        {5, {"350", Gbk(u8"煤"), "+3"}},
        {4, {"350", Gbk(u8"煤"), ""}},
        {3, {"350", "", ""}},
        {2, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        std::vector<Column> columns = FiveColumns();
        columns.resize(c.columns);
        std::vector<std::vector<std::string>> rows = ThreeRoadways();
        for (auto& row : rows) row.resize(c.columns);
        CRoadwayInfo short_(&parent);
        ASSERT_TRUE(short_.ReadRoadwayFile(File("short.lui", ListFile(columns, rows))));
        // The "x" texts prove that a successful search overwrites all three fields, with empty
        // texts where the column is missing.
        CRoadwayFields f{"x", "x", "x"};
        ASSERT_TRUE(short_.FindRoadway(Gbk(u8"回风巷"), &f));
        EXPECT_EQ(f.strQuantity, c.expected.strQuantity);
        EXPECT_EQ(f.strLithology, c.expected.strLithology);
        EXPECT_EQ(f.strSlope, c.expected.strSlope);
    }
}

// Two rows of one name: the name once, where its first row is, and that row's fields; the
// list, and so the companion file, keeps both rows.
TEST_F(RoadwayInfo, NamesCompareExactlyAndTheFirstOfTwoRowsWins) {
    std::vector<std::vector<std::string>> rows = ThreeRoadways();
    rows.push_back({"4", Gbk(u8"运输巷"), "999", Gbk(u8"岩"), "+1"});
    rows.push_back({"5", Gbk(u8"联络巷"), "60", Gbk(u8"岩"), "0"});
    rows.push_back({"6", Gbk(u8"回风巷"), "1", Gbk(u8"煤"), "0"});
    const std::string bytes = ListFile(FiveColumns(), rows);
    ASSERT_TRUE(info.ReadRoadwayFile(File("dup.lui", bytes)));
    EXPECT_EQ(info.GetNames(), (std::vector<std::string>{Gbk(u8"回风巷"), Gbk(u8"运输巷"),
                                                         Gbk(u8"切眼"), Gbk(u8"联络巷")}));
    EXPECT_EQ(info.GetRowCount(), 6);
    ASSERT_TRUE(info.WriteCompanionFile(Path("dup.lub")));
    EXPECT_EQ(Hex(ReadBytes(Path("dup.lub"))), Hex(bytes));
    CRoadwayFields f;
    // With the duplicate skipped, this name is number 3 among the names but sits in row 4 of the
    // list. Using the name's index as a row would give "999" from row 3 instead of "60".
    ASSERT_TRUE(info.FindRoadway(Gbk(u8"联络巷"), &f));
    EXPECT_EQ(f.strQuantity, "60");
    ASSERT_TRUE(info.FindRoadway(Gbk(u8"运输巷"), &f));
    EXPECT_EQ(f.strQuantity, "420.5");
    EXPECT_EQ(f.strSlope, "-2");

    CRoadwayFields untouched{"q", "l", "s"};
    // A trailing space, a mere beginning of a name and an empty name all miss, and a miss leaves
    // the caller's fields as they were.
    for (const std::string& name : {Gbk(u8"运输巷 "), Gbk(u8"运输"), std::string()}) {
        EXPECT_FALSE(info.FindRoadway(name, &untouched));
        EXPECT_EQ(untouched.strQuantity, "q");
    }
}

TEST_F(RoadwayInfo, ClearingDeletesTheRowsAndNamesAndKeepsTheColumns) {
    ASSERT_TRUE(info.ReadRoadwayFile(File("a.lui", ListFile(FiveColumns(), ThreeRoadways()))));
    // A name whose row has left the list, deleted there directly, is no roadway any more.
    info.GetList().DeleteItem(2);
    CRoadwayFields gone{"q", "l", "s"};
    EXPECT_FALSE(info.FindRoadway(Gbk(u8"切眼"), &gone));
    EXPECT_EQ(gone.strQuantity, "q");

    info.ClearRows();
    EXPECT_EQ(info.GetRowCount(), 0);
    EXPECT_TRUE(info.GetNames().empty());
    CRoadwayFields f;
    EXPECT_FALSE(info.FindRoadway(Gbk(u8"回风巷"), &f));
    EXPECT_EQ(info.GetList().GetColumnWidth(1), 160);

    // Clearing before anything was read must not create the list, unlike reading or writing.
    CRoadwayInfo none(&parent);
    none.ClearRows();
    EXPECT_EQ(none.GetList().GetSafeHwnd(), nullptr);
}

TEST_F(RoadwayInfo, TheCompanionFileHoldsTheListByteForByte) {
    const std::string bytes = ListFile(FiveColumns(), ThreeRoadways());
    ASSERT_TRUE(info.ReadRoadwayFile(File("a.lui", bytes)));
    ASSERT_TRUE(info.WriteCompanionFile(Path("plan.lub")));
    EXPECT_EQ(Hex(ReadBytes(Path("plan.lub"))), Hex(bytes));

    // Without a roadway file read, an empty list is made and written.
    CRoadwayInfo empty(&parent);
    ASSERT_TRUE(empty.WriteCompanionFile(Path("empty.lub")));
    EXPECT_EQ(Hex(ReadBytes(Path("empty.lub"))), Hex(ListFile({}, {})));

    // The list is loaded and could be written, so the false result comes from the folder that does
    // not exist.
    EXPECT_FALSE(info.WriteCompanionFile(Path("no-such-folder/plan.lub")));
}

TEST_F(RoadwayInfo, NothingIsReadOrWrittenWithoutAParentWindow) {
    // The pointer passed on is valid, but the CWnd behind it has no window, so no list can be
    // created as its child.
    CWnd noWindow;
    CRoadwayInfo orphan(&noWindow);
    const std::string path = File("a.lui", ListFile(FiveColumns(), ThreeRoadways()));
    EXPECT_FALSE(orphan.ReadRoadwayFile(path));
    EXPECT_TRUE(orphan.GetNames().empty());
    EXPECT_FALSE(orphan.WriteCompanionFile(Path("x.lub")));
    // The failed write must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("x.lub")));
}

// Only the last dot after the last separator starts an extension: "a.b.lup" keeps "a.b", and the
// dot in "d.x/plan" belongs to the folder, so ".lub" is appended. A name without a dot, even an
// empty path, also just gains ".lub".
TEST(CompanionPath, TheExtensionOfTheFileNameBecomesLub) {
    const struct {
        const char* plan;
        const char* companion;
    } cases[] = {
        {"a.lup", "a.lub"},           {"/mine/plans/a.lup", "/mine/plans/a.lub"},
        {"a.b.lup", "a.b.lub"},       {"plan", "plan.lub"},
        {"d.x/plan", "d.x/plan.lub"}, {"a.", "a.lub"},
        {"d.x/.lup", "d.x/.lub"},     {"", ".lub"},
    };
    // The paths with the platform's separator.
    const auto native = [](std::string path) {
        std::replace(path.begin(), path.end(), '/', kPathSeparator);
        return path;
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanionPath(native(c.plan)), native(c.companion)) << c.plan;
}

}  // namespace
