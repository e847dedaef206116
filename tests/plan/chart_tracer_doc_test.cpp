// The plan document: a new document's state, row ownership, row texts and the calendar.
#include <gtest/gtest.h>

#include <climits>

#include "plan/ChartTracerDoc.h"
#include "support/testsupport.h"

namespace {

// Tests the plan document through its public members: each test makes its own document and fills
// the arrays directly, with Row wrapping cell texts in the owning pointer that m_aRows takes. A
// parameterised test runs a table of years and months through the static calendar function, and
// the last test reaches the same rules through the document's own year.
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
    // Both rows share a name but not a team, so the team check below fails if the wrong row is
    // read.
    doc.m_aRows.push_back(Row({"2", "", Gbk(u8"乙队"), Gbk(u8"主巷")}));
    EXPECT_EQ(doc.GetRowName(0), Gbk(u8"主巷"));
    EXPECT_EQ(doc.GetRowTeam(1), Gbk(u8"乙队"));
}

TEST(ChartTracerDoc, TextsOutsideTheRowsOrTheirColumnsAreEmpty) {
    CChartTracerDoc doc;
    doc.m_nColName = 5;
    doc.m_aRows.push_back(Row({"1", "", "a"}));
    // The row has cells 0 to 2 and the name column is 5.
    EXPECT_EQ(doc.GetRowName(0), "");  // row shorter than the column
    EXPECT_EQ(doc.GetRowText(0, -1), "");
    EXPECT_EQ(doc.GetRowText(1, 0), "");
    EXPECT_EQ(doc.GetRowText(-1, 0), "");
    EXPECT_EQ(doc.GetRowText(0, 2), "a");
}

struct MonthCase {
    int year;
    int month;
    int days;
};

class DaysInMonth : public testing::TestWithParam<MonthCase> {};

// Folding moves the month into 1 to 12 and leaves the year alone. Month 14 of 2007 is February
// 2007 with 28 days; carried into 2008 it would have 29. Likewise month -22 of 2008 is February
// 2008, with 29.
TEST_P(DaysInMonth, FollowsTheGregorianCalendarWithMonthsFolded) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(CChartTracerDoc::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// The extremes check that folding does not overflow: INT_MIN folds to April and INT_MAX to July.
// Years of zero or below give 0 days.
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
    doc.m_nYear = 2007;
    EXPECT_EQ(doc.DaysInPlanMonth(2), 28);
}

}  // namespace
