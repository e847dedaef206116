// The schedule of a drawn chart, from the builder's layout of its bars and month columns.
#include "schedule/Schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "gis/quokka.h"
#include "text/gbk.h"

namespace {

// Brings any month count into 1 to 12. The added 12 is needed because % keeps the sign: 13 gives
// 1, and 0 gives -1, then 11, then 12.
int FoldMonth(int64_t month) { return static_cast<int>(((month - 1) % 12 + 12) % 12 + 1); }

// Rounds down where / rounds towards zero: -1 by 365 gives -1 rather than 0, while -365 by 365
// stays -1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Whole days of a length on the chart: the builder places bars at whole days, so the
// rounding only takes away the error of the arithmetic.
int64_t Days(double length, double dayLength) {
    const double days = std::round(length / dayLength);
    constexpr double kLimit = 9.0e15;  // far beyond any chart, inside int64_t
    // Clamped first because converting a double outside the range of int64_t is undefined. The
    // caller must see to a positive, finite dayLength, as ScheduleOfLayout does.
    return static_cast<int64_t>(std::clamp(days, -kLimit, kLimit));
}

std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace

const char* const kLeftOutTitle = "未画出的行";

std::string FormatDate(const ScheduleDate& date) {
    // Room enough for any values: 20 characters for the longest year, 11 each for month and day,
    // two dashes and the terminator make 45.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(date.year),
                  date.month, date.day);
    return buf;
}

CChartCalendar::CChartCalendar(int planYear, const CChartLayout& layout)
    : m_year(planYear), m_firstMonth(layout.firstMonth < 1 ? 1 : layout.firstMonth) {
    // Running totals, one more than there are columns: edges 0, 62 and 118 with a day length of 2
    // give columns of 31 and 28 days and starts 0, 31 and 59. The leading 0 keeps back() valid
    // without any column.
    m_columnStart.push_back(0);
    for (size_t k = 0; k + 1 < layout.monthEdges.size(); ++k) {
        const int64_t days =
            Days(layout.monthEdges[k + 1] - layout.monthEdges[k], layout.dayLength);
        m_columnDays.push_back(static_cast<int>(days));
        m_columnStart.push_back(m_columnStart.back() + days);
    }
    m_yearDays = 0;
    for (int m = 1; m <= 12; ++m) m_yearDays += CChartTracerDoc::DaysInMonth(m_year, m);
    if (m_yearDays <= 0) m_yearDays = 365;  // a year of 0 or less has no month lengths
}

// Uses the plan year's length whatever year month k falls in, matching m_yearDays. The fallback of
// 30 also keeps the loops in Date moving, which a month of 0 days would not.
int CChartCalendar::MonthDays(int64_t k) const {
    const int days = CChartTracerDoc::DaysInMonth(m_year, FoldMonth(m_firstMonth + k));
    return days > 0 ? days : 30;
}

// Day 0 is the first day of the first column. Each case finds the month k holding the day and that
// month's first day, and the date is worked out from these two at the end.
ScheduleDate CChartCalendar::Date(int64_t day) const {
    const int64_t columns = static_cast<int64_t>(m_columnDays.size());
    int64_t k = 0;      // month, counted from the first column
    int64_t first = 0;  // its first day
    if (day >= 0 && day < m_columnStart.back()) {
        // Finds the first start beyond the day and steps back one: with starts 0, 31 and 59, day
        // 31 stops at 59 and gives k = 1. A column of no days is passed over.
        k = std::upper_bound(m_columnStart.begin(), m_columnStart.end(), day) -
            m_columnStart.begin() - 1;
        first = m_columnStart[static_cast<size_t>(k)];
    } else if (day >= 0) {
        // After the columns: whole years of the plan year's months, then month by month.
        k = columns;
        first = m_columnStart.back();
        const int64_t years = (day - first) / m_yearDays;
        k += 12 * years;
        first += m_yearDays * years;
        while (day >= first + MonthDays(k)) first += MonthDays(k++);
    } else {
        // Before the first day: the same backwards.
        const int64_t years = FloorDiv(day, m_yearDays);
        // Rounding down puts first at or before the day, so the loop can go forwards. With January
        // first and 365 days, day -1 starts at -365 and ends at k = -1, 31 December of the year
        // before.
        k = 12 * years;
        first = m_yearDays * years;
        while (day >= first + MonthDays(k)) first += MonthDays(k++);
    }
    ScheduleDate date;
    date.month = FoldMonth(m_firstMonth + k);
    // With October as the first month, k = 3 gives (9 + 3) / 12 = 1, so January falls in the next
    // year.
    date.year = m_year + FloorDiv(m_firstMonth - 1 + k, 12);
    const int calendarDays = CChartTracerDoc::DaysInMonth(
        static_cast<int>(std::clamp<int64_t>(date.year, 1, 1 << 30)), date.month);
    // A later year's month may be shorter than the plan year's: with plan year 2024, the 29th day
    // of February 2025 is given as the 28th.
    date.day = static_cast<int>(std::min<int64_t>(day - first + 1, calendarDays));
    return date;
}

// Turns each bar into a row and lists the plan rows without a bar, with a reason. The layout needs
// at least one month edge and a usable day length, which ScheduleOfLayout checks first.
Schedule MakeSchedule(const CChartTracerDoc& doc, const CChartLayout& layout,
                      const std::string& name) {
    Schedule s;
    s.name = name;
    const int planRows = static_cast<int>(doc.m_aRows.size());

    // A work is split when one of its rows has the segment box ticked; a row's place counts
    // all the work's plan rows.
    std::unordered_map<std::string, std::vector<int>> works;
    std::unordered_set<std::string> split;
    // Counts from 1 within each work: rows named A, B, A get 1, 1, 2. Rows without a work name
    // keep 0.
    std::vector<int> place(static_cast<size_t>(planRows), 0);
    for (int i = 0; i < planRows; ++i) {
        const std::string& work = doc.GetRowName(i);
        if (work.empty()) continue;
        auto& rows = works[work];
        rows.push_back(i);
        place[static_cast<size_t>(i)] = static_cast<int>(rows.size());
        // m_aSegment may be shorter than the rows; a row beyond its end counts as not ticked.
        if (static_cast<size_t>(i) < doc.m_aSegment.size() &&
            doc.m_aSegment[static_cast<size_t>(i)])
            split.insert(work);
    }

    const CChartCalendar calendar(doc.m_nYear, layout);
    std::vector<char> drawn(static_cast<size_t>(planRows), 0);
    for (const CChartLayout::Bar& bar : layout.bars) {
        const int i = bar.planRow;
        drawn[static_cast<size_t>(i)] = 1;
        ScheduleRow r;
        r.row = i + 1;
        r.team = Utf8(doc.GetRowTeam(i));
        r.work = Utf8(doc.GetRowName(i));
        // One ticked row numbers all rows of its work, which is why the loop above must finish
        // before any bar is looked at.
        if (split.count(doc.GetRowName(i))) r.segment = place[static_cast<size_t>(i)];
        r.parallel = Utf8(doc.GetRowText(i, doc.m_nColParallel));
        const int64_t start = Days(bar.x0 - layout.monthEdges.front(), layout.dayLength);
        r.days = Days(bar.x1 - bar.x0, layout.dayLength);
        r.start = calendar.Date(start);
        // The end is the last day worked, hence the -1: a bar of 10 days from day 0 ends on day 9.
        r.end = calendar.Date(start + r.days - 1);
        s.rows.push_back(std::move(r));
    }

    // Why the other rows draw no bar, in the order the builder passes them over.
    const int passes = std::clamp(doc.m_nTeamCount, 0, static_cast<int>(doc.m_aTeams.size()));
    const std::unordered_set<std::string> teams(doc.m_aTeams.begin(),
                                                doc.m_aTeams.begin() + passes);
    for (int i = 0; i < planRows; ++i) {
        if (drawn[static_cast<size_t>(i)]) continue;
        // Left in the document's encoding to match the names in teams, whereas parallel is
        // converted because it is compared with a literal and put into the message.
        const std::string& team = doc.GetRowTeam(i);
        const std::string parallel = Utf8(doc.GetRowText(i, doc.m_nColParallel));
        // The first test that holds gives the reason, so a row lacking both duration and team is
        // reported for its duration.
        std::string why;
        if (doc.GetRowText(i, doc.m_nColDuration).empty())
            why = "工期为空";
        else if (team.empty())
            why = "队别为空";
        else if (!teams.count(team))
            why = "队别不在队组中";
        else if (parallel.empty())
            why = "平行工程为空";
        else if (parallel != "无")
            why = "所平行的工程“" + parallel + "”不是本队画出的工程";
        else
            why = "未画出";
        s.leftOut.push_back({i + 1, why});
    }
    return s;
}

// Builds the chart again on a map of its own just to obtain the layout; that map is gone when the
// function returns.
bool DrawSchedule(const CChartTracerDoc& doc, double scale, const std::string& name,
                  Schedule* pSchedule, std::string* pError) {
    CQuokkaMapControl map;
    if (scale > 0.0) map.SetMapScale(scale);
    std::vector<int32_t> created;
    CChartLayout layout;
    if (!BuildChart(&doc, &map, &created, &layout)) {
        *pError = "the chart could not be drawn";
        return false;
    }
    return ScheduleOfLayout(doc, layout, name, pSchedule, pError);
}

bool ScheduleOfLayout(const CChartTracerDoc& doc, const CChartLayout& layout,
                      const std::string& name, Schedule* pSchedule, std::string* pError) {
    if (layout.monthEdges.empty()) {
        *pError = "the chart was not drawn";
        return false;
    }
    // Written as a negated > so that NaN is refused too, which <= 0 would let through to the
    // divisions in Days.
    if (!(layout.dayLength > 0.0) || !std::isfinite(layout.dayLength)) {
        *pError = "the chart's days have no length, so its bars give no dates";
        return false;
    }
    *pSchedule = MakeSchedule(doc, layout, name);
    return true;
}

// Copies field by field, so a new document field that affects the drawing needs a line here too.
// The two documents must differ, since the target's rows are cleared before the source's are read.
void CopyPlanDocument(const CChartTracerDoc& from, CChartTracerDoc* pTo) {
    CChartTracerDoc& to = *pTo;
    to.m_bRemarkColumn = from.m_bRemarkColumn;
    to.m_bRemarkRow = from.m_bRemarkRow;
    to.m_dCharHeight = from.m_dCharHeight;
    to.m_dNameCharHeight = from.m_dNameCharHeight;
    to.m_dRowSpacing = from.m_dRowSpacing;
    to.m_dDayLength = from.m_dDayLength;
    to.m_nStartMonth = from.m_nStartMonth;
    to.m_nMonthCount = from.m_nMonthCount;
    to.m_nYear = from.m_nYear;
    to.m_nStartDay = from.m_nStartDay;
    to.m_nColTeam = from.m_nColTeam;
    to.m_nColSegment = from.m_nColSegment;
    to.m_nColName = from.m_nColName;
    to.m_nColQuantity = from.m_nColQuantity;
    to.m_nColLithology = from.m_nColLithology;
    to.m_nColSlope = from.m_nColSlope;
    to.m_nColAdvance = from.m_nColAdvance;
    to.m_nColDuration = from.m_nColDuration;
    to.m_nColParallel = from.m_nColParallel;
    to.m_nTeamCount = from.m_nTeamCount;
    to.m_aRoadways = from.m_aRoadways;
    to.m_aTeams = from.m_aTeams;
    to.m_aTeamStartMonth = from.m_aTeamStartMonth;
    to.m_aTeamStartDay = from.m_aTeamStartDay;
    to.ClearRows();
    // The rows are held by pointer and need copies of their own. A null row becomes an empty one
    // instead of being dropped, so the indices still match m_aSegment.
    for (const auto& row : from.m_aRows)
        to.m_aRows.push_back(std::make_unique<CPlanRow>(row ? *row : CPlanRow()));
    to.m_aSegment = from.m_aSegment;
}
