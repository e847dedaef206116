// The combo cell.
#include "gridctrl/GridCellCombo.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar) {
    if (m_pEditWnd || !m_pGrid) return FALSE;
    m_pEditWnd = CInPlaceEdit::Open(this, m_pGrid, rect, nID, nRow, nCol, m_strText, nChar, 0,
                                    &m_arOptions, m_dwStyle & 0x3);
    return m_pEditWnd != nullptr;
}
