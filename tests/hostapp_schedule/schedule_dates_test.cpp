// The chart's calendar: the days of the month columns as their widths hold them, the plan
// year's month lengths before and after them, and the chart's own February day beyond
// December written as the month's last day.
#include <gtest/gtest.h>

#include "schedule/Schedule.h"

namespace {

// A layout of month columns of these days each, one map unit a day.
CChartLayout Columns(int firstMonth, std::initializer_list<int> days) {
    CChartLayout layout;
    layout.firstMonth = firstMonth;
    layout.dayLength = 1.0;
    double x = 100.0;  // the first month column's left edge
    layout.monthEdges.push_back(x);
    for (int d : days) layout.monthEdges.push_back(x += d);
    return layout;
}

struct DateCase {
    const char* name;
    int planYear;
    int firstMonth;
    std::initializer_list<int> columns;
    int64_t day;
    ScheduleDate date;
};

const DateCase kDates[] = {
    {"the first day", 2007, 1, {31, 28}, 0, {2007, 1, 1}},
    {"the last day of the first column", 2007, 1, {31, 28}, 30, {2007, 1, 31}},
    {"the first day of the second column", 2007, 1, {31, 28}, 31, {2007, 2, 1}},
    {"January of the next year", 2007, 11, {30, 31, 31}, 61, {2008, 1, 1}},
    // Plan year 2024: the chart's next-year February has 29 days, the calendar's 28.
    {"the chart's 28th of February 2025", 2024, 12, {31, 31, 29, 31}, 89, {2025, 2, 28}},
    {"the chart's 29th of February 2025", 2024, 12, {31, 31, 29, 31}, 90, {2025, 2, 28}},
    {"the day after it", 2024, 12, {31, 31, 29, 31}, 91, {2025, 3, 1}},
    // Plan year 2023: the chart's February 2024 has 28 days, so the 29th never appears.
    {"the last day of a short February", 2023, 12, {31, 31, 28, 31}, 89, {2024, 2, 28}},
    {"March after a short February", 2023, 12, {31, 31, 28, 31}, 90, {2024, 3, 1}},
    {"the day after the columns", 2007, 1, {31, 28}, 59, {2007, 3, 1}},
    {"months after the columns", 2007, 1, {31, 28}, 59 + 31 + 30 + 31, {2007, 6, 1}},
    // Beyond the columns the plan year's lengths hold: 2007's February has 28 days in 2008.
    {"a next year's March after the columns", 2007, 1, {31, 28}, 365 + 31 + 28, {2008, 3, 1}},
    {"years after the columns", 2007, 1, {31, 28}, 10 * 365, {2017, 1, 1}},
    {"the day before the first", 2007, 1, {31, 28}, -1, {2006, 12, 31}},
    {"a month before the first", 2007, 3, {31, 30}, -28, {2007, 2, 1}},
    {"years before the first", 2007, 1, {31, 28}, -2 * 365, {2005, 1, 1}},
};

TEST(ChartCalendar, DaysBecomeTheDatesTheMonthColumnsShow) {
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.name);
        const CChartCalendar calendar(c.planYear, Columns(c.firstMonth, c.columns));
        EXPECT_EQ(FormatDate(calendar.Date(c.day)), FormatDate(c.date));
    }
}

// The month columns' days come from their widths, not from the calendar: a column drawn
// 30 days wide holds 30 days whatever its month.
TEST(ChartCalendar, AColumnHoldsTheDaysItsWidthHolds) {
    CChartLayout layout = Columns(1, {30, 28});
    layout.dayLength = 0.25;
    for (double& x : layout.monthEdges) x = 100.0 + (x - 100.0) * 0.25;
    const CChartCalendar calendar(2007, layout);
    EXPECT_EQ(FormatDate(calendar.Date(29)), "2007-01-30");
    EXPECT_EQ(FormatDate(calendar.Date(30)), "2007-02-01");
}

TEST(ChartCalendar, DatesAreWrittenYearMonthDay) {
    EXPECT_EQ(FormatDate({2007, 3, 9}), "2007-03-09");
    EXPECT_EQ(FormatDate({12007, 12, 31}), "12007-12-31");
}

}  // namespace
