// The number cell.
#include "gridctrl/GridCellNumeric.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"

// Edits a cell in place with an input filter built from its flags.
IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)

BOOL CGridCellNumeric::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar) {
    if (m_pEditWnd || !m_pGrid) return FALSE;
    // The digit filter is the base whatever the flags; the default Real | Negative adds both
    // others, while Integer alone adds nothing.
    UINT filter = INPLACE_NUMERIC;
    if (m_nFlags & Real) filter |= INPLACE_REAL;
    if (m_nFlags & Negative) filter |= INPLACE_NEGATIVE;
    m_pEditWnd = CInPlaceEdit::Open(this, m_pGrid, rect, nID, nRow, nCol, m_strText, nChar, filter);
    return m_pEditWnd != nullptr;
}
