// The chart builder: draws a whole continuation chart for a plan document into the map,
// with its top-left corner at the map origin, growing right (+x) and down (-y).
#pragma once

#include <cstdint>
#include <vector>

#include "plan/ChartTracerDoc.h"
#include "toolkit/wnd.h"

// Draws the chart of pDoc into the map pMap and appends the handle of every object it makes
// to *pCreated, in the order the objects are made. Returns 1 once the chart is drawn.
//
// Every plan row with a work name is drawn in the body row of its (work name, team) pair, and
// the fixed columns are as wide as the widest of their header and of every plan row's text,
// so segments that repeat a pair neither move another team's row nor overflow a cell.
//
// Returns 0 and makes nothing when the document, the map or the list is missing, or when the
// map's scale is not a positive number. Other odd documents still give a chart:
//  - a month count below 2 or above 13 draws 2 or 13 month columns;
//  - a team without a start month or day (per-team arrays shorter than the team list)
//    starts on the period's start month and start day; m_nTeamCount beyond the team list
//    counts only the listed teams;
//  - a plan row without a segment flag counts as not segmented; a row too short for a
//    column reads that column as empty;
//  - a duration beyond the range of int is clamped to it;
//  - a start month outside 1..12 is folded into it for the month headers, as DaysInMonth
//    folds it for the widths; a team start month far beyond the period counts whole years
//    of the plan year;
//  - a plan row with an empty work name lies in the row just below the last body row, and
//    that row keeps a split mark of its own, as a body row does.
// Should memory run out, the run stops and returns 0; the objects made so far are in the
// list, so that the caller can erase them.
int BuildChart(const CChartTracerDoc* pDoc, CWnd* pMap, std::vector<int32_t>* pCreated);

// Where a drawn chart's schedule lies, in map units with the chart's top-left corner at the
// origin, for readers of the chart that need more than its objects tell: the month columns
// and every bar with the plan row it was drawn for.
struct CChartLayout {
    int firstMonth = 0;              // calendar month (1..12) of the first month column
    double dayLength = 0.0;          // length of one day
    std::vector<double> monthEdges;  // left edge of each month column, then the last's right
    struct Bar {
        int planRow = 0;            // the plan row whose duration the bar is
        int32_t handle = 0;         // the bar's line
        double x0 = 0.0, x1 = 0.0;  // where it starts and ends
        double y = 0.0;
    };
    std::vector<Bar> bars;  // in the order they are drawn
};
// BuildChart, and *pLayout (emptied first) filled as the chart is drawn.
int BuildChart(const CChartTracerDoc* pDoc, CWnd* pMap, std::vector<int32_t>* pCreated,
               CChartLayout* pLayout);
