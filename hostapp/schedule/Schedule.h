// The schedule of a drawn chart: one row per bar with the work's dates, and the plan rows
// that draw no bar with the reason. Dates come from where the chart builder laid out each
// bar among the month columns, so that they cannot drift from the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/ChartBuilder.h"
#include "plan/ChartTracerDoc.h"

struct ScheduleDate {
    int64_t year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    bool operator==(const ScheduleDate&) const = default;
};

// "YYYY-MM-DD" (more digits for a year beyond 9999, a sign before a negative one).
std::string FormatDate(const ScheduleDate& date);

// The chart's calendar: day 0 is the first day of the first month column. Each month column
// has the days its width holds; months before and after the columns have the plan year's
// month lengths, as the chart counts them. A day the chart counts and the calendar does not
// (the 29th of a February of a next year that is no leap year, where the plan year is one)
// is written as that month's last day, so that every date stays in its month column.
class CChartCalendar {
public:
    CChartCalendar(int planYear, const CChartLayout& layout);
    ScheduleDate Date(int64_t day) const;

private:
    int MonthDays(int64_t k) const;  // days of month k, counted from the first column
    int m_year;
    int m_firstMonth;
    std::vector<int64_t> m_columnStart;  // first day of each column, then the day after them
    std::vector<int> m_columnDays;
    int64_t m_yearDays;  // days of twelve months of the plan year
};

struct ScheduleRow {
    int row = 0;       // the plan row's number, from 1
    std::string team;  // UTF-8, as the other texts
    std::string work;
    int segment = 0;       // place among the work's plan rows; 0 when the work is not split
    std::string parallel;  // the plan row's parallel-work text
    int64_t days = 0;
    ScheduleDate start, end;
};

struct ScheduleLeftOut {
    int row = 0;
    std::string reason;  // UTF-8
};

struct Schedule {
    std::string name;  // the plan's name, UTF-8
    std::vector<ScheduleRow> rows;
    std::vector<ScheduleLeftOut> leftOut;
};

// The schedule of the chart BuildChart drew of doc with this layout, which must hold the
// month columns and a day of positive length (ScheduleOfLayout checks that).
Schedule MakeSchedule(const CChartTracerDoc& doc, const CChartLayout& layout,
                      const std::string& name);

// MakeSchedule, refused with a message when the layout is of no chart (an empty one, as a
// chart that was not drawn leaves it) or its days have no length.
bool ScheduleOfLayout(const CChartTracerDoc& doc, const CChartLayout& layout,
                      const std::string& name, Schedule* pSchedule, std::string* pError);

// Draws doc's chart into a fresh map at `scale` and takes its schedule. False with a message
// when the chart cannot be drawn or its days have no length.
bool DrawSchedule(const CChartTracerDoc& doc, double scale, const std::string& name,
                  Schedule* pSchedule, std::string* pError);

// The schedule's texts: CSV (UTF-8, the rows, an empty line, then the rows left out) and
// JSON ({"name", "rows", "left_out"}, ending in a newline).
std::string ScheduleCsv(const Schedule& schedule);
std::string ScheduleJson(const Schedule& schedule);

// The column headers of the rows and of the rows left out, UTF-8.
const std::vector<std::string>& ScheduleHeaders();
const std::vector<std::string>& LeftOutHeaders();
// Name of the CSV section, the JSON field's meaning and the XLSX sheet of the rows left out.
extern const char* const kLeftOutTitle;

// A copy of a plan document: every field, the rows deep.
void CopyPlanDocument(const CChartTracerDoc& from, CChartTracerDoc* pTo);
