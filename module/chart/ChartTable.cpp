// The chart's table: column widths, frame, row and column lines, header row, serial
// numbers, teams, work names and the remarks row; and the chart's three layers.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "chart/ChartRun.h"
#include "host/QoObjects.h"

namespace {

// Header of fixed column c.
const char* FixedHeader(int c) {
    static const char* const headers[kFixedColumns] = {"序号", "队别", "工程名称", "工程量(m)",
                                                       "岩性", "坡度", "进度(m)",  "工期(天)"};
    return headers[c];
}

// Month number 1..12 of a month count from any start month.
int FoldMonth(int64_t month) { return static_cast<int>(((month - 1) % 12 + 12) % 12 + 1); }

std::string MonthHeader(int month) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d月", month);
    return buf;
}

// Column widths: fixed columns by their widest text, months by their days, remarks as the
// first month.
void ComputeWidths(CChartRun& run) {
    const CChartTracerDoc& doc = run.doc;
    run.widths.assign(static_cast<size_t>(run.nColumns), 0.0);
    const int planRows = static_cast<int>(doc.m_aRows.size());
    for (int c = 0; c < kFixedColumns; ++c) {
        const int tied = c < doc.m_nColSegment ? c : c + 1;
        const double height = tied == doc.m_nColName ? run.hn : run.ht;
        double widest = 0.0;
        auto widen = [&widest](double w) {
            if (w > widest) widest = w;
        };
        widen(run.draw.MeasureText(FixedHeader(c), run.ht));
        // Every plan row, so that no text drawn in the column overflows it. A text that
        // repeats in the column (teams, lithologies, durations) cannot widen it again, so
        // each distinct text is measured once.
        std::unordered_set<std::string_view> measured;
        measured.reserve(static_cast<size_t>(planRows));
        for (int i = 0; i < planRows; ++i) {
            const std::string& text = doc.GetRowText(i, tied);
            if (measured.insert(text).second) widen(run.draw.MeasureText(text, height));
        }
        run.widths[static_cast<size_t>(c)] = widest + run.m;
    }
    for (int i = 0; i < run.nMonths; ++i)
        run.widths[static_cast<size_t>(kFixedColumns + i)] =
            doc.DaysInPlanMonth(FoldMonth(static_cast<int64_t>(doc.m_nStartMonth) + i)) * run.d;
    if (doc.m_bRemarkColumn) run.widths.back() = run.widths[static_cast<size_t>(kFixedColumns)];

    run.left.assign(static_cast<size_t>(run.nColumns) + 1, 0.0);
    for (int c = 0; c < run.nColumns; ++c)
        run.left[static_cast<size_t>(c) + 1] =
            run.left[static_cast<size_t>(c)] + run.widths[static_cast<size_t>(c)];
    run.W = run.left.back();
    run.H = run.nRows * run.hr + (doc.m_bRemarkRow ? run.hr : 0.0);
}

void DrawFrame(CChartRun& run) {
    const std::vector<Point3D> corners = {
        {0, 0, 0}, {0, -run.H, 0}, {run.W, -run.H, 0}, {run.W, 0, 0}, {0, 0, 0}};
    run.Keep(run.draw.AddFoldLine(corners, run.tableLayer, kFoldLineName));
}

// Row lines; body row lines stop at the remarks column.
void DrawRowLines(CChartRun& run) {
    const double bodyWidth = run.doc.m_bRemarkColumn ? run.W - run.widths.back() : run.W;
    for (int r = 1; r < run.nRows; ++r) {
        const double y = -r * run.hr;
        if (r == 1)
            run.Keep(run.draw.AddLineXY(0, y, run.W, y, kLineName));
        else
            run.Keep(run.draw.AddLine(Point3D{0, y, 0}, Point3D{bodyWidth, y, 0}, 0.0, kLineName));
    }
    if (run.doc.m_bRemarkRow) {
        const double y = -run.nRows * run.hr;
        run.Keep(run.draw.AddLineXY(0, y, run.W, y, kLineName));
    }
}

// Column lines; with the remarks row all but the one between columns 1 and 2 stop at its
// top.
void DrawColumnLines(CChartRun& run) {
    const bool remarkRow = run.doc.m_bRemarkRow != 0;
    const double bottom = remarkRow ? -run.H + run.hr : -run.H;
    for (int c = 1; c < run.nColumns; ++c) {
        const double x = run.left[static_cast<size_t>(c)];
        if (remarkRow && c == 2)
            run.Keep(run.draw.AddLineXY(x, 0, x, -run.H, kLineName));
        else if (c <= kFixedColumns)
            run.Keep(run.draw.AddLine(Point3D{x, 0, 0}, Point3D{x, bottom, 0}, kLineName));
        else
            run.Keep(run.draw.AddLine(Point3D{x, 0, 0}, Point3D{x, bottom, 0}, 0.0, kLineName));
    }
}

void DrawHeaderRow(CChartRun& run) {
    const double y = -(run.hr + run.ht) / 2;
    for (int c = 0; c < run.nColumns; ++c) {
        std::string text;
        if (c < kFixedColumns)
            text = FixedHeader(c);
        else if (c < kFixedColumns + run.nMonths)
            text = MonthHeader(
                FoldMonth(static_cast<int64_t>(run.doc.m_nStartMonth) + c - kFixedColumns));
        else
            text = "备注";
        run.CentredText(text, run.ht, run.left[static_cast<size_t>(c)],
                        run.widths[static_cast<size_t>(c)], y);
    }
}

void DrawBodyTexts(CChartRun& run) {
    const CChartTracerDoc& doc = run.doc;
    if (doc.m_bRemarkRow)
        run.CentredText("备 注", run.ht, 0, run.widths[0] + run.widths[1],
                        -run.H + (run.hr - run.ht) / 2);
    char buf[16];
    for (int r = 1; r < run.nRows; ++r) {
        std::snprintf(buf, sizeof buf, "%d", r);
        run.CentredText(buf, run.ht, 0, run.widths[0], run.TextY(r));
    }
    const int planRows = static_cast<int>(doc.m_aRows.size());
    for (int i = 0; i < planRows; ++i) {
        const std::string& team = doc.GetRowTeam(i);
        if (team.empty() || doc.GetRowName(i).empty()) continue;
        run.CentredText(team, run.ht, run.left[1], run.widths[1], run.TextY(run.rows.BodyRow(i)));
    }
    for (int r = 1; r < run.nRows; ++r)
        run.CentredText(run.rows.Name(r), run.hn, run.left[2], run.widths[2], run.TextY(r));
}

}  // namespace

void DrawTable(CChartRun& run) {
    const CChartTracerDoc& doc = run.doc;
    run.nRows = run.rows.Count();
    run.nMonths = std::clamp(doc.m_nMonthCount, 2, 13);
    run.nColumns = kFixedColumns + run.nMonths + (doc.m_bRemarkColumn ? 1 : 0);
    ComputeWidths(run);

    CQuokkaObjects map(run.pMap);
    run.tableLayer = run.draw.AddLayer("表格");
    map.SetCurrentLayer(run.tableLayer);
    DrawFrame(run);
    DrawRowLines(run);
    DrawColumnLines(run);

    run.textLayer = run.draw.AddLayer("文本");
    map.SetCurrentLayer(run.textLayer);
    DrawHeaderRow(run);
    DrawBodyTexts(run);

    run.planLayer = run.draw.AddLayer("接续计划");
}
