// The grid's mouse and keyboard handling and its in-place editing.
#include <algorithm>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"

// Turns mouse, key and scroll messages into focus changes, clicks, sorting, scrolling and in-place
// edits. A press stores the cell under it in m_idPressed, and the release acts only when it lands
// on that same cell. Clicks, double clicks and keys that edit all go through OnEditCell, which
// marks the open cell in m_idEdit; StandInEndInPlaceEdit takes the text back and clears the mark.
// Focus changes and parent messages can run code that destroys the window, so several handlers
// keep the HWND in a local and test it before going on.
void CGridCtrl::OnLButtonDown(UINT, CPoint point) {
    HWND h = m_hWnd;
    // This comes first because a press caught while the grid held the mouse for its tip may belong
    // to another window.
    if (PassTipPress(WM_LBUTTONDOWN, point)) return;
    if (::GetFocus() != h) SetFocus();  // ends an open edit with its text
    if (!IsWindow(h)) return;
    if (BeginColumnResize(point)) return;
    const CCellID cell = GetCellFromPt(point);
    m_idPressed = cell;
    // Must be read before ChangeFocus moves the focus, or the first click on a cell would already
    // open an edit on release.
    m_bPressedFocus = IsValid(cell) && cell == m_idFocus;
    if (IsValid(cell) && !IsCellFixed(cell.row, cell.col) && cell != m_idFocus)
        ChangeFocus(cell, true);
    if (IsWindow(h)) SetCapture();
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point) {
    HWND h = m_hWnd;
    // The release of a border drag ends here and never counts as a click.
    if (EndColumnResize()) return;
    if (::GetCapture() == h) ReleaseCapture();
    const CCellID cell = GetCellFromPt(point);
    if (cell != m_idPressed) return;
    m_idPressed = CCellID();
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, NM_CLICK);
        return;
    }
    if (cell.row < m_nFixedRows) {
        // A second click on the sorted column flips the direction, and another column starts with
        // TRUE: if column 2 is sorted ascending, clicking 2 passes FALSE and clicking 4 passes
        // TRUE.
        if (m_bHeaderSort && GetRowCount() > m_nFixedRows)
            SortItems(cell.col, m_nSortColumn == cell.col ? !m_bSortAscending : TRUE);
        SendMessageToParent(cell.row, cell.col, NM_CLICK);
        return;
    }
    if (m_bPressedFocus && m_bEditable) OnEditCell(cell.row, cell.col, point, 0);
    if (!IsWindow(h)) return;
    // Fetched only after OnEditCell, since the parent is notified there and may change the cells.
    if (CGridCellBase* c = GetCell(cell.row, cell.col)) {
        CRect rc;
        GetCellRect(cell.row, cell.col, &rc);
        // The cell gets the point relative to its own corner: 130,45 in a cell at 100,40 becomes
        // 30,5.
        c->OnClick(CPoint(point.x - rc.left, point.y - rc.top));
    }
    if (IsWindow(h)) SendMessageToParent(cell.row, cell.col, NM_CLICK);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
    if (PassTipPress(WM_LBUTTONDBLCLK, point)) return;
    if (AutoSizeColumnAtBorder(point)) return;
    const CCellID cell = GetCellFromPt(point);
    if (IsValid(cell) && !IsCellFixed(cell.row, cell.col)) OnEditCell(cell.row, cell.col, point, 0);
    if (IsWindow(m_hWnd)) SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    HideTitleTip();
    if (!IsValid(m_idFocus)) return;
    CCellID next = m_idFocus;
    switch (nChar) {
        case VK_UP:
            // Arrows stop at the fixed cells: with one fixed row and the focus in row 1, max(1, 0)
            // gives 1, so next equals the focus and nothing moves.
            next.row = std::max(m_nFixedRows, next.row - 1);
            break;
        case VK_DOWN:
            next.row = std::min(GetRowCount() - 1, next.row + 1);
            break;
        case VK_LEFT:
            next.col = std::max(m_nFixedCols, next.col - 1);
            break;
        case VK_RIGHT:
            next.col = std::min(GetColumnCount() - 1, next.col + 1);
            break;
        case VK_F2:
        case VK_RETURN:
            OnEditCell(m_idFocus.row, m_idFocus.col, CPoint(-1, -1), nChar);
            return;
        default:
            return;
    }
    if (next != m_idFocus) {
        ChangeFocus(next, true);
        EnsureVisible(next.row, next.col);
    }
}

void CGridCtrl::OnChar(UINT nChar, UINT, UINT) {
    // Enter has already acted in OnKeyDown; its character 0x0d is dropped here with the other
    // control characters.
    if (nChar < 0x20 || nChar == 0x7f || !IsValid(m_idFocus)) return;
    OnEditCell(m_idFocus.row, m_idFocus.col, CPoint(-1, -1), nChar);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // While the edited cell's list is open the scroll belongs to it, and the grid must neither
    // move nor take the focus.
    if (ScrollDropList(nSBCode, nPos)) return;
    HideTitleTip();
    HWND h = m_hWnd;
    if (::GetFocus() != h) SetFocus();  // ends an open edit with its text
    if (!IsWindow(h)) return;
    int top = m_nTopRow;
    switch (nSBCode) {
        case SB_LINEUP:
            --top;
            break;
        case SB_LINEDOWN:
            ++top;
            break;
        case SB_PAGEUP:
            top -= 5;
            break;
        case SB_PAGEDOWN:
            top += 5;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            top = static_cast<int>(nPos);
            break;
        default:
            break;
    }
    // The row is passed on unclamped: a line up from row 0 arrives as -1.
    SetTopRow(top);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    HideTitleTip();
    HWND h = m_hWnd;
    if (::GetFocus() != h) SetFocus();  // ends an open edit with its text
    if (!IsWindow(h)) return;
    int left = m_nLeftCol;
    switch (nSBCode) {
        case SB_LINELEFT:
            --left;
            break;
        case SB_LINERIGHT:
            ++left;
            break;
        case SB_PAGELEFT:
            left -= GetHScrollPage(false);
            break;
        case SB_PAGERIGHT:
            left += GetHScrollPage(true);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            left = static_cast<int>(nPos);
            break;
        default:
            return;
    }
    SetLeftCol(left);
}

UINT CGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CGridCtrl::OnDestroy() {
    HideTitleTip();
    if (m_pTitleTip) m_pTitleTip->DestroyWindow();  // deletes the object
    m_pTitleTip = nullptr;
    // Drops the edit through the cell instead of calling EndEditing, which ends it by way of the
    // edit window.
    AbandonEditing();
    CWnd::OnDestroy();
}

void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) {
    if (!m_bEditable || !IsValid(nRow, nCol) || IsCellFixed(nRow, nCol)) return;
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell->IsReadOnly()) return;
    if (m_idEdit.IsValid()) EndEditing();
    HWND h = m_hWnd;
    if (!IsWindow(h)) return;
    // Scrolling has to happen before GetCellRect, or the editor would open at the cell's old
    // place.
    EnsureVisible(nRow, nCol);
    if (SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT) < 0) return;
    // The parent may have removed the cell or the window while answering, so the earlier pointer
    // is not reused.
    cell = IsWindow(h) ? GetCell(nRow, nCol) : nullptr;
    if (!cell) return;
    CRect rc;
    GetCellRect(nRow, nCol, &rc);
    // Set before Edit so that GetEditWnd can already find the cell while the editor is being
    // created; a failed Edit clears it again.
    m_idEdit = CCellID(nRow, nCol);
    if (!cell->Edit(nRow, nCol, rc, point, IDC_INPLACE_CONTROL, nChar)) m_idEdit = CCellID();
}

CWnd* CGridCtrl::GetEditWnd() const {
    const CGridCellBase* cell = GetCell(m_idEdit.row, m_idEdit.col);
    return cell ? cell->GetEditWnd() : nullptr;
}

void CGridCtrl::EndEditing() {
    if (auto* e = dynamic_cast<CInPlaceEdit*>(GetEditWnd())) e->EndEdit(false);
    m_idEdit = CCellID();
}

void CGridCtrl::AbandonEditing() {
    if (CGridCellBase* cell = GetCell(m_idEdit.row, m_idEdit.col)) cell->EndEdit();
    m_idEdit = CCellID();
}

void CGridCtrl::StandInEndInPlaceEdit(int nRow, int nCol, const std::string& text,
                                      bool bCancelled) {
    HWND h = m_hWnd;
    // Cleared before the parent is told, so code run by that message finds no edit open.
    m_idEdit = CCellID();
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return;
    // Unchanged text causes neither a modified mark nor a message; otherwise the new text is
    // stored first, so the parent can read it from the cell.
    if (!bCancelled && text != cell->GetText()) {
        cell->SetText(text.c_str());
        SetModified(TRUE, nRow, nCol);
        Invalidate();
        SendMessageToParent(nRow, nCol, GVN_ENDLABELEDIT);
        if (!IsWindow(h)) return;
    }
    if ((cell = GetCell(nRow, nCol)) != nullptr) cell->OnEndEdit();
    OnEndEditCellDone(nRow, nCol);
}
