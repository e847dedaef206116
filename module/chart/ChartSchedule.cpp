// The chart's schedule: the value cells of columns 3 to 7 and, per team, its works as bars
// across the month columns, one after another, joined by connectors, with parallel works
// beside the work they run with.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "chart/ChartRun.h"

namespace {

// Line style of the connectors.
constexpr int32_t kConnectorKey1 = 0, kConnectorKey2 = 1, kConnectorKey3 = 22;
// Value cells: quantity, lithology, slope, advance, duration.
constexpr int kValueCells = 5;
constexpr int kFirstValueColumn = 3;

// Days of the months of `year` from month `from` up to but not including month `to`; 0 when
// `to` is not after `from`. Any twelve months in a row make the year's days.
int64_t DaysBetweenMonths(int year, int64_t from, int64_t to) {
    if (to <= from) return 0;
    const int64_t count = to - from;
    const int first = static_cast<int>(((from - 1) % 12 + 12) % 12 + 1);
    int64_t days = 0;
    for (int k = 0; k < 12; ++k) {
        const int64_t month = CChartTracerDoc::DaysInMonth(year, first + k);
        days += month * (count / 12 + (k < count % 12 ? 1 : 0));
    }
    return days;
}

// A row is in its team's work sequence when it has a team and runs alone ("无"); other rows
// get no bar of their own (a parallel work is drawn with the work it runs beside).
bool InWorkSequence(const CChartTracerDoc& doc, int i) {
    return !doc.GetRowTeam(i).empty() && doc.GetRowText(i, doc.m_nColParallel) == "无";
}

class CTeamPass {
public:
    CTeamPass(CChartRun& run, int team) : m_run(run), m_doc(run.doc), m_team(team) {
        // Body rows 1 .. N-1 and the row below the table, which keeps a mark of its own.
        m_split.assign(static_cast<size_t>(run.nRows), 0);
    }

    // The first pass goes over every plan row: it also draws the values of the rows outside
    // the work sequences.
    void RunFirst();
    // A later pass does something only for the rows of its team's work sequence; those are
    // given in plan order.
    void RunOver(const std::vector<int>& sequenceRows);

private:
    double Bottom(int r) const { return -(r + 1) * m_run.hr; }
    double BarY(int r) const { return Bottom(r) + m_run.hr / 2; }
    void DrawSequenceRow(int i, int r);
    void DrawValues(int i, int r, bool splitting);
    void DrawWork(int i, int r);
    double StartX() const;

    CChartRun& m_run;
    const CChartTracerDoc& m_doc;
    const int m_team;
    std::vector<char> m_split;
    bool m_first = true;
    Point3D m_a;
};

void CTeamPass::RunFirst() {
    const std::string& team = m_doc.m_aTeams[static_cast<size_t>(m_team)];
    const int planRows = static_cast<int>(m_doc.m_aRows.size());
    for (int i = 0; i < planRows; ++i) {
        const int r = m_run.rows.BodyRow(i);
        if (!InWorkSequence(m_doc, i))
            DrawValues(i, r, false);
        else if (m_doc.GetRowTeam(i) == team)
            DrawSequenceRow(i, r);
    }
}

void CTeamPass::RunOver(const std::vector<int>& sequenceRows) {
    for (int i : sequenceRows) DrawSequenceRow(i, m_run.rows.BodyRow(i));
}

void CTeamPass::DrawSequenceRow(int i, int r) {
    DrawValues(i, r, true);
    m_split[static_cast<size_t>(r) - 1] = m_run.rows.IsContinuation(i) ? 1 : 0;
    DrawWork(i, r);
}

// The five value texts of plan row i in body row r. With `splitting`, the quantity, advance
// and duration of a continuation segment go to the left edge after a diagonal (the row's
// second segment) or to the right edge (later ones); everything else is centred.
void CTeamPass::DrawValues(int i, int r, bool splitting) {
    const bool continuation = splitting && m_run.rows.IsContinuation(i);
    const bool marked = m_split[static_cast<size_t>(r) - 1] != 0;
    const double bottom = Bottom(r);
    const double y = bottom + (m_run.hr - m_run.ht) / 2;
    for (int k = 0; k < kValueCells; ++k) {
        const std::string& text = m_doc.GetRowText(i, m_doc.m_nColQuantity + k);
        if (text.empty()) continue;
        const size_t c = static_cast<size_t>(kFirstValueColumn + k);
        const double left = m_run.left[c];
        const double width = m_run.widths[c];
        const double length = m_run.draw.MeasureText(text, m_run.ht);
        double x = left + (width - length) / 2;
        if (continuation && (k == 0 || k == 3 || k == 4)) {
            if (!marked) {
                m_run.Keep(m_run.draw.AddLine(Point3D{left, bottom, 0},
                                              Point3D{left + width, -r * m_run.hr, 0}, 0.0,
                                              m_run.tableLayer, kLineName));
                x = left;
            } else {
                x = left + width - length;
            }
        }
        m_run.Keep(m_run.draw.AddText(text, Point3D{x, y, 0}, m_run.ht, 0.0, kTextName));
    }
}

// Where the team's first bar starts: its start day in its start month, counted from the
// first day of the period.
double CTeamPass::StartX() const {
    const size_t t = static_cast<size_t>(m_team);
    const int64_t month =
        t < m_doc.m_aTeamStartMonth.size() ? m_doc.m_aTeamStartMonth[t] : m_doc.m_nStartMonth;
    const int64_t day =
        t < m_doc.m_aTeamStartDay.size() ? m_doc.m_aTeamStartDay[t] : m_doc.m_nStartDay;
    const int64_t offset = (day - 1) + DaysBetweenMonths(m_doc.m_nYear, m_doc.m_nStartMonth, month);
    return m_run.left[kFixedColumns] + static_cast<double>(offset) * m_run.d;
}

// The bar of plan row i, the bars of its parallel works and the connectors.
void CTeamPass::DrawWork(int i, int r) {
    const std::string& duration = m_doc.GetRowText(i, m_doc.m_nColDuration);
    if (duration.empty()) return;
    const double days = ParseDays(duration);
    const Point3D p = m_a;
    if (m_first) m_a.x = StartX();
    m_a.y = BarY(r);
    const Point3D b{m_a.x + days * m_run.d, m_a.y, 0};
    m_run.KeepBar(m_run.draw.AddLine(m_a, b, m_run.planLayer, kLineName), i, m_a, b);

    for (int j : m_run.rows.ParallelsOf(i)) {
        if (j == i) continue;
        const std::string& parallelDuration = m_doc.GetRowText(j, m_doc.m_nColDuration);
        if (parallelDuration.empty()) continue;
        const Point3D pa{m_a.x, BarY(m_run.rows.BodyRow(j)), 0};
        const Point3D pb{pa.x + ParseDays(parallelDuration) * m_run.d, pa.y, 0};
        m_run.KeepBar(m_run.draw.AddLine(pa, pb, m_run.planLayer, kLineName), j, pa, pb);
        m_run.Keep(m_run.draw.AddStyledLine(m_a, pa, m_run.planLayer, kConnectorKey1,
                                            kConnectorKey2, kConnectorKey3, kLineName));
    }
    if (!m_first)
        m_run.Keep(m_run.draw.AddStyledLine(p, m_a, m_run.planLayer, kConnectorKey1, kConnectorKey2,
                                            kConnectorKey3, kLineName));
    m_a = b;
    m_first = false;
}

}  // namespace

void DrawSchedule(CChartRun& run) {
    const CChartTracerDoc& doc = run.doc;
    const int passes = std::clamp(doc.m_nTeamCount, 0, static_cast<int>(doc.m_aTeams.size()));
    if (passes == 0) return;
    CTeamPass(run, 0).RunFirst();
    if (passes == 1) return;
    // The rows of each team's work sequence, so that a pass costs its team's rows only.
    std::unordered_map<std::string_view, std::vector<int>> sequences;
    const int planRows = static_cast<int>(doc.m_aRows.size());
    for (int i = 0; i < planRows; ++i) {
        if (InWorkSequence(doc, i)) sequences[doc.GetRowTeam(i)].push_back(i);
    }
    const std::vector<int> none;
    for (int t = 1; t < passes; ++t) {
        auto it = sequences.find(doc.m_aTeams[static_cast<size_t>(t)]);
        CTeamPass(run, t).RunOver(it == sequences.end() ? none : it->second);
    }
}
