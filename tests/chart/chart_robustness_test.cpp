// The chart builder on documents the dialogs would not give: short per-team and segment
// arrays, rows short of columns, durations beyond int, month counts outside 2 to 13, start
// months outside 1 to 12, team counts beyond the team list, and maps without a usable scale.
// Each has a defined result; under the sanitizers none may do anything undefined.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "chart/chart_fixture.h"

namespace charttest {
namespace {

// Left edge of the first month column, after the fixed columns 0 to 7; day 1 of the period lies
// here. The index is unchecked, so callers first assert that the chart was built.
double X8(const Chart& chart) { return chart.ColumnEdges()[8]; }

// Month and day fall back separately. The first team has its own month 3 but takes day 5 from the
// period: 4 days plus January and February are 63 days, or 126 map units. The second team has
// neither entry and starts 4 days in, at 8 units.
TEST(ChartRobustness, TeamWithoutStartEntriesStartsWithThePeriod) {
    Plan p;
    p.startDay = 5;
    p.teams = {u8"甲队", u8"乙队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}, {u8"乙队", u8"副巷", u8"3"}};
    auto doc = p.Doc();
    doc->m_aTeamStartMonth = {3};  // 甲队 only
    doc->m_aTeamStartDay.clear();
    Chart chart(*doc);
    ASSERT_EQ(chart.result, 1);
    const auto bars = chart.Bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_DOUBLE_EQ(bars[0]->points[0].x, X8(chart) + (4 + 31 + 28) * kDay);
    EXPECT_DOUBLE_EQ(bars[1]->points[0].x, X8(chart) + 4 * kDay);
}

// The start lies 4294967294 months after January, which is 12 * 357913941 + 2. Each of those years
// counts 365 days like 2007, with no leap days. The sum is far beyond int, so the expected value
// is worked out in double.
TEST(ChartRobustness, FarStartMonthsCountWholeYearsOfThePlanYear) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}};
    auto doc = p.Doc();
    doc->m_aTeamStartMonth = {UINT32_MAX};
    Chart chart(*doc);
    ASSERT_EQ(chart.result, 1);
    // Months 1 .. UINT32_MAX - 1: 357913941 years of 2007 and the months January to
    // February of the next twelve.
    const double days = 357913941.0 * 365 + 31 + 28;
    ASSERT_EQ(chart.Bars().size(), 1u);
    EXPECT_DOUBLE_EQ(chart.Bars()[0]->points[0].x, X8(chart) + days * kDay);
}

// Both works ask for a segment, but the flag array is cut to one entry. The second work, which has
// the same name as the first and could continue it, must then be drawn as a work of its own,
// without split cells.
TEST(ChartRobustness, MissingSegmentFlagsCountAsUnsegmented) {
    Plan p;
    p.teams = {u8"甲队"};
    Work w{u8"甲队", u8"主巷", u8"3"};
    w.segment = true;
    p.works = {w, w};
    auto doc = p.Doc();
    doc->m_aSegment = {1};
    Chart chart(*doc);
    ASSERT_EQ(chart.result, 1);
    EXPECT_TRUE(chart.Diagonals().empty());
    EXPECT_EQ(chart.Bars().size(), 2u);
}

TEST(ChartRobustness, RowsShortOfColumnsReadEmpty) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}};
    auto doc = p.Doc();
    // Three cells reach just as far as the team column, index 2, so the row names a listed team
    // while its name, values and duration are out of range. It must add no bar.
    doc->m_aRows.push_back(std::make_unique<CPlanRow>(3, Gbk(u8"甲队")));
    doc->m_aRows.push_back(nullptr);
    // Two rows were added but only one flag, so the null row has no segment entry either.
    doc->m_aSegment.push_back(0);
    doc->m_nColQuantity = 7;  // reads columns 7 to 11 of ten
    Chart chart(*doc);
    ASSERT_EQ(chart.result, 1);
    EXPECT_EQ(chart.Bars().size(), 1u);
}

// The expected days are a double, so that multiplying INT_MAX or INT_MIN by the day length cannot
// overflow in the test.
struct DaysCase {
    const char* text;
    double days;
};

class ChartDurations : public testing::TestWithParam<DaysCase> {};

// Durations are read as atoi reads them, but a number beyond int is clamped.
TEST_P(ChartDurations, BarLengthIsTheLeadingIntegerClamped) {
    Plan p;
    p.teams = {u8"甲队"};
    const std::string text = GetParam().text;
    // Copies char by char into UTF-8, which is right only while the case texts are ASCII.
    p.works = {{u8"甲队", u8"主巷", std::u8string(text.begin(), text.end())},
               {u8"甲队", u8"副巷", u8"1"}};
    Chart chart(p);
    ASSERT_EQ(chart.result, 1);
    const auto bars = chart.Bars();
    ASSERT_EQ(bars.size(), 2u);
    // The second work starts where the first ends, so a clamped duration must also carry over into
    // the next position. For "-5" the bar runs backwards and ends 10 units left of the first
    // month.
    const double end = X8(chart) + GetParam().days * kDay;
    EXPECT_DOUBLE_EQ(bars[0]->points[1].x, end);
    EXPECT_DOUBLE_EQ(bars[1]->points[0].x, end);
}

// The pairs sit on both sides of the int limits: 2147483647 still fits and one more is clamped to
// it. The twenty-digit text is also too long for 64 bits, so reading it into a wider integer first
// would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChartDurations,
    testing::Values(DaysCase{"12", 12}, DaysCase{" \t+7days", 7}, DaysCase{"-5", -5},
                    DaysCase{"abc", 0}, DaysCase{"2147483647", INT_MAX},
                    DaysCase{"2147483648", INT_MAX}, DaysCase{"99999999999999999999", INT_MAX},
                    DaysCase{"-2147483648", INT_MIN}, DaysCase{"-99999999999", INT_MIN}));

// Without a remarks column there are 8 fixed columns plus the months, so C - 1 is 7 + months: 9
// for two months, 20 for thirteen.
struct MonthCountCase {
    int monthCount;
    size_t columnLines;  // C - 1
};

class ChartMonthCounts : public testing::TestWithParam<MonthCountCase> {};

// The plan has no teams and no works; the table is still drawn and the build succeeds.
TEST_P(ChartMonthCounts, OutsideTwoToThirteenAreClamped) {
    Plan p;
    p.monthCount = GetParam().monthCount;
    Chart chart(p);
    ASSERT_EQ(chart.result, 1);
    EXPECT_EQ(chart.ColumnLines().size(), GetParam().columnLines);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChartMonthCounts,
                         testing::Values(MonthCountCase{INT_MIN, 9}, MonthCountCase{0, 9},
                                         MonthCountCase{1, 9}, MonthCountCase{2, 9},
                                         MonthCountCase{13, 20}, MonthCountCase{14, 20},
                                         MonthCountCase{INT_MAX, 20}));

// Month 0 is the month before January, so a period of two months shows December and then January.
TEST(ChartRobustness, StartMonthOutsideTheYearIsFolded) {
    Plan p;
    p.startMonth = 0;
    p.monthCount = 2;
    Chart chart(p);
    ASSERT_EQ(chart.result, 1);
    EXPECT_EQ(chart.Texts(u8"12月").size(), 1u);
    EXPECT_EQ(chart.Texts(u8"1月").size(), 1u);
}

// The second work has an empty team name, so a place past the end of the list, if taken as a team
// without a name, could match it and add a second bar. A negative count leaves no team at all. The
// text "5" is matched whole, so a month label such as "5月" does not count.
TEST(ChartRobustness, TeamCountCountsOnlyListedTeams) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}, {u8"", u8"副巷", u8"5"}};
    for (int count : {5, INT_MAX, -1}) {
        auto doc = p.Doc();
        doc->m_nTeamCount = count;
        Chart chart(*doc);
        ASSERT_EQ(chart.result, 1);
        EXPECT_EQ(chart.Bars().size(), count > 0 ? 1u : 0u) << count;
        EXPECT_EQ(chart.Texts(u8"5").size(), count > 0 ? 1u : 0u) << count;
    }
}

// The refusal must come before the first layer is made, so the map is left without objects or
// layers rather than half drawn. NaN needs its own case because it fails every ordered comparison,
// so a test for scale <= 0 alone would let it through.
TEST(ChartRobustness, MapWithoutUsableScaleGetsNoChart) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}};
    auto doc = p.Doc();
    for (double scale : {0.0, -0.0005, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        // A new map for each scale, so that leftovers of one round cannot show up in the next.
        CQuokkaMapControl map;
        map.SetMapScale(scale);
        std::vector<int32_t> created;
        EXPECT_EQ(BuildChart(doc.get(), &map, &created), 0) << scale;
        EXPECT_TRUE(created.empty());
        EXPECT_EQ(map.ObjectCount(), 0u);
        EXPECT_TRUE(map.Layers().empty());
    }
    // A window that is no map has no scale either.
    CWnd notAMap;
    std::vector<int32_t> created;
    // A plain window is accepted by the compiler here, so that it is no map can only be found at
    // run time.
    EXPECT_EQ(BuildChart(doc.get(), &notAMap, &created), 0);
    EXPECT_TRUE(created.empty());
}

}  // namespace
}  // namespace charttest
