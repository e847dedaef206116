// The combo cell.
#include "gridctrl/GridCellCombo.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

void CGridCellCombo::SetOptions(const std::vector<std::string>& ar) {
    m_pOptions = ar.empty() ? nullptr : std::make_shared<const std::vector<std::string>>(ar);
}

const std::vector<std::string>& CGridCellCombo::GetOptions() const {
    static const std::vector<std::string> none;
    return m_pOptions ? *m_pOptions : none;
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar) {
    if (m_pEditWnd || !m_pGrid) return FALSE;
    m_pEditWnd = CInPlaceEdit::Open(this, m_pGrid, rect, nID, nRow, nCol, m_strText, nChar, 0,
                                    &GetOptions(), m_dwStyle & 0x3);
    return m_pEditWnd != nullptr;
}
