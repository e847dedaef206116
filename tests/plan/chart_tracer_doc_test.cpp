// The plan document: a new document's state, row ownership, row texts, the rows taken from
// a grid (also without a window and with memory running out) and the calendar.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include "gridctrl/GridCtrl.h"
#include "plan/ChartTracerDoc.h"
#include "support/testsupport.h"
#include "toolkit/toolkit.h"

// Memory that runs out on purpose: with g_allocationsLeft at n >= 0, the allocation after
// the next n ones fails; -1 lets every one through.
namespace {
// Tests the plan document's rows, texts, grid loading and calendar, and replaces the global
// operator new and delete so that a chosen allocation can fail. Allocate counts this variable
// down, and since the operators serve the whole program, it must be -1 except around the call
// under test. The LoadFromGrid fixture builds a grid whose cell texts name their row and column,
// and Expected gives the row the document should take from each. The calendar tests need neither
// grid nor window.
long g_allocationsLeft = -1;

// With 2 left, two allocations pass and bring the counter to 0; the third sees 0, throws and
// leaves -1. So one allocation fails, and those made afterwards, while the error is handled, go
// through.
void* Allocate(size_t size) {
    if (g_allocationsLeft >= 0 && g_allocationsLeft-- == 0) throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void Free(void* p) noexcept { std::free(p); }
}  // namespace

// These forms are replaced together, because memory taken with malloc has to be given back with
// free.
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace {

std::unique_ptr<CPlanRow> Row(std::vector<std::string> cells) {
    return std::make_unique<CPlanRow>(std::move(cells));
}

TEST(ChartTracerDoc, NewDocumentHasNoRemarksAndEmptyArrays) {
    CChartTracerDoc doc;
    EXPECT_EQ(doc.m_bRemarkColumn, 0);
    EXPECT_EQ(doc.m_bRemarkRow, 0);
    EXPECT_TRUE(doc.m_aRoadways.empty());
    EXPECT_TRUE(doc.m_aTeams.empty());
    EXPECT_TRUE(doc.m_aTeamStartMonth.empty());
    EXPECT_TRUE(doc.m_aTeamStartDay.empty());
    EXPECT_TRUE(doc.m_aRows.empty());
    EXPECT_TRUE(doc.m_aSegment.empty());
}

TEST(ChartTracerDoc, ClearRowsEmptiesRowsAndSegmentsAndKeepsTheRest) {
    CChartTracerDoc doc;
    doc.m_aTeams = {Gbk(u8"甲队")};
    doc.m_aRows.push_back(Row({"1", "", "a"}));
    doc.m_aRows.push_back(Row({"2", "", "b"}));
    doc.m_aSegment = {0, 1};
    doc.ClearRows();
    EXPECT_TRUE(doc.m_aRows.empty());
    EXPECT_TRUE(doc.m_aSegment.empty());
    EXPECT_EQ(doc.m_aTeams.size(), 1u);
}

TEST(ChartTracerDoc, RowNameAndTeamComeFromTheirColumns) {
    CChartTracerDoc doc;
    doc.m_nColTeam = 2;
    doc.m_nColName = 3;
    doc.m_aRows.push_back(Row({"1", "", Gbk(u8"甲队"), Gbk(u8"主巷")}));
    doc.m_aRows.push_back(Row({"2", "", Gbk(u8"乙队"), Gbk(u8"主巷")}));
    EXPECT_EQ(doc.GetRowName(0), Gbk(u8"主巷"));
    EXPECT_EQ(doc.GetRowTeam(1), Gbk(u8"乙队"));
}

// With one row of three cells, a column or row below 0, a row equal to the row count and a column
// past the cells must each give an empty text.
TEST(ChartTracerDoc, TextsOutsideTheRowsOrTheirColumnsAreEmpty) {
    CChartTracerDoc doc;
    doc.m_nColName = 5;
    doc.m_aRows.push_back(Row({"1", "", "a"}));
    EXPECT_EQ(doc.GetRowName(0), "");  // row shorter than the column
    EXPECT_EQ(doc.GetRowText(0, -1), "");
    EXPECT_EQ(doc.GetRowText(1, 0), "");
    EXPECT_EQ(doc.GetRowText(-1, 0), "");
    EXPECT_EQ(doc.GetRowText(0, 2), "a");
}

// A grid in a window of its own: a header row, then three data rows of four columns with a
// segment box in column 1, the second row's ticked.
class LoadFromGrid : public testing::Test {
protected:
    LoadFromGrid() {
        parent.Create("#32770", "editor", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
        grid.Create(CRect(0, 0, 300, 200), &parent, 16004);
        grid.SetColumnCount(4);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        for (int r = 0; r < 4; ++r) {
            if (r > 0) grid.SetCellType(r, 1, RUNTIME_CLASS(CGridCellCheck));
            for (int c = 0; c < 4; ++c)
                if (c != 1 || r == 0) grid.SetItemText(r, c, Text(r, c).c_str());
        }
        static_cast<CGridCellCheck*>(grid.GetCell(2, 1))->SetCheck(TRUE);
        doc.m_nColSegment = 1;
    }
    static std::string Text(int r, int c) {
        char text[16];
        std::snprintf(text, sizeof text, "r%dc%d", r, c);
        return text;
    }
    static CPlanRow Expected(int r) { return {Text(r, 0), "", Text(r, 2), Text(r, 3)}; }

    // Declared before the grid, so it is destroyed after it: members go in reverse order.
    CWnd parent;
    CGridCtrl grid;
    CChartTracerDoc doc;
};

TEST_F(LoadFromGrid, TakesTheDataRowsAndTheirBoxes) {
    doc.m_aRows.push_back(Row({"old"}));
    doc.m_aSegment = {1};
    ASSERT_TRUE(doc.LoadFromGrid(&grid));
    ASSERT_EQ(doc.m_aRows.size(), 3u);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(*doc.m_aRows[static_cast<size_t>(r - 1)], Expected(r));
    EXPECT_EQ(doc.m_aSegment, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(LoadFromGrid, WithoutAGridWindowChangesNothing) {
    CGridCtrl windowless;
    windowless.SetColumnCount(4);
    windowless.SetRowCount(2);
    // No grid at all, and a grid that has cells but no window: both must be refused with the old
    // rows and flags left alone.
    const CGridCtrl* const grids[] = {nullptr, &windowless};
    for (const CGridCtrl* p : grids) {
        doc.m_aRows.clear();
        doc.m_aRows.push_back(Row({"kept"}));
        doc.m_aSegment = {1};
        EXPECT_FALSE(doc.LoadFromGrid(p));
        ASSERT_EQ(doc.m_aRows.size(), 1u);
        EXPECT_EQ(*doc.m_aRows[0], CPlanRow{"kept"});
        EXPECT_EQ(doc.m_aSegment, (std::vector<int32_t>{1}));
    }
}

// Whichever allocation fails, the reading stops with FALSE and keeps the rows read before,
// each with its segment flag.
TEST_F(LoadFromGrid, StopsWhenMemoryRunsOutAndKeepsTheRowsTakenSoFar) {
    std::set<size_t> kept;
    // Each pass lets one more allocation through than the last, until a reading succeeds; the
    // limit in the loop stops a reading that never does.
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 10000) << "the reading never came through";
        CChartTracerDoc partial;
        partial.m_nColSegment = 1;
        g_allocationsLeft = n;
        const BOOL read = partial.LoadFromGrid(&grid);
        // Reset at once, since the checks below allocate too; a reading that needed n allocations
        // or fewer leaves the counter at 0 or more.
        g_allocationsLeft = -1;
        ASSERT_EQ(partial.m_aRows.size(), partial.m_aSegment.size()) << n;
        for (size_t i = 0; i < partial.m_aRows.size(); ++i) {
            EXPECT_EQ(*partial.m_aRows[i], Expected(static_cast<int>(i) + 1)) << n;
            EXPECT_EQ(partial.m_aSegment[i], i == 1 ? 1 : 0) << n;
        }
        if (read) {
            EXPECT_EQ(partial.m_aRows.size(), 3u);
            break;
        }
        kept.insert(partial.m_aRows.size());
    }
    // Failures have to turn up in every row: with none, one and two rows already taken.
    EXPECT_EQ(kept, (std::set<size_t>{0, 1, 2}));
}

struct MonthCase {
    int year;
    int month;
    int days;
};

class DaysInMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(DaysInMonth, FollowsTheGregorianCalendarWithMonthsFolded) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(CChartTracerDoc::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Months fold by twelves while the year stays: month 14 of 2007 is its February, 28 days, not that
// of 2008, and -22 + 24 = 2 is February too. INT_MIN folds to 4, April, and INT_MAX to 7, July. A
// year of 0 or less gives 0 days.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DaysInMonth,
    testing::Values(MonthCase{2000, 2, 29}, MonthCase{1900, 2, 28}, MonthCase{2008, 2, 29},
                    MonthCase{2007, 2, 28}, MonthCase{2007, 1, 31}, MonthCase{2007, 4, 30},
                    MonthCase{2007, 6, 30}, MonthCase{2007, 9, 30}, MonthCase{2007, 11, 30},
                    MonthCase{2007, 12, 31}, MonthCase{2007, 14, 28}, MonthCase{2007, 0, 31},
                    MonthCase{2007, -11, 31}, MonthCase{2007, 25, 31}, MonthCase{2008, -22, 29},
                    MonthCase{2007, INT_MIN, 30}, MonthCase{2007, INT_MAX, 31}, MonthCase{0, 5, 0},
                    MonthCase{-3, 5, 0}));

TEST(ChartTracerDoc, DaysInPlanMonthUsesThePlanYear) {
    CChartTracerDoc doc;
    doc.m_nYear = 2008;
    EXPECT_EQ(doc.DaysInPlanMonth(2), 29);
    EXPECT_EQ(doc.DaysInPlanMonth(14), 29);  // folded, same year
    // The year is read on each call, so changing it changes February's length.
    doc.m_nYear = 2007;
    EXPECT_EQ(doc.DaysInPlanMonth(2), 28);
}

}  // namespace
