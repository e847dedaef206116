// CRowGridCtrl: the grid control kit's CGridCtrl with what the module adds to it for the
// plan editor: swapping and moving rows, turning a column read-only, and notifications that
// report every row change and the end of every in-place edit to the parent. The kit is a
// platform library, so the additions live here, in a class derived from the kit's grid and
// built on its hooks; it is named for what it adds, operations on whole rows and their
// notifications.
//
// Notifications go to the parent as the kit's own do: WM_NOTIFY with an NM_GRIDVIEW whose
// header names the grid, and the row and column after it.
#pragma once

#include <string>
#include <vector>

#include "gridctrl/GridCtrl.h"

// Row inserted: iRow the new row, iColumn -1; sent by InsertRow once the grid has been
// marked modified.
constexpr UINT GVN_ROWINSERTED = static_cast<UINT>(-198);
// Row deleted: iRow the row's former index, iColumn -1; sent by DeleteRow once the grid has
// been marked modified. While it is handled, GetDeletedRowText gives the row's texts.
constexpr UINT GVN_ROWDELETED = static_cast<UINT>(-197);
// Rows swapped: iRow and iColumn the two rows, as given to SwapRows.
constexpr UINT GVN_ROWSSWAPPED = static_cast<UINT>(-196);
// Edit finished: the cell's row and column; sent at the end of every in-place edit, after
// the kit's end-of-edit handling and the cell's own, whether the text changed or not.
constexpr UINT GVN_EDITDONE = static_cast<UINT>(-194);

class CRowGridCtrl : public CGridCtrl {
    DECLARE_DYNAMIC(CRowGridCtrl)
public:
    explicit CRowGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);

    // Exchanges two rows' cells column by column: texts, kinds, ticked states, colours and
    // user values travel with the cells, while the state flags (focused, selected,
    // read-only, modified, fixed) stay with their positions. Both rows must lie from
    // max(1, fixed rows) to the row count minus 1; otherwise nothing happens and FALSE is
    // returned. The grid is redrawn and marked modified, then GVN_ROWSSWAPPED is sent.
    // An open in-place editor is closed without taking its text (the kit's ExchangeCells).
    BOOL SwapRows(int nFirst, int nSecond);
    // Swaps the row with the one above and moves the selected range and the focus cell up
    // by one row; nothing (FALSE) for the first data row or a row that is not a data row.
    // GVN_ROWSSWAPPED (row, row - 1) comes last, with focus and selection already moved.
    BOOL MoveRowUp(int nRow);
    // The same downwards; nothing (FALSE) for the last row. GVN_ROWSSWAPPED (row, row + 1).
    BOOL MoveRowDown(int nRow);
    // Turns every data cell of a column at or right of the fixed columns into a plain cell
    // (keeping its text, colours and user value) and sets its read-only flag; FALSE and
    // nothing for a fixed column or one that does not exist.
    BOOL SetColumnReadOnly(int nCol);
    // The kit's DeleteRow, keeping the row's texts for the handlers of GVN_ROWDELETED.
    BOOL DeleteRow(int nRow);
    // A text of the row being deleted, by column; empty outside GVN_ROWDELETED's handling.
    std::string GetDeletedRowText(int nCol) const;

protected:
    void OnRowInserted(int nRow) override;
    void OnRowDeleted(int nRow) override;
    void OnEndEditCellDone(int nRow, int nCol) override;

private:
    BOOL IsSwappable(int nRow) const;
    // Swaps the cells and keeps the states in place; redraws and marks the grid modified.
    BOOL ExchangeRows(int nFirst, int nSecond);
    // Moves the selected range and the focus cell by nDelta rows, each while it stays
    // inside the grid.
    void ShiftFocusAndSelection(int nDelta);

    std::vector<std::string> m_aDeletedTexts;  // texts of the row whose deletion is under way
};
