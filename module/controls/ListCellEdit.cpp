// The editable list's cell editor.
#include "controls/ListCellEdit.h"

#include <algorithm>

#include "controls/GridListCtrl.h"
#include "toolkit/gdi.h"
#include "toolkit/listctrl.h"

namespace {

// Room the editor keeps around its text, and from the list's edges.
constexpr int kTextMargin = 5;
constexpr int kEdgeGap = 2;

}  // namespace

CListCellEdit::CListCellEdit(int nRow, int nColumn, const std::string& strInitText)
    : m_nRow(nRow), m_nColumn(nColumn), m_strInitText(strInitText) {}

BOOL CListCellEdit::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_DELETE || GetKeyState(VK_CONTROL) < 0) {
            ::TranslateMessage(pMsg);
            if (vk != VK_ESCAPE) ::DispatchMessage(pMsg);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

int CListCellEdit::OnCreate(void* lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* pList = GetParent()) SetFont(pList->GetFont());
    SetWindowText(m_strInitText);
    HWND self = m_hWnd;
    SetFocus();
    if (!::IsWindow(self)) return -1;
    Grow();
    SetSel(0, -1);
    return 0;
}

void CListCellEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    CWnd* pList = GetParent();
    if (!pList) return;
    const std::string text = GetWindowTextString();
    NMLVDISPINFO info;
    info.hdr.hwndFrom = pList->m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(pList->GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nRow;
    info.item.iSubItem = m_nColumn;
    info.item.pszText = m_bCancelled ? nullptr : const_cast<LPTSTR>(text.c_str());
    info.item.cchTextMax = m_bCancelled ? 0 : static_cast<int>(text.size());
    // The list's answer destroys this editor: nothing of it is touched afterwards.
    if (CWnd* pOwner = pList->GetParent()) {
        ::SendMessage(pOwner->m_hWnd, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    } else if (auto* pGrid = dynamic_cast<CGridListCtrl*>(pList)) {
        // A list with no parent to reflect the notification ends the edit itself.
        pGrid->EndEdit(info.item.iItem, info.item.iSubItem, info.item.pszText);
    }
}

void CListCellEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
        if (nChar == VK_ESCAPE) m_bCancelled = 1;
        // Giving the focus back ends the edit (and destroys this editor).
        if (CWnd* pList = GetParent()) pList->SetFocus();
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    if (m_hWnd) Grow();
}

void CListCellEdit::Grow() {
    CWnd* pList = GetParent();
    if (!pList) return;
    CRect rect;
    GetWindowRect(&rect);
    pList->ScreenToClient(&rect);
    CRect client;
    pList->GetClientRect(&client);

    // The text wrapped within the present width and within the width up to the list's right
    // edge: whichever is lower.
    CClientDC dc(this);
    if (CFont* pFont = pList->GetFont()) dc.SelectObject(pFont);
    const std::string text = GetWindowTextString();
    CRect within(0, 0, rect.Width(), 0);
    dc.DrawText(text, &within, DT_CALCRECT | DT_WORDBREAK);
    CRect wide(0, 0, client.right - rect.left, 0);
    dc.DrawText(text, &wide, DT_CALCRECT | DT_WORDBREAK);
    const CRect& best = wide.Height() < within.Height() ? wide : within;
    const int cx = best.Width() + kTextMargin;
    const int cy = best.Height() + kTextMargin;

    CRect next = rect;
    if (cx > rect.Width())
        next.right = std::max(rect.right, std::min(rect.left + cx, client.right - kEdgeGap));
    bool atBottom = false;
    if (cy > rect.Height()) {
        const int limit = client.bottom - kEdgeGap;
        next.bottom = std::max(rect.bottom, std::min(rect.top + cy, limit));
        atBottom = next.bottom >= limit;
    }
    if (!(next == rect)) MoveWindow(&next);
    if (atBottom) ShowScrollBar(SB_VERT, TRUE);
}
