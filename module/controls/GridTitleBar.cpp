// The grid caption bar's actions.
#include "controls/GridTitleBar.h"

#include "toolkit/msgbox.h"

// Turns a press on one of the caption bar's buttons into a row operation on the attached grid,
// with the focus row read once per press and handed to the helpers.
IMPLEMENT_DYNAMIC(CGridTitleBar, CToolTitleBar)

BOOL CGridTitleBar::Subclass(UINT nID, CWnd* pDialog, CRowGridCtrl* pGrid) {
    m_pGrid = pGrid;
    return TakeOver(nID, pDialog);
}

void CGridTitleBar::OnToolButton(int nButton) {
    if (!m_pGrid || !IsWindow(m_pGrid->m_hWnd)) return;
    if (m_pGrid->GetEditCell().IsValid()) m_pGrid->EndEditing();
    // Read only after the edit has ended, so the row reflects any focus change that ending it
    // causes.
    const int row = m_pGrid->GetFocusCell().row;
    switch (nButton) {
        case 0:
            InsertRow(row);
            break;
        case 1:
            DeleteRow(row);
            break;
        case 2:
            if (row >= 0) m_pGrid->MoveRowUp(row);
            break;
        case 3:
            if (row >= 0) m_pGrid->MoveRowDown(row);
            break;
        default:
            break;
    }
}

void CGridTitleBar::InsertRow(int nFocusRow) {
    // A row without cells holds nothing, and a plan file of such rows is refused on reading.
    if (m_pGrid->GetColumnCount() == 0) return;
    // With one fixed row, focus -1 appends, 0 does nothing and 3 inserts at index 3.
    if (nFocusRow < 0)
        m_pGrid->InsertRow("", -1);
    else if (nFocusRow < m_pGrid->GetFixedRowCount())
        return;
    else
        m_pGrid->InsertRow("", nFocusRow);
    m_pGrid->Invalidate();
}

void CGridTitleBar::DeleteRow(int nFocusRow) {
    // No focus row (-1) also lands here, since the fixed row count is at least 0.
    if (nFocusRow < m_pGrid->GetFixedRowCount()) {
        AfxMessageBox("请先选择一行！", MB_OK);
        return;
    }
    // Anything but Yes, including 0 from a box that could not be shown, keeps the row.
    if (AfxMessageBox("确定要删除吗？", MB_YESNO) != IDYES) return;
    m_pGrid->DeleteRow(nFocusRow);
    m_pGrid->Invalidate();
}
