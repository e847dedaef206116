// Cell base, plain cell and default cell.
#include "gridctrl/GridCell.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"
#include "toolkit/gdi.h"

// Gives every cell its painting, measuring, state changes, copying and the handling of its
// in-place editor. Edit stores the control it opens, and that pointer doubles as the "is editing"
// flag until EndEdit or the closing control clears it. Draw settles each colour in turn from the
// cell, the grid's default cell and the system. SetState and CopyFrom tell the grid when a cell
// becomes selected, so both need the old state still in place when they compare.
IMPLEMENT_DYNAMIC(CGridCellBase, CObject)
IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)
IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridCellBase::CGridCellBase() = default;

CGridCellBase::~CGridCellBase() { EndEdit(); }

BOOL CGridCellBase::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar) {
    // A second call during an edit is refused, because the cell can track only one control.
    if (m_pEditWnd || !m_pGrid) return FALSE;
    m_pEditWnd = CInPlaceEdit::Open(this, m_pGrid, rect, nID, nRow, nCol, m_strText, nChar, 0);
    return m_pEditWnd != nullptr;
}

void CGridCellBase::EndEdit() {
    if (m_pEditWnd) CInPlaceEdit::Close(m_pEditWnd);
    m_pEditWnd = nullptr;
}

void CGridCellBase::OnEndEdit() {}

void CGridCellBase::OnClick(CPoint) {}

BOOL CGridCellBase::Draw(CDC* pDC, int, int, CRect rect, BOOL bEraseBkgnd) {
    if (!pDC) return FALSE;
    const CGridDefaultCell* def =
        m_pGrid ? m_pGrid->GetDefaultCell(IsFixed() && (m_nState & GVIS_FIXEDROW),
                                          IsFixed() && (m_nState & GVIS_FIXEDCOL))
                : nullptr;
    // The first colour that is not CLR_DEFAULT wins: a fixed cell with none of its own and none in
    // its default cell ends with COLOR_BTNFACE.
    const COLORREF back = m_crBkClr != CLR_DEFAULT
                              ? m_crBkClr
                              : (def && def->GetBackClr() != CLR_DEFAULT
                                     ? def->GetBackClr()
                                     : GetSysColor(IsFixed() ? COLOR_BTNFACE : COLOR_WINDOW));
    const COLORREF text = m_crFgClr != CLR_DEFAULT ? m_crFgClr
                                                   : (def && def->GetTextClr() != CLR_DEFAULT
                                                          ? def->GetTextClr()
                                                          : GetSysColor(COLOR_WINDOWTEXT));
    if (bEraseBkgnd) pDC->FillSolidRect(&rect, back);
    pDC->SetTextColor(text);
    CRect tr = rect;
    tr.DeflateRect(static_cast<int>(m_nMargin), 0);
    pDC->DrawText(StandInRenderText(), &tr,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    return TRUE;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC) {
    CSize s = pDC ? pDC->GetTextExtent(m_strText) : CSize();
    s.cx += 2 * static_cast<int>(m_nMargin);
    s.cy += 2 * static_cast<int>(m_nMargin);
    return s;
}

void CGridCellBase::SetState(DWORD nState) {
    // Only the change from unselected to selected is reported; setting the flag again costs the
    // grid nothing.
    if ((nState & GVIS_SELECTED) && !(m_nState & GVIS_SELECTED) && m_pGrid)
        m_pGrid->StandInCellMarkedSelected();
    m_nState = nState;
}

void CGridCellBase::CopyFrom(const CGridCellBase& cell) {
    // The state is assigned directly below, bypassing SetState, so its report is repeated here.
    // The grid and editor pointers are left alone, as they belong to the cell's place.
    if ((cell.m_nState & GVIS_SELECTED) && !(m_nState & GVIS_SELECTED) && m_pGrid)
        m_pGrid->StandInCellMarkedSelected();
    m_strText = cell.m_strText;
    m_nState = cell.m_nState;
    m_nFormat = cell.m_nFormat;
    m_crFgClr = cell.m_crFgClr;
    m_crBkClr = cell.m_crBkClr;
    m_lParam = cell.m_lParam;
    m_nMargin = cell.m_nMargin;
}
