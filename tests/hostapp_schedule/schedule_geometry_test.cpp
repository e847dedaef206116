// The schedule's dates agree with the chart's own geometry: one chart run gives both the
// schedule and the map, and every bar the map holds is read back into its days and dates
// from the month columns and headers the map shows, for the samples and generated plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "PlanGenerator.h"
#include "gis/quokka.h"
#include "planjson/PlanJson.h"
#include "schedule/Schedule.h"
#include "support/testsupport.h"

namespace {

using nlohmann::json;

// Days of a month of the Gregorian calendar.
int CalendarDays(int64_t year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The chart as the map holds it: its column edges, its month headers, its bars and texts.
struct ChartReading {
    std::vector<double> edges;  // column edges, left to right, the frame's two included
    std::vector<int> months;    // the month column headers' numbers, left to right
    struct Bar {
        double x0, x1, y;
    };
    std::vector<Bar> bars;  // in the order drawn
    struct Text {
        std::string text;
        double x, y;
    };
    std::vector<Text> texts;
};

ChartReading Read(const json& dump) {
    int table = -1, text = -1, plan = -1;
    for (const json& l : dump["layers"]) {
        const std::string name = l["name"];
        if (name == Utf8(u8"表格")) table = l["index"];
        if (name == Utf8(u8"文本")) text = l["index"];
        if (name == Utf8(u8"接续计划")) plan = l["index"];
    }
    ChartReading r;
    std::vector<double> xs;
    std::vector<std::pair<double, int>> headers;
    for (const json& o : dump["objects"]) {
        const int layer = o["layer"];
        const std::string cls = o["class"];
        if (layer == table && cls != "FTAnnotation") {
            const json& p = o["points"];
            if (cls == "FTFoldLine") {
                for (const json& q : p) xs.push_back(q[0]);
            } else if (p.size() == 2 && p[0][0] == p[1][0]) {
                xs.push_back(p[0][0]);
            }
        } else if (layer == text && cls == "FTAnnotation") {
            const std::string t = o["text"];
            const double x = o["position"][0], y = o["position"][1];
            r.texts.push_back({t, x, y});
            const std::string month = Utf8(u8"月");
            if (t.size() > month.size() &&
                t.compare(t.size() - month.size(), month.size(), month) == 0 &&
                std::all_of(t.begin(), t.end() - static_cast<long>(month.size()),
                            [](char c) { return c >= '0' && c <= '9'; }))
                headers.push_back({x, std::stoi(t)});
        } else if (layer == plan && cls == "FTLine") {
            const json& s = o["line_style"];
            if (s["key1"] == 0 && s["key2"] == 0 && s["key3"] == 0)
                r.bars.push_back({o["points"][0][0], o["points"][1][0], o["points"][0][1]});
        }
    }
    std::sort(xs.begin(), xs.end());
    for (double x : xs)
        if (r.edges.empty() || x - r.edges.back() > 1e-9) r.edges.push_back(x);
    std::sort(headers.begin(), headers.end());
    for (const auto& h : headers) r.months.push_back(h.second);
    return r;
}

// The date of a chart day, read from the month columns the chart shows and, beyond them, the
// plan year's month lengths; a day the calendar lacks is its month's last.
ScheduleDate DateOf(const ChartReading& chart, double d, int planYear, int64_t day) {
    std::vector<int> days;
    for (size_t k = 0; k < chart.months.size(); ++k)
        days.push_back(
            static_cast<int>(std::lround((chart.edges[8 + k + 1] - chart.edges[8 + k]) / d)));
    int64_t year = planYear;
    int month = chart.months.front();
    int64_t first = 0;
    if (day < 0) {
        while (day < first) {  // back a month at a time
            if (--month == 0) month = 12, --year;
            first -= CalendarDays(planYear, month);
        }
    } else {
        for (size_t k = 0;; ++k) {
            const int length = k < days.size() ? days[k] : CalendarDays(planYear, month);
            if (day < first + length) break;
            first += length;
            if (++month == 13) month = 1, ++year;
        }
    }
    return {year, month,
            static_cast<int>(std::min<int64_t>(day - first + 1, CalendarDays(year, month)))};
}

// Draws the chart of doc once and checks every bar against the schedule of that run.
void CheckAgainstTheChart(const CChartTracerDoc& doc, double scale) {
    CQuokkaMapControl map;
    map.SetMapScale(scale);
    std::vector<int32_t> created;
    CChartLayout layout;
    ASSERT_EQ(BuildChart(&doc, &map, &created, &layout), 1);
    const Schedule schedule = MakeSchedule(doc, layout, "plan");
    const ChartReading chart = Read(json::parse(map.DumpJson()));

    const double d = doc.m_dDayLength / 1000 / scale;
    const double hr = doc.m_dRowSpacing / 1000 / scale;
    ASSERT_GE(chart.edges.size(), 8 + chart.months.size() + 1);
    ASSERT_FALSE(chart.months.empty());
    for (size_t k = 1; k < chart.months.size(); ++k)  // DateOf counts the months on
        ASSERT_EQ(chart.months[k], chart.months[k - 1] % 12 + 1);
    ASSERT_FALSE(chart.bars.empty());
    ASSERT_EQ(schedule.rows.size(), chart.bars.size());
    for (size_t k = 0; k < chart.bars.size(); ++k) {
        const ChartReading::Bar& bar = chart.bars[k];
        const ScheduleRow& row = schedule.rows[k];
        SCOPED_TRACE("bar " + std::to_string(k) + ", plan row " + std::to_string(row.row));
        const int64_t start = std::llround((bar.x0 - chart.edges[8]) / d);
        const int64_t days = std::llround((bar.x1 - bar.x0) / d);
        EXPECT_EQ(row.days, days);
        EXPECT_EQ(FormatDate(row.start), FormatDate(DateOf(chart, d, doc.m_nYear, start)));
        EXPECT_EQ(FormatDate(row.end), FormatDate(DateOf(chart, d, doc.m_nYear, start + days - 1)));
        // The bar lies in the row of its work and team.
        const int r = static_cast<int>(std::floor(-bar.y / hr));
        std::string work, team;
        for (const ChartReading::Text& t : chart.texts) {
            if (static_cast<int>(std::floor(-t.y / hr)) != r) continue;
            if (t.x > chart.edges[2] && t.x < chart.edges[3]) work = t.text;
            if (t.x > chart.edges[1] && t.x < chart.edges[2]) team = t.text;
        }
        EXPECT_EQ(row.work, work);
        EXPECT_EQ(row.team, work.empty() ? row.team : team);
    }
    // Every plan row is drawn or said to be left out, never both.
    std::set<int> drawn, left;
    for (const ScheduleRow& r : schedule.rows) drawn.insert(r.row);
    for (const ScheduleLeftOut& l : schedule.leftOut) {
        EXPECT_FALSE(drawn.count(l.row)) << l.row;
        EXPECT_TRUE(left.insert(l.row).second) << l.row;
    }
    EXPECT_EQ(drawn.size() + left.size(), doc.m_aRows.size());
}

TEST(ScheduleGeometry, TheSamplesDatesAreWhereTheirBarsLie) {
    for (const std::string& plan :
         {std::string(JXTP_SAMPLES) + "/plan-sample.json",
          std::string(JXTP_SAMPLES) + "/demo/demo-plan.json",
          std::string(JXTP_SCHEDULE_FIXTURES) + "/schedule-fixture.json"}) {
        SCOPED_TRACE(plan);
        CChartTracerDoc doc;
        double scale = 0.0;
        std::string error;
        ASSERT_TRUE(ReadPlanJsonFile(plan, &doc, &scale, &error)) << error;
        CheckAgainstTheChart(doc, scale > 0 ? scale : 0.0005);
    }
}

// The generator's plans: bars beyond December into a leap year; a period from November of a
// leap year over thirteen months, whose next February the chart draws a day longer than the
// calendar has it, with teams that start before the period.
TEST(ScheduleGeometry, TheGeneratedPlansDatesAreWhereTheirBarsLie) {
    struct Period {
        int year, startMonth, months;
        double dayLength;
    };
    for (const Period p :
         {Period{2007, 1, 12, 1.0}, Period{2024, 11, 13, 0.7}, Period{2023, 7, 9, 2.5}}) {
        SCOPED_TRACE(std::to_string(p.year) + "/" + std::to_string(p.startMonth));
        const auto doc = bench::MakePlan(600, 9);
        doc->m_nYear = p.year;
        doc->m_nStartMonth = p.startMonth;
        doc->m_nMonthCount = p.months;
        doc->m_dDayLength = p.dayLength;
        CheckAgainstTheChart(*doc, 0.0005);
    }
}

}  // namespace
