// The plan document: the one in-memory record of a continuation plan. The plan editor fills
// its plan part (rows, teams, column positions), the drawing settings fill its settings part,
// and the chart builder only reads it. A plain object with public fields; it owns its rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/types.h"

class CGridCtrl;

// One data row of the plan editor's grid: one string per grid column, by column index.
using CPlanRow = std::vector<std::string>;

class CChartTracerDoc {
public:
    CChartTracerDoc();
    virtual ~CChartTracerDoc();
    CChartTracerDoc(const CChartTracerDoc&) = delete;
    CChartTracerDoc& operator=(const CChartTracerDoc&) = delete;

    // Drawing settings. Lengths are millimetres on paper.
    int m_bRemarkColumn = 0;         // a remarks column after the month columns
    int m_bRemarkRow = 0;            // a remarks row below the table
    double m_dCharHeight = 0.0;      // height of the chart's texts
    double m_dNameCharHeight = 0.0;  // height of the work names
    double m_dRowSpacing = 0.0;      // height of one table row
    double m_dDayLength = 0.0;       // horizontal length of one day
    int m_nStartMonth = 0;           // month of the first month column, 1..12
    int m_nMonthCount = 0;           // number of month columns, 2..13
    int m_nYear = 0;                 // calendar year of the plan
    int m_nStartDay = 0;             // day of the first month on which the plan starts, 1..31

    // Positions of the data columns in a plan row. The quantity, lithology, slope, advance
    // and duration columns stay adjacent in this order from m_nColQuantity on.
    int m_nColTeam = 0;
    int m_nColSegment = 0;
    int m_nColName = 0;
    int m_nColQuantity = 0;
    int m_nColLithology = 0;
    int m_nColSlope = 0;
    int m_nColAdvance = 0;
    int m_nColDuration = 0;
    int m_nColParallel = 0;

    int m_nTeamCount = 0;                            // number of teams, the length of m_aTeams
    std::vector<std::string> m_aRoadways;            // roadway names of the plan's roadway file
    std::vector<std::string> m_aTeams;               // team names, in team-file order
    std::vector<uint32_t> m_aTeamStartMonth;         // per team: month its first work starts
    std::vector<uint32_t> m_aTeamStartDay;           // per team: day of that month
    std::vector<std::unique_ptr<CPlanRow>> m_aRows;  // plan rows, top to bottom; owned
    std::vector<int32_t> m_aSegment;  // per plan row: 1 when its segment box is ticked

    // Rebuilds m_aRows and m_aSegment from the grid's data rows: one string per column, the
    // segment column's string left empty and its box's ticked state (0 or 1) appended to
    // m_aSegment. Needs m_nColSegment. FALSE, with nothing changed, when the grid has no
    // window; FALSE when memory runs out, with the rows read until then kept, each with its
    // segment flag.
    BOOL LoadFromGrid(const CGridCtrl* pGrid);

    // Deletes every plan row, last to first, and empties m_aRows and m_aSegment.
    void ClearRows();

    // Days of a month of the Gregorian calendar. The month is folded into 1..12 (0 is
    // December, 13 January) without changing the year; 0 for a year of 0 or less.
    static int DaysInMonth(int year, int month);
    // DaysInMonth of the plan year m_nYear.
    int DaysInPlanMonth(int month) const;

    // The row's work name and team. An index outside the rows, or a row too short for the
    // column, gives the empty text.
    const std::string& GetRowName(int row) const { return GetRowText(row, m_nColName); }
    const std::string& GetRowTeam(int row) const { return GetRowText(row, m_nColTeam); }
    // The row's text in a column; the empty text outside the rows or the row's columns.
    const std::string& GetRowText(int row, int column) const;
};
