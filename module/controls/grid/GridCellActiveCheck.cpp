// The check box cell with an active flag.
#include "controls/grid/GridCellActiveCheck.h"

#include "gridctrl/GridCtrl.h"
#include "toolkit/gdi.h"

IMPLEMENT_DYNCREATE(CGridCellActiveCheck, CGridCellCheck)

BOOL CGridCellActiveCheck::SetActive(BOOL bActive) {
    const BOOL old = m_bActive;
    m_bActive = bActive ? TRUE : FALSE;
    // The kit redraws a grid as a whole, so redrawing the cell is redrawing its grid.
    if (m_bDrawn && m_pGrid) m_pGrid->Invalidate();
    return old;
}

BOOL CGridCellActiveCheck::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
    m_bDrawn = TRUE;
    return CGridCellCheck::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
}

UINT CGridCellActiveCheck::CheckBoxState() const {
    return CGridCellCheck::CheckBoxState() | (m_bActive ? 0 : DFCS_INACTIVE);
}
