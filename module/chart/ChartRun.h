// Working state of one chart run, shared by the table and the schedule halves of the
// builder. Lengths are map units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/ChartBuilder.h"
#include "chart/ChartRows.h"
#include "common/QoDraw.h"
#include "plan/ChartTracerDoc.h"

// Feature names of the chart.
inline constexpr const char* kLineName = "线段";
inline constexpr const char* kFoldLineName = "折线";
inline constexpr const char* kTextName = "文本";

// Number of fixed data columns before the month columns.
inline constexpr int kFixedColumns = 8;

struct CChartRun {
    CChartRun(const CChartTracerDoc& d, CWnd* map, CQoDraw& dr, std::vector<int32_t>& c)
        : doc(d), pMap(map), draw(dr), created(c), rows(d) {}

    const CChartTracerDoc& doc;
    CWnd* pMap;  // for the current layer; everything else goes through draw
    CQoDraw& draw;
    std::vector<int32_t>& created;
    CChartRows rows;

    double hr = 0.0;  // row height
    double ht = 0.0;  // text height
    double hn = 0.0;  // work-name height
    double d = 0.0;   // day length
    double m = 0.0;   // margin, one millimetre on paper

    int nRows = 0;               // N: header plus body rows
    int nMonths = 0;             // month columns
    int nColumns = 0;            // C
    std::vector<double> widths;  // per column
    std::vector<double> left;    // left edge per column, and W at index C
    double W = 0.0;
    double H = 0.0;

    int32_t tableLayer = 0;
    int32_t textLayer = 0;
    int32_t planLayer = 0;

    CChartLayout* pLayout = nullptr;  // filled when the caller asks for it

    void Keep(int32_t handle) { created.push_back(handle); }
    // Keeps a bar's handle and, when asked for, where it lies.
    void KeepBar(int32_t handle, int planRow, const Point3D& a, const Point3D& b) {
        Keep(handle);
        if (pLayout) pLayout->bars.push_back({planRow, handle, a.x, b.x, a.y});
    }
    // Measures a text at its height and draws it centred in a cell, anchor y given.
    void CentredText(const std::string& text, double height, double cellLeft, double cellWidth,
                     double y);
    // Anchor y of a text of height ht centred in table row r.
    double TextY(int r) const { return -r * hr - (hr + ht) / 2; }
};

// Layout, frame, lines, header row, first three columns, remarks; makes the three layers.
void DrawTable(CChartRun& run);
// Value cells of columns 3 to 7 and the team passes with bars and connectors.
void DrawSchedule(CChartRun& run);
