// The trial module's editable list and caption bar.
#include "trial_controls.h"

#include <vector>

namespace {

constexpr UINT kEditorID = 103;
// Attach lays the four tool buttons out with these sizes, and ButtonAt tests the rectangles made
// there.
constexpr int kButtonWidth = 22, kButtonHeight = 20;

}  // namespace

// ---- the cell editor ----

BOOL CTrialCellEdit::PreTranslateMessage(MSG* pMsg) {
    // Enter and Esc are taken here, before the edit or the dialog can act on them: a multi-line
    // edit could break the line, and the dialog could press its OK or Cancel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Set before the focus moves, because SetFocus runs OnKillFocus, which hands this flag to
        // EndEdit.
        m_bCancelled = pMsg->wParam == VK_ESCAPE;
        m_pList->SetFocus();  // losing the focus ends the edit
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CTrialCellEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    // Must stay the last statement: EndEdit destroys this window.
    m_pList->EndEdit(m_bCancelled);
}

// ---- the list ----

int CTrialList::DisplayPosition(int nCol) {
    // Inverts the header's order array, which lists column indexes from left to right. With the
    // order {2, 0, 1}, column 0 is at position 1 and column 2 at position 0.
    const int n = GetHeaderCtrl()->GetItemCount();
    std::vector<int> order(static_cast<size_t>(n));
    if (n > 0) GetColumnOrderArray(order.data(), n);
    for (int i = 0; i < n; ++i)
        if (order[static_cast<size_t>(i)] == nCol) return i;
    return -1;
}

void CTrialList::BeginEdit(int nRow, int nCol) {
    if (m_edit.m_hWnd) m_edit.DestroyWindow();
    CRect cell;
    // Column 0 needs the label rectangle, since the bounds of subitem 0 cover the whole row.
    if (nCol == 0)
        GetItemRect(nRow, &cell, static_cast<UINT>(LVIR_LABEL));
    else
        GetSubItemRect(nRow, nCol, LVIR_BOUNDS, cell);
    m_edit.m_pList = this;
    // Clears what an Esc in an earlier edit left behind, as the same edit object serves each cell.
    m_edit.m_bCancelled = FALSE;
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, cell, this,
                  kEditorID);
    m_edit.SetWindowText(GetItemText(nRow, nCol));
    // Until these are set EndEdit returns at its guard, so they must be in place before the editor
    // gets the focus it may later lose.
    m_nEditRow = nRow;
    m_nEditColumn = nCol;
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
}

void CTrialList::EndEdit(BOOL bCancelled) {
    // Makes a second call harmless: with no window, or with the row already reset, there is
    // nothing to store.
    if (!m_edit.m_hWnd || m_nEditRow < 0) return;
    const std::string text = m_edit.GetWindowTextString();
    // An edit that leaves the text as it was does not count as a change.
    if (!bCancelled && text != GetItemText(m_nEditRow, m_nEditColumn)) {
        SetItemText(m_nEditRow, m_nEditColumn, text.c_str());
        m_bModified = TRUE;
    }
    // Reset before DestroyWindow, because destroying the focused edit can send another kill-focus,
    // and that nested EndEdit must stop at the guard.
    m_nEditRow = m_nEditColumn = -1;
    m_edit.DestroyWindow();
}

bool CTrialList::StandInQuery(const std::string& name, std::string* pValue) const {
    int value = 0;
    if (name == "current_column")
        value = m_nCurrentColumn;
    else if (name == "modified")
        value = m_bModified ? 1 : 0;
    else if (name == "edit_row")
        value = m_nEditRow;
    else if (name == "edit_column")
        value = m_nEditColumn;
    else
        return CListCtrl::StandInQuery(name, pValue);
    *pValue = std::to_string(value);
    return true;
}

void CTrialList::OnLButtonDown(UINT nFlags, CPoint point) {
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    // Kept as a display position, so that Left and Right step through the columns as the user sees
    // them after dragging headers. A click outside the rows leaves it alone.
    if (hit.iItem >= 0) m_nCurrentColumn = DisplayPosition(hit.iSubItem);
    // The base class goes first, so that any focus change it makes comes before the editor opens;
    // a later one would close the editor.
    CListCtrl::OnLButtonDown(nFlags, point);
    if (hit.iItem >= 0 && (hit.iSubItem != 0 || (hit.flags & LVHT_ONITEMLABEL)))
        BeginEdit(hit.iItem, hit.iSubItem);
}

void CTrialList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // With no columns this is -1, so Right cannot move on from the initial -1.
    const int last = GetHeaderCtrl()->GetItemCount() - 1;
    if (nChar == VK_LEFT) {
        if (m_nCurrentColumn > 0) --m_nCurrentColumn;
    } else if (nChar == VK_RIGHT) {
        if (m_nCurrentColumn < last) ++m_nCurrentColumn;
    } else {
        CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CTrialList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Taking the focus ends an open edit before the cells move under it.
    if (GetFocus() != this) SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTrialList::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (GetFocus() != this) SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

// ---- the caption bar ----

void CTrialBar::Attach(CWnd* pDialog, UINT nID, CTrialList* pList) {
    m_pList = pList;
    SubclassDlgItem(nID, pDialog);
    m_tip.Create(this);
    CRect client;
    GetClientRect(&client);
    const int top = (client.Height() - kButtonHeight) / 2;
    for (int i = 0; i < 4; ++i) {
        // Counts back from the right edge: in a client 300 wide, button 0 starts at 300 - 4 * 22 =
        // 212 and button 3 at 278, ending at 300.
        const int left = client.right - (4 - i) * kButtonWidth;
        m_buttons[i] = CRect(left, top, left + kButtonWidth, top + kButtonHeight);
        m_tip.AddTool(this, LPSTR_TEXTCALLBACK, &m_buttons[i], static_cast<UINT_PTR>(i + 1));
    }
}

int CTrialBar::ButtonAt(CPoint point) const {
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i].PtInRect(point)) return i;
    // PtInRect leaves out the right and bottom edges, so neighbouring buttons never both match.
    return 4;
}

BOOL CTrialBar::PreTranslateMessage(MSG* pMsg) {
    if (m_tip.m_hWnd) m_tip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CTrialBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (info->hdr.code != TTN_NEEDTEXT) return CWnd::OnNotify(wParam, lParam, pResult);
    // Static, because the tooltip reads the text through the pointer after this handler has
    // returned.
    static char texts[4][8] = {"新增", "删除", "上移", "下移"};
    if (info->hdr.idFrom >= 1 && info->hdr.idFrom <= 4)
        info->lpszText = texts[info->hdr.idFrom - 1];
    return TRUE;
}

void CTrialBar::OnMouseMove(UINT, CPoint point) {
    // While a button is held, m_nHot keeps naming the pressed one, which the release is compared
    // with.
    if (!m_bPressed) m_nHot = ButtonAt(point);
}

void CTrialBar::OnLButtonDown(UINT, CPoint point) {
    // The capture brings the release here even when the mouse has left the bar.
    SetCapture();
    m_nHot = ButtonAt(point);
    m_bPressed = m_nHot < 4;
}

void CTrialBar::OnLButtonUp(UINT, CPoint point) {
    const bool run = m_bPressed && ButtonAt(point) == m_nHot;
    m_bPressed = false;
    ::ReleaseCapture();
    // Runs after the capture is released, since Run may open a message box that needs the mouse.
    if (run) Run(m_nHot);
}

void CTrialBar::Run(int nButton) {
    if (nButton == 0) {
        const int row = m_pList->GetItemCount();
        // The label is the row's one-based number: with 7 rows the new one gets index 7 and the
        // label "8".
        m_pList->InsertItem(row, std::to_string(row + 1).c_str());
        m_pList->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    } else if (nButton == 1) {
        const int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) {
            AfxMessageBox("请先选择一行！", MB_OK | MB_ICONEXCLAMATION);
        } else if (AfxMessageBox("确定要删除吗？", MB_YESNO) == IDYES) {
            m_pList->DeleteItem(row);
            m_pList->m_bModified = TRUE;
        }
    }
}
