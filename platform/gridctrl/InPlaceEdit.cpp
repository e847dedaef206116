// The grid's in-place editing control.
#include "gridctrl/InPlaceEdit.h"

#include <algorithm>

#include "gridctrl/GridCell.h"
#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceList.h"

bool InPlaceNumberFits(const std::string& text, UINT nFilter) {
    if (!nFilter) return true;
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && (nFilter & INPLACE_REAL) && !point) {
            point = true;
            continue;
        }
        if (c == '-' && (nFilter & INPLACE_NEGATIVE) && i == 0) continue;
        return false;
    }
    return true;
}

// Runs one edit of a grid cell, from the creation of the edit box to the report of its result.
// Open builds the control on the heap, fills it and gives it the focus. Enter, Esc and the loss of
// the focus all lead to Finish, which tells the cell, destroys the window and hands text and
// cancel flag to the grid. Close ends the edit without that report. Destroying the window deletes
// the object through PostNcDestroy, so no member may be touched afterwards, and m_bDone keeps the
// ending from running twice.
CInPlaceEdit* CInPlaceEdit::Open(CGridCellBase* pCell, CGridCtrl* pGrid, CRect rect, UINT nID,
                                 int nRow, int nCol, const std::string& text, UINT nFirstChar,
                                 UINT nFilter, const std::vector<std::string>* pOptions,
                                 DWORD dwComboStyle) {
    auto* e = new CInPlaceEdit;
    e->m_pCell = pCell;
    e->m_pGrid = pGrid;
    e->m_nRow = nRow;
    e->m_nCol = nCol;
    e->m_nFilter = nFilter;
    // The pointer decides, not the content: an empty option list still makes a combo.
    e->m_bCombo = pOptions != nullptr;
    e->m_dwComboStyle = dwComboStyle;
    if (pOptions) e->m_options = *pOptions;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (e->IsListOnly()) style |= ES_READONLY;
    if (!e->Create(style, rect, pGrid, nID)) {
        delete e;
        return nullptr;
    }
    e->SetFont(pGrid->GetFont());
    e->SetWindowText(text.c_str());
    e->SetFocus();
    // The selection lets a first character replace the old text. That character is sent as
    // WM_CHAR, so it passes through OnChar and its number filter like any other.
    e->SetSel(0, -1);
    // A key typed on the cell starts the edit and is its first character.
    if (nFirstChar >= 0x20 && nFirstChar != 0x7f && !e->IsListOnly())
        ::SendMessage(e->m_hWnd, WM_CHAR, nFirstChar, 1);
    return e;
}

void CInPlaceEdit::Close(CWnd* pWnd) {
    auto* e = dynamic_cast<CInPlaceEdit*>(pWnd);
    if (!e) return;
    // Both members are set before the window goes: m_bDone makes a focus loss during destruction
    // do nothing, and the cleared m_pCell keeps PostNcDestroy from calling a cell that is going
    // away.
    e->m_bDone = true;
    e->m_pCell = nullptr;
    e->DestroyWindow();
}

BOOL CInPlaceEdit::PickOption(const std::string& text) {
    if (!m_bCombo) return FALSE;
    if (IsListOnly() && std::find(m_options.begin(), m_options.end(), text) == m_options.end())
        return FALSE;
    SetWindowText(text.c_str());
    SetSel(0, -1);
    if (m_pList) m_pList->Follow(text);
    return TRUE;
}

void CInPlaceEdit::EndEdit(bool bCancel) {
    // Must be stored before the focus moves, because OnKillFocus runs Finish, which reads it.
    m_bCancel = bCancel;
    if (::GetFocus() == m_hWnd && m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->SetFocus();  // the loss of the focus finishes the edit
    else
        Finish();
}

void CInPlaceEdit::Finish() {
    if (m_bDone) return;
    m_bDone = true;
    CloseList();
    const std::string text = GetWindowTextString();
    if (m_pCell) m_pCell->StandInEditClosed();
    CGridCtrl* grid = m_pGrid;
    const int row = m_nRow, col = m_nCol;
    // A number box's text that came round the checks of typing is not the cell's.
    const bool cancel = m_bCancel || !InPlaceNumberFits(text, m_nFilter);
    DestroyWindow();  // deletes this object
    if (grid) grid->StandInEndInPlaceEdit(row, col, text, cancel);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
        EndEdit(nChar == VK_ESCAPE);
        return;
    }
    if (ListKey(nChar)) return;
    if (m_bCombo && (nChar == VK_UP || nChar == VK_DOWN) && !m_options.empty()) {
        const std::string now = GetWindowTextString();
        auto it = std::find(m_options.begin(), m_options.end(), now);
        long at = it == m_options.end() ? -1 : static_cast<long>(it - m_options.begin());
        at = nChar == VK_DOWN ? std::min<long>(at + 1, static_cast<long>(m_options.size()) - 1)
                              : std::max<long>(at - 1, 0);
        PickOption(m_options[static_cast<size_t>(at)]);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB) return;
    if (ListChar(nChar)) return;
    // A number box ignores a character that would make its text no number (Backspace and
    // the other control characters edit as ever). No byte of a GBK character is a digit, a
    // point or a sign, so the bytes of one are all ignored.
    if (m_nFilter && nChar >= 0x20 && nChar != 0x7f) {
        if (!InPlaceNumberFits(WithSelectionReplaced(std::string(1, static_cast<char>(nChar))),
                               m_nFilter))
            return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

std::string CInPlaceEdit::WithSelectionReplaced(const std::string& with) const {
    const std::string now = GetWindowTextString();
    int a = 0, b = 0;
    GetSel(a, b);
    const size_t lo = std::min(static_cast<size_t>(std::min(a, b)), now.size());
    const size_t hi = std::min(static_cast<size_t>(std::max(a, b)), now.size());
    return now.substr(0, lo) + with + now.substr(hi);
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A press on a combo's drop button opens its list (or closes it).
    if (message == WM_LBUTTONDOWN && m_bCombo &&
        DropButtonRect().PtInRect(CPoint(static_cast<short>(LOWORD(lParam)),
                                         static_cast<short>(HIWORD(lParam))))) {
        if (IsListOpen())
            CloseList();
        else
            OpenList();
        return 0;
    }
    // A number box takes a replacement of its selection (a paste) whole or not at all.
    if (message == EM_REPLACESEL && m_nFilter &&
        !InPlaceNumberFits(WithSelectionReplaced(lParam ? reinterpret_cast<const char*>(lParam)
                                                         : ""),
                           m_nFilter))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
    // The base handler comes first, since Finish may delete this object.
    CEdit::OnKillFocus(pNewWnd);
    Finish();
}

// Claims all keys, so that Enter and Esc reach OnKeyDown instead of being taken by the dialog.
UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceEdit::PostNcDestroy() {
    if (m_pCell) m_pCell->StandInEditClosed();
    delete this;
}
