// The combo cell.
#include "gridctrl/GridCellCombo.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"

// Edits a cell through an in-place control that is handed the cell's choices.
IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

void CGridCellCombo::SetOptions(const std::vector<std::string>& ar) {
    // The list made last, while a cell still holds it.
    static std::weak_ptr<const std::vector<std::string>> last;
    // An empty list is stored as null and leaves the remembered list alone, so a later cell can
    // still share it.
    if (ar.empty()) {
        m_pOptions = nullptr;
        return;
    }
    // The weak pointer does not keep the list alive: once the last cell drops it, lock gives null
    // and a new copy is made.
    std::shared_ptr<const std::vector<std::string>> made = last.lock();
    if (!made || *made != ar) {
        made = std::make_shared<const std::vector<std::string>>(ar);
        last = made;
    }
    m_pOptions = std::move(made);
}

const std::vector<std::string>& CGridCellCombo::GetOptions() const {
    // A static empty list lets callers hold a reference even when the cell has no choices.
    static const std::vector<std::string> none;
    return m_pOptions ? *m_pOptions : none;
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) {
    if (m_pEditWnd || !m_pGrid) return FALSE;
    CInPlaceEdit* edit = CInPlaceEdit::Open(this, m_pGrid, rect, nID, nRow, nCol, m_strText, nChar,
                                            0, &GetOptions(), m_dwStyle & 0x3);
    m_pEditWnd = edit;
    // An edit begun by the mouse drops the list down; one begun by a key does not.
    if (edit && point.x >= 0 && point.y >= 0) edit->OpenList();
    return m_pEditWnd != nullptr;
}
