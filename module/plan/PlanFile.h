// The plan file (".lup"): the plan editor's grid from one run to the next, as a plain
// value that the editor maps its grid to and from. Written and read through the
// checksummed archive, in this order:
//
//   string   magic "GridCtrl - StoreObject - ChartTracer"
//   uint32   checksum (the sum of every other byte of the file), at offset 37
//   int32    team count
//   int32    choice count, then the work-name choices (strings)
//   int32    fixed columns, fixed rows f, columns c
//   records  header items, f x c, row by row: mask (uint32, 1: text), row (int32),
//            column (int32), text (string)
//   int32    check column (-1: none)
//   int32    row count R, fixed rows included
//   records  data cells, (R - f) x c, row by row: at the check column ticked and active
//            (int32 0 or 1), elsewhere the text (string); then the cell's user value (int32)
//
// Reading is all or nothing: nothing is taken before the magic and the checksum check, and
// the file is read into a staging value that replaces the caller's only when it is whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/DataFileReport.h"
#include "toolkit/types.h"

extern const char* const kPlanFileMagic;

struct CPlanFileContent {
    struct HeaderItem {
        uint32_t nMask = 1;
        int32_t nRow = 0;
        int32_t nColumn = 0;
        std::string strText;
    };
    struct Cell {
        std::string strText;   // every column but the check column
        BOOL bTicked = FALSE;  // the check column: the box's states
        BOOL bActive = FALSE;
        int32_t nUserValue = 0;
    };
    struct Row {
        std::vector<Cell> aCells;  // one per column
    };

    int32_t nTeamCount = 0;
    std::vector<std::string> aChoices;  // work names still on offer, in order
    int32_t nFixedColumns = 0;
    int32_t nFixedRows = 1;
    int32_t nColumnCount = 10;
    std::vector<HeaderItem> aHeader;  // nFixedRows x nColumnCount, row by row
    int32_t nCheckColumn = -1;        // the column of check box cells, -1 for none
    std::vector<Row> aRows;           // the data rows, below the fixed rows

    // The grid's total row count, as the file stores it.
    int64_t RowCount() const { return nFixedRows + static_cast<int64_t>(aRows.size()); }
};

// ok, cannotOpen, otherMagic (the magic differs, in letter case too), badChecksum,
// malformed (passes its checksum, but a count does not fit in the file or the grid's counts
// contradict each other).
using PlanFileStatus = DataFileStatus;

// Reads the file at `path`. On ok, *pContent is replaced; otherwise it is left untouched.
PlanFileStatus ReadPlanFile(const std::string& path, CPlanFileContent* pContent);

// Reads as far as the file allows, for showing damaged files: *pContent receives what could
// be read (also past a checksum mismatch; a row cut short keeps its whole cells), *pReport
// the status, the magic, both checksums and what is wrong, *pStoredRowCount (when given)
// the row count as the file states it (-1 when it was not reached). Returns the status,
// which is that of ReadPlanFile.
PlanFileStatus ReadPlanFileReport(const std::string& path, CPlanFileContent* pContent,
                                  CDataFileReport* pReport, int32_t* pStoredRowCount = nullptr);

// Writes the content to `path` through the safe writer. FALSE when the file cannot be
// written (a read-only target included), and when the content does not hold together: a
// negative count, more fixed columns than columns, a header that is not fixed rows x
// columns items, or a row without exactly one cell per column. The previous file is then
// unchanged.
BOOL WritePlanFile(const std::string& path, const CPlanFileContent& content);
