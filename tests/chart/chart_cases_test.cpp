// The chart builder on a table of small plans, each checked for the objects that show its
// case: column widths, month columns, body rows, remarks, segments, start offsets, bars,
// connectors, parallel works, rows outside the work sequences, empty plans and team lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "chart/chart_fixture.h"

namespace charttest {
namespace {

using P = QoPoint3D;

void ExpectPoint(const P& p, double x, double y) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_EQ(p.z, 0.0);
}

void ExpectLine(const QoFeatureData* f, double x1, double y1, double x2, double y2) {
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->points.size(), 2u);
    ExpectPoint(f->points[0], x1, y1);
    ExpectPoint(f->points[1], x2, y2);
}

// Widths of columns c .. from the column edges and the frame's right edge.
std::vector<double> Widths(const Chart& chart) {
    std::vector<double> edges = chart.ColumnEdges();
    edges.push_back(chart.Frame()->points[2].x);
    std::vector<double> w;
    for (size_t i = 1; i < edges.size(); ++i) w.push_back(edges[i] - edges[i - 1]);
    return w;
}

double X8(const Chart& chart) { return chart.ColumnEdges()[8]; }

const std::vector<int> kDays2007 = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct ChartCase {
    const char* name;
    Plan plan;
    std::function<void(const Chart&)> check;
};

const Work kA{u8"甲队", u8"主巷", u8"10"};

std::vector<ChartCase> Cases() {
    std::vector<ChartCase> cases;

    // Fixed columns: the widest of the header (text height) and the row's texts (work names
    // at the name height), plus one millimetre.
    {
        Plan p;
        p.teams = {u8"掘进一队"};
        p.nameCharHeight = 8;  // 16 high: 8 per byte
        Work w{u8"掘进一队", u8"主运输巷", u8"240"};
        w.quantity = u8"1200";
        w.lithology = u8"粉砂岩";
        w.slope = u8"+3";
        w.advance = u8"150";
        p.works = {w};
        cases.push_back({"WidthsFromTheTextMetric", p, [](const Chart& c) {
                             const std::vector<double> fixed = {22, 42, 66, 47, 32, 22, 37, 42};
                             const std::vector<double> w = Widths(c);
                             for (size_t i = 0; i < fixed.size(); ++i)
                                 EXPECT_DOUBLE_EQ(w[i], fixed[i]) << "column " << i;
                             const QoFeatureData& name = c.OnlyText(u8"主运输巷");
                             EXPECT_DOUBLE_EQ(name.font->height, 16);
                             // Centred across, but placed as a text of the text height.
                             ExpectPoint(name.position, 64 + (66 - 64) / 2.0, TextY(1));
                         }});
    }
    // Segments that repeat a work and team pair: every plan row widens its column.
    {
        Plan p;
        p.teams = {u8"甲"};
        Work first{u8"甲", u8"巷", u8"5"};
        first.quantity = u8"1";
        Work second = first;
        second.segment = true;
        second.quantity = u8"123456789012";
        p.works = {first, second};
        cases.push_back({"WidthsTakeEveryPlanRow", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(Widths(c)[3], 12 * 5 + kMargin);
                             const QoFeatureData& t = c.OnlyText(u8"123456789012");
                             EXPECT_LE(t.position.x + 60, c.ColumnEdges()[4]);
                         }});
    }
    // Month columns across the year end: headers and widths by the days of each month.
    {
        Plan p;
        p.startMonth = 7;
        p.monthCount = 12;
        cases.push_back({"MonthsAcrossTheYearEnd", p, [](const Chart& c) {
                             const std::vector<double> w = Widths(c);
                             ASSERT_EQ(w.size(), 20u);
                             for (int i = 0; i < 12; ++i) {
                                 const int month = (6 + i) % 12 + 1;
                                 EXPECT_DOUBLE_EQ(w[8 + i], kDays2007[month - 1] * kDay)
                                     << "month column " << i;
                                 const std::string digits = std::to_string(month);
                                 const std::u8string label =
                                     std::u8string(digits.begin(), digits.end()) + u8"月";
                                 const QoFeatureData& t = c.OnlyText(label);
                                 const double len = (digits.size() + 2) * 5.0;  // GBK bytes
                                 EXPECT_DOUBLE_EQ(t.position.x,
                                                  c.ColumnEdges()[8 + i] + (w[8 + i] - len) / 2);
                             }
                         }});
    }
    // Thirteen months from March: March comes again, with its own days.
    {
        Plan p;
        p.startMonth = 3;
        p.monthCount = 13;
        cases.push_back({"ThirteenMonths", p, [](const Chart& c) {
                             const std::vector<double> w = Widths(c);
                             ASSERT_EQ(w.size(), 21u);
                             EXPECT_EQ(c.Texts(u8"3月").size(), 2u);
                             EXPECT_EQ(c.Texts(u8"2月").size(), 1u);
                             EXPECT_DOUBLE_EQ(w[8 + 9], 31 * kDay);   // December
                             EXPECT_DOUBLE_EQ(w[8 + 11], 28 * kDay);  // February
                             EXPECT_DOUBLE_EQ(w[8 + 12], 31 * kDay);  // March again
                         }});
    }
    // One body row per work and team pair; segments of one pair share it.
    {
        Plan p;
        p.teams = {u8"甲队", u8"乙队"};
        Work seg = kA;
        seg.segment = true;
        p.works = {kA, seg, {u8"乙队", u8"主巷", u8"10"}, {u8"甲队", u8"副巷", u8"10"}};
        cases.push_back({"OneBodyRowPerWorkAndTeam", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(c.Frame()->points[1].y, -4 * kRow);
                             const auto main = c.Texts(u8"主巷");
                             ASSERT_EQ(main.size(), 2u);
                             EXPECT_DOUBLE_EQ(main[0]->position.y, TextY(1));
                             EXPECT_DOUBLE_EQ(main[1]->position.y, TextY(2));
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"副巷").position.y, TextY(3));
                             const auto a = c.Texts(u8"甲队");  // once per segment row
                             ASSERT_EQ(a.size(), 3u);
                             EXPECT_DOUBLE_EQ(a[0]->position.y, TextY(1));
                             EXPECT_DOUBLE_EQ(a[1]->position.y, TextY(1));
                             EXPECT_DOUBLE_EQ(a[2]->position.y, TextY(3));
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"乙队").position.y, TextY(2));
                             EXPECT_EQ(c.OnlyText(u8"3").position.y, TextY(3));
                             EXPECT_TRUE(c.Texts(u8"4").empty());
                         }});
    }
    // Two segments by one team, then one by another: the other team's row is the body row
    // of its own pair, not a row below the table.
    {
        Plan p;
        p.teams = {u8"甲队", u8"乙队"};
        Work seg = kA;
        seg.segment = true;
        seg.duration = u8"5";
        Work other{u8"乙队", u8"主巷", u8"7"};
        other.segment = true;
        p.works = {kA, seg, other};
        cases.push_back({"BodyRowOfAPairAfterRepeatedSegments", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(c.Frame()->points[1].y, -3 * kRow);
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"乙队").position.y, TextY(2));
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 3u);
                             ExpectLine(bars[2], X8(c), BarY(2), X8(c) + 7 * kDay, BarY(2));
                             // Only team 甲队's second segment continues a work.
                             ASSERT_EQ(c.Diagonals().size(), 1u);
                             EXPECT_DOUBLE_EQ(c.Diagonals()[0]->points[0].y, -2 * kRow);
                         }});
    }
    // A row without a work name lies just below the last body row, and shows no team.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.works = {{u8"甲队", u8"", u8"6"}};
        cases.push_back({"RowWithoutWorkName", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(c.Frame()->points[1].y, -kRow);
                             EXPECT_TRUE(c.Texts(u8"甲队").empty());
                             ASSERT_EQ(c.Bars().size(), 1u);
                             ExpectLine(c.Bars()[0], X8(c), BarY(1), X8(c) + 12, BarY(1));
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"6").position.y, TextY(1));
                         }});
    }
    // Remarks row and column.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.remarkRow = p.remarkColumn = true;
        p.works = {kA, {u8"甲队", u8"副巷", u8"5"}};
        cases.push_back(
            {"RemarksRowAndColumn", p, [](const Chart& c) {
                 const double H = 4 * kRow;
                 const P& corner = c.Frame()->points[2];
                 const double W = corner.x;
                 EXPECT_DOUBLE_EQ(corner.y, -H);
                 const std::vector<double> w = Widths(c);
                 ASSERT_EQ(w.size(), 21u);
                 EXPECT_DOUBLE_EQ(w[20], w[8]);  // as wide as the first month
                 const double bodyRight = W - w[20];
                 const auto rows = c.RowLines();
                 ASSERT_EQ(rows.size(), 3u);
                 ExpectLine(rows[0], 0, -kRow, W, -kRow);
                 ExpectLine(rows[1], 0, -2 * kRow, bodyRight, -2 * kRow);
                 ExpectLine(rows[2], 0, -3 * kRow, W, -3 * kRow);
                 EXPECT_EQ(rows[0]->flags, 0xF060);
                 EXPECT_EQ(rows[1]->flags, 0x7060);
                 EXPECT_EQ(rows[2]->flags, 0xF060);
                 const auto cols = c.ColumnLines();
                 ASSERT_EQ(cols.size(), 20u);
                 for (size_t i = 0; i < cols.size(); ++i) {
                     const double x = cols[i]->points[0].x;
                     ExpectLine(cols[i], x, 0, x, i == 1 ? -H : -H + kRow);
                     EXPECT_EQ(cols[i]->flags, i < 8 ? 0xF060 : 0x7060) << i;
                 }
                 EXPECT_DOUBLE_EQ(cols.back()->points[0].x, bodyRight);
                 const QoFeatureData& label = c.OnlyText(u8"备 注");
                 ExpectPoint(label.position, (w[0] + w[1] - 25) / 2, -H + (kRow - kText) / 2);
                 ExpectPoint(c.OnlyText(u8"备注").position, bodyRight + (w[20] - 20) / 2, TextY(0));
             }});
    }
    // A remarks column alone: no label, body row lines stop at the column.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.remarkColumn = true;
        p.works = {kA, {u8"甲队", u8"副巷", u8"5"}};
        cases.push_back({"RemarksColumnOnly", p, [](const Chart& c) {
                             EXPECT_TRUE(c.Texts(u8"备 注").empty());
                             const auto rows = c.RowLines();
                             ASSERT_EQ(rows.size(), 2u);
                             const double W = c.Frame()->points[2].x;
                             EXPECT_DOUBLE_EQ(rows[1]->points[1].x, W - Widths(c)[20]);
                             for (const QoFeatureData* col : c.ColumnLines())
                                 EXPECT_DOUBLE_EQ(col->points[1].y, -3 * kRow);
                         }});
    }
    // Segments one after another: the first centred, the second after a diagonal at the left
    // edge, later ones at the right edge, in the quantity, advance and duration cells; their
    // bars continue one another on the shared row.
    {
        Plan p;
        p.teams = {u8"甲队"};
        Work s1{u8"甲队", u8"主巷", u8"5"};
        s1.quantity = u8"100";
        s1.lithology = u8"砂岩";
        s1.advance = u8"10";
        Work s2 = s1;
        s2.segment = true;
        s2.quantity = u8"200";
        s2.advance = u8"20";
        s2.duration = u8"6";
        Work s3 = s2;
        s3.quantity = u8"300";
        s3.advance = u8"30";
        s3.duration = u8"7";
        p.works = {s1, s2, s3};
        cases.push_back(
            {"SegmentValueCells", p, [](const Chart& c) {
                 const std::vector<double> e = c.ColumnEdges();
                 const std::vector<double> w = Widths(c);
                 ExpectPoint(c.OnlyText(u8"100").position, e[3] + (w[3] - 15) / 2, TextY(1));
                 ExpectPoint(c.OnlyText(u8"200").position, e[3], TextY(1));
                 ExpectPoint(c.OnlyText(u8"300").position, e[4] - 15, TextY(1));
                 ExpectPoint(c.OnlyText(u8"20").position, e[6], TextY(1));
                 ExpectPoint(c.OnlyText(u8"30").position, e[7] - 10, TextY(1));
                 ExpectPoint(c.OnlyText(u8"6").position, e[7], TextY(1));
                 ExpectPoint(c.OnlyText(u8"7").position, e[8] - 5, TextY(1));
                 for (const QoFeatureData* t : c.Texts(u8"砂岩"))  // always centred
                     EXPECT_DOUBLE_EQ(t->position.x, e[4] + (w[4] - 20) / 2);
                 const auto diagonals = c.Diagonals();
                 ASSERT_EQ(diagonals.size(), 3u);
                 const int cells[] = {3, 6, 7};
                 for (int k = 0; k < 3; ++k) {
                     const int col = cells[k];
                     ExpectLine(diagonals[k], e[col], -2 * kRow, e[col] + w[col], -kRow);
                     EXPECT_EQ(diagonals[k]->flags, 0x7060);
                     EXPECT_EQ(diagonals[k]->lineWidth, 0.0);
                 }
                 const auto bars = c.Bars();
                 ASSERT_EQ(bars.size(), 3u);
                 const double x8 = e[8];
                 ExpectLine(bars[0], x8, BarY(1), x8 + 10, BarY(1));
                 ExpectLine(bars[1], x8 + 10, BarY(1), x8 + 22, BarY(1));
                 ExpectLine(bars[2], x8 + 22, BarY(1), x8 + 36, BarY(1));
                 const auto links = c.Connectors();
                 ASSERT_EQ(links.size(), 2u);
                 ExpectLine(links[0], x8 + 10, BarY(1), x8 + 10, BarY(1));
                 ExpectLine(links[1], x8 + 22, BarY(1), x8 + 22, BarY(1));
             }});
    }
    // A team's start: start month 3 of a period from month 1, day 10, year 2007: 68 days.
    {
        Plan p;
        p.teams = {u8"甲队", u8"乙队"};
        p.teamStarts = {{3, 10}, {1, 1}};
        p.works = {kA, {u8"乙队", u8"副巷", u8"4"}};
        cases.push_back({"TeamStartOffset", p, [](const Chart& c) {
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 2u);
                             ExpectLine(bars[0], X8(c) + 68 * kDay, BarY(1), X8(c) + 78 * kDay,
                                        BarY(1));
                             ExpectLine(bars[1], X8(c), BarY(2), X8(c) + 4 * kDay, BarY(2));
                         }});
    }
    // A start month before the period's adds no month days, only the start day.
    {
        Plan p;
        p.startMonth = 3;
        p.teams = {u8"甲队"};
        p.teamStarts = {{1, 5}};
        p.works = {kA};
        cases.push_back({"TeamStartBeforeThePeriod", p, [](const Chart& c) {
                             ASSERT_EQ(c.Bars().size(), 1u);
                             EXPECT_DOUBLE_EQ(c.Bars()[0]->points[0].x, X8(c) + 4 * kDay);
                         }});
    }
    // A start day before the period's in its start month counts that day only: 16 days.
    {
        Plan p;
        p.startMonth = 6;
        p.startDay = 23;
        p.teams = {u8"甲队"};
        p.teamStarts = {{6, 17}};
        p.works = {kA};
        cases.push_back({"TeamStartDayBeforeThePeriods", p, [](const Chart& c) {
                             ASSERT_EQ(c.Bars().size(), 1u);
                             EXPECT_DOUBLE_EQ(c.Bars()[0]->points[0].x, X8(c) + 16 * kDay);
                         }});
    }
    // A team listed twice makes two passes, each from its own start; empty names make passes
    // that draw nothing, and the rows without a team show their values once.
    {
        Plan p;
        p.teams = {u8"甲队", u8"", u8"甲队", u8""};
        p.teamStarts = {{1, 1}, {1, 1}, {1, 6}, {1, 1}};
        Work w = kA;
        w.quantity = u8"77";
        Work loose{u8"", u8"副巷", u8"4"};
        loose.quantity = u8"88";
        p.works = {w, loose};
        cases.push_back({"RepeatedAndEmptyTeamNames", p, [](const Chart& c) {
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 2u);
                             ExpectLine(bars[0], X8(c), BarY(1), X8(c) + 10 * kDay, BarY(1));
                             ExpectLine(bars[1], X8(c) + 5 * kDay, BarY(1), X8(c) + 15 * kDay,
                                        BarY(1));
                             EXPECT_TRUE(c.Connectors().empty());
                             EXPECT_EQ(c.Texts(u8"77").size(), 2u);
                             EXPECT_EQ(c.Texts(u8"88").size(), 1u);
                         }});
    }
    // Two works of one team: one vertical connector at the end day of the first bar.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.works = {kA, {u8"甲队", u8"副巷", u8"5"}};
        cases.push_back({"ConnectorBetweenConsecutiveBars", p, [](const Chart& c) {
                             const double x8 = X8(c);
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 2u);
                             ExpectLine(bars[0], x8, BarY(1), x8 + 20, BarY(1));
                             ExpectLine(bars[1], x8 + 20, BarY(2), x8 + 30, BarY(2));
                             EXPECT_EQ(bars[0]->flags, 0xF060);
                             EXPECT_DOUBLE_EQ(bars[0]->lineWidth, 0.3);
                             const auto links = c.Connectors();
                             ASSERT_EQ(links.size(), 1u);
                             const QoFeatureData& link = *links[0];
                             ExpectLine(&link, x8 + 20, BarY(1), x8 + 20, BarY(2));
                             EXPECT_EQ(link.flags, 0xB060 | 0x0400 | 0x0080);
                             EXPECT_EQ(link.lineStyle->key1, 0);
                             EXPECT_EQ(link.lineStyle->key2, 1);
                             EXPECT_EQ(link.lineStyle->key3, 22);
                             EXPECT_DOUBLE_EQ(link.lineStyle->extentX, 8);
                             EXPECT_DOUBLE_EQ(link.lineStyle->extentY, 2);
                         }});
    }
    // A parallel work starts with its partner, on its own row, joined to its start, and does
    // not delay the team's next work.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.works = {kA, {u8"甲队", u8"副巷", u8"4", u8"主巷"}, {u8"甲队", u8"风巷", u8"5"}};
        cases.push_back({"ParallelWork", p, [](const Chart& c) {
                             const double x8 = X8(c);
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 3u);
                             ExpectLine(bars[0], x8, BarY(1), x8 + 20, BarY(1));
                             ExpectLine(bars[1], x8, BarY(2), x8 + 8, BarY(2));
                             ExpectLine(bars[2], x8 + 20, BarY(3), x8 + 30, BarY(3));
                             const auto links = c.Connectors();
                             ASSERT_EQ(links.size(), 2u);
                             ExpectLine(links[0], x8, BarY(1), x8, BarY(2));
                             ExpectLine(links[1], x8 + 20, BarY(1), x8 + 20, BarY(3));
                             EXPECT_EQ(c.Texts(u8"4").size(), 1u);  // its values once
                             // The partner's bar, then the parallel bar and its connector.
                             const auto at = std::find(c.objects.begin(), c.objects.end(), bars[0]);
                             ASSERT_LT(at + 2, c.objects.end());
                             EXPECT_EQ(at[1], bars[1]);
                             EXPECT_EQ(at[2], links[0]);
                         }});
    }
    // A parallel work of another team than its partner's gets no bar.
    {
        Plan p;
        p.teams = {u8"甲队", u8"乙队"};
        p.works = {kA, {u8"乙队", u8"副巷", u8"4", u8"主巷"}};
        cases.push_back({"ParallelWorkOfAnotherTeam", p, [](const Chart& c) {
                             ASSERT_EQ(c.Bars().size(), 1u);
                             EXPECT_TRUE(c.Connectors().empty());
                             EXPECT_EQ(c.Texts(u8"4").size(), 1u);
                         }});
    }
    // Rows outside the work sequences (no team; a parallel text that is empty) show their
    // values once, in the first pass, and no bar; a row of a team not in the list shows
    // neither.
    {
        Plan p;
        p.teams = {u8"甲队", u8"乙队"};
        p.works = {{u8"", u8"主巷", u8"13"},
                   {u8"甲队", u8"副巷", u8"14", u8""},
                   {u8"丙队", u8"风巷", u8"16"},
                   {u8"甲队", u8"运巷", u8"22"}};
        cases.push_back({"RowsOutsideTheWorkSequences", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"13").position.y, TextY(1));
                             EXPECT_DOUBLE_EQ(c.OnlyText(u8"14").position.y, TextY(2));
                             EXPECT_TRUE(c.Texts(u8"16").empty());
                             EXPECT_EQ(c.Texts(u8"丙队").size(), 1u);  // its team cell
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 1u);
                             ExpectLine(bars[0], X8(c), BarY(4), X8(c) + 44, BarY(4));
                             EXPECT_TRUE(c.Connectors().empty());
                         }});
    }
    // An empty plan: the header row alone, with its texts and column lines.
    {
        Plan p;
        p.teams = {u8"甲队"};
        cases.push_back({"EmptyPlan", p, [](const Chart& c) {
                             const QoFeatureData* frame = c.Frame();
                             ASSERT_EQ(frame->points.size(), 5u);
                             const double W = frame->points[2].x;
                             ExpectPoint(frame->points[0], 0, 0);
                             ExpectPoint(frame->points[1], 0, -kRow);
                             ExpectPoint(frame->points[2], W, -kRow);
                             ExpectPoint(frame->points[3], W, 0);
                             ExpectPoint(frame->points[4], 0, 0);
                             EXPECT_TRUE(c.RowLines().empty());
                             EXPECT_EQ(c.ColumnLines().size(), 19u);
                             EXPECT_EQ(c.TextCount(), 20u);
                             EXPECT_TRUE(c.Bars().empty());
                         }});
    }
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.remarkRow = true;
        cases.push_back({"EmptyPlanWithRemarksRow", p, [](const Chart& c) {
                             EXPECT_DOUBLE_EQ(c.Frame()->points[1].y, -2 * kRow);
                             ASSERT_EQ(c.RowLines().size(), 1u);
                             EXPECT_DOUBLE_EQ(c.RowLines()[0]->points[0].y, -kRow);
                             EXPECT_EQ(c.TextCount(), 21u);
                             EXPECT_EQ(c.Texts(u8"备 注").size(), 1u);
                         }});
    }
    // No teams: the table and its team texts, but no values and no bars.
    {
        Plan p;
        p.works = {kA, {u8"", u8"副巷", u8"4"}};
        cases.push_back({"EmptyTeamList", p, [](const Chart& c) {
                             EXPECT_EQ(c.Texts(u8"甲队").size(), 1u);
                             EXPECT_TRUE(c.Texts(u8"10").empty());
                             EXPECT_TRUE(c.Texts(u8"4").empty());
                             for (const QoFeatureData* f : c.objects)
                                 EXPECT_NE(f->layer, kPlanLayer);
                         }});
    }
    // Serial numbers and team texts are centred in their cells.
    {
        Plan p;
        p.teams = {u8"甲队", u8"掘进一队"};
        p.works = {kA, {u8"掘进一队", u8"副巷", u8"4"}};
        cases.push_back({"SerialNumbersAndTeamsCentred", p, [](const Chart& c) {
                             const std::vector<double> e = c.ColumnEdges();
                             const std::vector<double> w = Widths(c);
                             ASSERT_DOUBLE_EQ(w[1], 42);
                             ExpectPoint(c.Texts(u8"1")[0]->position, (w[0] - 5) / 2, TextY(1));
                             ExpectPoint(c.Texts(u8"2")[0]->position, (w[0] - 5) / 2, TextY(2));
                             ExpectPoint(c.OnlyText(u8"甲队").position, e[1] + 11, TextY(1));
                             ExpectPoint(c.OnlyText(u8"掘进一队").position, e[1] + 1, TextY(2));
                         }});
    }
    // The remarks column takes the first month's width, not the last's (January, February).
    {
        Plan p;
        p.monthCount = 2;
        p.remarkColumn = true;
        cases.push_back({"RemarksColumnAsWideAsTheFirstMonth", p, [](const Chart& c) {
                             const std::vector<double> w = Widths(c);
                             ASSERT_EQ(w.size(), 11u);
                             EXPECT_DOUBLE_EQ(w[9], 28 * kDay);
                             EXPECT_DOUBLE_EQ(w[10], 31 * kDay);
                         }});
    }
    // Empty durations: a work without one gets no bar and does not join the team's works; a
    // parallel work without one gets neither bar nor connector.
    {
        Plan p;
        p.teams = {u8"甲队"};
        p.works = {kA,
                   {u8"甲队", u8"副巷", u8""},
                   {u8"甲队", u8"风巷", u8"", u8"主巷"},
                   {u8"甲队", u8"运巷", u8"5"}};
        cases.push_back({"EmptyDurations", p, [](const Chart& c) {
                             const double x8 = X8(c);
                             const auto bars = c.Bars();
                             ASSERT_EQ(bars.size(), 2u);
                             ExpectLine(bars[0], x8, BarY(1), x8 + 20, BarY(1));
                             ExpectLine(bars[1], x8 + 20, BarY(4), x8 + 30, BarY(4));
                             const auto links = c.Connectors();
                             ASSERT_EQ(links.size(), 1u);
                             ExpectLine(links[0], x8 + 20, BarY(1), x8 + 20, BarY(4));
                         }});
    }
    // A segment row outside the work sequences (it runs beside another work) has its values
    // centred, without the split handling of its team's segments.
    {
        Plan p;
        p.teams = {u8"甲队"};
        Work first = kA;
        first.quantity = u8"100";
        Work beside{u8"甲队", u8"主巷", u8"4", u8"副巷"};
        beside.segment = true;
        beside.quantity = u8"50";
        p.works = {first, beside};
        cases.push_back({"SegmentOutsideTheWorkSequences", p, [](const Chart& c) {
                             const std::vector<double> e = c.ColumnEdges();
                             const std::vector<double> w = Widths(c);
                             EXPECT_TRUE(c.Diagonals().empty());
                             ExpectPoint(c.OnlyText(u8"50").position, e[3] + (w[3] - 10) / 2,
                                         TextY(1));
                         }});
    }
    // A row of the same work and team that is not a segment sets the split mark back: the
    // segment after it is a second segment again, with diagonals at the left edge.
    {
        Plan p;
        p.teams = {u8"甲队"};
        Work s1{u8"甲队", u8"主巷", u8"5"};
        s1.quantity = u8"100";
        Work s2 = s1;
        s2.segment = true;
        s2.quantity = u8"200";
        Work s3 = s1;
        s3.quantity = u8"300";
        Work s4 = s2;
        s4.quantity = u8"400";
        p.works = {s1, s2, s3, s4};
        cases.push_back({"SplitMarkSetBack", p, [](const Chart& c) {
                             const std::vector<double> e = c.ColumnEdges();
                             const std::vector<double> w = Widths(c);
                             EXPECT_EQ(c.Diagonals().size(), 4u);  // quantity and duration, twice
                             ExpectPoint(c.OnlyText(u8"300").position, e[3] + (w[3] - 15) / 2,
                                         TextY(1));
                             ExpectPoint(c.OnlyText(u8"400").position, e[3], TextY(1));
                         }});
    }
    return cases;
}

void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

class ChartCases : public testing::TestWithParam<ChartCase> {};

TEST_P(ChartCases, DrawsTheObjectsOfTheCase) {
    const ChartCase& c = GetParam();
    Chart chart(c.plan);
    ASSERT_EQ(chart.result, 1);
    // Every object of the map is in the list, in creation order; measuring leaves nothing.
    ASSERT_EQ(chart.created.size(), chart.objects.size());
    for (size_t i = 0; i < chart.objects.size(); ++i)
        ASSERT_EQ(chart.created[i], chart.objects[i]->handle) << i;
    c.check(chart);
}

INSTANTIATE_TEST_SUITE_P(Plans, ChartCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ChartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace charttest
