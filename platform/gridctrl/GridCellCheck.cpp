// The check box cell.
#include "gridctrl/GridCellCheck.h"

#include "gridctrl/GridCtrl.h"
#include "toolkit/gdi.h"

// Keeps a checked flag that a click flips, and paints a frame control on top of the base cell's
// drawing. The flag changes only in SetCheck, which asks for the repaint, and reaches the drawing
// only through CheckBoxState.
IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCell)

BOOL CGridCellCheck::SetCheck(BOOL bChecked) {
    const BOOL old = m_bChecked;
    // Any nonzero value becomes TRUE, so passing 5 to a checked cell compares equal and causes no
    // repaint.
    m_bChecked = bChecked ? TRUE : FALSE;
    if (m_pGrid && old != m_bChecked) m_pGrid->Invalidate();
    return old;
}

BOOL CGridCellCheck::Edit(int, int, CRect, CPoint, UINT, UINT) { return FALSE; }

void CGridCellCheck::OnClick(CPoint) {
    if (!IsReadOnly()) SetCheck(!m_bChecked);
}

UINT CGridCellCheck::CheckBoxState() const {
    return DFCS_BUTTONCHECK | (m_bChecked ? DFCS_CHECKED : 0);
}

BOOL CGridCellCheck::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
    if (!CGridCellBase::Draw(pDC, nRow, nCol, rect, bEraseBkgnd)) return FALSE;
    // The box is a square filling the height between the margins: a height of 22 with margin 3
    // gives 16.
    const int size = rect.Height() - 2 * static_cast<int>(GetMargin());
    CRect box(rect.left + static_cast<int>(GetMargin()), rect.top + static_cast<int>(GetMargin()),
              rect.left + static_cast<int>(GetMargin()) + size,
              rect.bottom - static_cast<int>(GetMargin()));
    pDC->DrawFrameControl(&box, DFC_BUTTON, CheckBoxState());
    return TRUE;
}

CSize CGridCellCheck::GetCellExtent(CDC* pDC) {
    CSize s = CGridCellBase::GetCellExtent(pDC);
    s.cx += 16;
    return s;
}
