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
