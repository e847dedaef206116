// The plan editor's grid: row swapping and moving, read-only columns, row notifications.
#include "controls/grid/RowGridCtrl.h"

#include <algorithm>

// Adds whole-row operations to the kit's grid and reports row changes and ended edits to the
// parent window. Swaps and moves share ExchangeRows, which checks the rows, exchanges the cells
// and marks the grid modified; the public methods then send GVN_ROWSSWAPPED as their last step.
// Insertions, deletions and ended edits are reported from the kit's hooks, and DeleteRow lends the
// handlers the row's texts through m_aDeletedTexts.
IMPLEMENT_DYNAMIC(CRowGridCtrl, CGridCtrl)

CRowGridCtrl::CRowGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : CGridCtrl(nRows, nCols, nFixedRows, nFixedCols) {}

// Row 0 is refused even without fixed rows: with 0 or 1 fixed rows the first swappable row is 1,
// with 3 it is 3.
BOOL CRowGridCtrl::IsSwappable(int nRow) const {
    return nRow >= std::max(1, GetFixedRowCount()) && nRow < GetRowCount();
}

BOOL CRowGridCtrl::ExchangeRows(int nFirst, int nSecond) {
    if (!IsSwappable(nFirst) || !IsSwappable(nSecond)) return FALSE;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // Read before the exchange, because afterwards GetCell gives the cell that moved in.
        const DWORD first = GetCell(nFirst, c)->GetState();
        const DWORD second = GetCell(nSecond, c)->GetState();
        ExchangeCells(nFirst, c, nSecond, c);
        GetCell(nFirst, c)->SetState(first);
        GetCell(nSecond, c)->SetState(second);
    }
    Invalidate();
    SetModified(TRUE);
    return TRUE;
}

BOOL CRowGridCtrl::SwapRows(int nFirst, int nSecond) {
    if (!ExchangeRows(nFirst, nSecond)) return FALSE;
    SendMessageToParent(nFirst, nSecond, GVN_ROWSSWAPPED);
    return TRUE;
}

void CRowGridCtrl::ShiftFocusAndSelection(int nDelta) {
    const CCellRange sel = GetSelectedCellRange();
    // The range moves whole or not at all, apart from the focus: in a grid of 6 rows, rows 2 to 5
    // cannot go down, yet a focus cell in row 2 moves to row 3.
    if (sel.IsValid() && sel.GetMinRow() + nDelta >= 0 && sel.GetMaxRow() + nDelta < GetRowCount())
        SetSelectedRange(sel.GetMinRow() + nDelta, sel.GetMinCol(), sel.GetMaxRow() + nDelta,
                         sel.GetMaxCol());
    const CCellID focus = GetFocusCell();
    if (IsValid(focus) && IsValid(focus.row + nDelta, focus.col))
        SetFocusCell(focus.row + nDelta, focus.col);
}

BOOL CRowGridCtrl::MoveRowUp(int nRow) {
    // Not SwapRows, whose message would go out before the focus and selection have moved.
    if (!ExchangeRows(nRow, nRow - 1)) return FALSE;  // also for the first data row
    ShiftFocusAndSelection(-1);
    SendMessageToParent(nRow, nRow - 1, GVN_ROWSSWAPPED);
    return TRUE;
}

BOOL CRowGridCtrl::MoveRowDown(int nRow) {
    if (!ExchangeRows(nRow, nRow + 1)) return FALSE;  // also for the last row
    ShiftFocusAndSelection(1);
    SendMessageToParent(nRow, nRow + 1, GVN_ROWSSWAPPED);
    return TRUE;
}

BOOL CRowGridCtrl::SetColumnReadOnly(int nCol) {
    if (nCol < GetFixedColumnCount() || nCol >= GetColumnCount()) return FALSE;
    for (int r = GetFixedRowCount(); r < GetRowCount(); ++r) {
        // The type changes first so that the flag lands on the new cell; rows inserted later are
        // not covered.
        SetCellType(r, nCol, RUNTIME_CLASS(CGridCell));
        SetItemState(r, nCol, GetItemState(r, nCol) | GVIS_READONLY);
    }
    return TRUE;
}

BOOL CRowGridCtrl::DeleteRow(int nRow) {
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    // Copied while the row still exists; OnRowDeleted sends only its former index.
    std::vector<std::string> texts;
    for (int c = 0; c < GetColumnCount(); ++c) texts.push_back(GetItemText(nRow, c));
    // A deletion from a handler of another one's notification keeps the outer row's texts.
    texts.swap(m_aDeletedTexts);
    const BOOL deleted = CGridCtrl::DeleteRow(nRow);
    texts.swap(m_aDeletedTexts);
    return deleted;
}

std::string CRowGridCtrl::GetDeletedRowText(int nCol) const {
    return nCol >= 0 && static_cast<size_t>(nCol) < m_aDeletedTexts.size()
               ? m_aDeletedTexts[static_cast<size_t>(nCol)]
               : std::string();
}

void CRowGridCtrl::OnRowInserted(int nRow) {
    SetModified(TRUE);
    SendMessageToParent(nRow, -1, GVN_ROWINSERTED);
}

// A deleted row is an unsaved change as much as an inserted one.
void CRowGridCtrl::OnRowDeleted(int nRow) {
    SetModified(TRUE);
    SendMessageToParent(nRow, -1, GVN_ROWDELETED);
}

void CRowGridCtrl::OnEndEditCellDone(int nRow, int nCol) {
    SendMessageToParent(nRow, nCol, GVN_EDITDONE);
}
