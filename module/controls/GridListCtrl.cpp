// The editable list: current column, editing in place, keys, notifications and drawing.
#include "controls/GridListCtrl.h"

#include <vector>

#include "controls/ListCellEdit.h"
#include "toolkit/gdi.h"

namespace {

constexpr COLORREF kRowText = RGB(0, 0, 255);
constexpr COLORREF kRowBack = RGB(255, 255, 220);
constexpr COLORREF kCurrentCell = RGB(255, 180, 255);
// A column this narrow gets no placed editor.
constexpr int kMinEditWidth = 4;

}  // namespace

CGridListCtrl::CGridListCtrl() = default;

CGridListCtrl::~CGridListCtrl() {
    // Taken out first: should the editor's end reach EndEdit, it finds no editor to close.
    std::unique_ptr<CListCellEdit> edit = std::move(m_pEdit);
}

// The control's own label editing is switched off because BeginEdit supplies the editor for every
// column. Header dragging is switched on, so a column's index and its display position can differ,
// and the methods below convert between the two.
void CGridListCtrl::Init() {
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                     LVS_EX_HEADERDRAGDROP);
}

// ---- columns by display position ----

int CGridListCtrl::ColumnCount() { return GetHeaderCtrl()->GetItemCount(); }

int CGridListCtrl::ColumnAtOrder(int nOrder) { return GetHeaderCtrl()->OrderToIndex(nOrder); }

// Inverse of ColumnAtOrder, found by trying each position. If column 2 has been dragged to the
// front, ColumnAtOrder(0) is 2 and OrderOfColumn(2) is 0; a column at no position gives -1.
int CGridListCtrl::OrderOfColumn(int nColumn) {
    const int count = ColumnCount();
    for (int order = 0; order < count; ++order)
        if (ColumnAtOrder(order) == nColumn) return order;
    return -1;
}

// Left edge of a display position in client coordinates. With widths 50 and 80 and a scroll
// position of 30, position 2 starts at -30 + 50 + 80 = 100.
int CGridListCtrl::OrderLeft(int nOrder) {
    int left = -GetScrollPos(SB_HORZ);
    for (int order = 0; order < nOrder; ++order) left += GetColumnWidth(ColumnAtOrder(order));
    return left;
}

void CGridListCtrl::ScrollOrderIntoView(int nOrder) {
    const int column = ColumnAtOrder(nOrder);
    if (column < 0) return;
    const int left = OrderLeft(nOrder);
    CRect client;
    GetClientRect(&client);
    // The scroll is relative and brings the column's left edge to the client's left edge. In a
    // client 300 wide, a column at 250 with width 80 ends at 330, so the list scrolls by 250; a
    // column at -40 scrolls back by 40.
    if (left < client.left || left + GetColumnWidth(column) > client.right)
        Scroll(CSize(left - client.left, 0));
}

// m_nCurrentColumn is a display position, not a column index, so a step goes to the neighbour the
// user sees.
void CGridListCtrl::MoveCurrentColumn(int nStep) {
    const int count = ColumnCount();
    if (count == 0) return;
    int next = m_nCurrentColumn + nStep;
    bool clamped = false;
    if (next < 0) {
        next = 0;
        clamped = true;
    } else if (next > count - 1) {
        next = count - 1;
        clamped = true;
    }
    m_nCurrentColumn = next;
    // A single step off either end lands on the position it came from (3 + 1 of 4 columns is cut
    // back to 3), so there is nothing to scroll or redraw.
    if (clamped) return;
    ScrollOrderIntoView(next);
    // The highlight is painted in the focused row alone, so redrawing that row both removes the
    // old mark and shows the new one.
    const int focus = GetNextItem(-1, LVNI_FOCUSED);
    if (focus >= 0) RedrawItems(focus, focus);
}

// ---- notifications ----

LRESULT CGridListCtrl::Notify(UINT nCode, UINT nSubCode, int nRow, int nColumn,
                              const std::string* pText) {
    CWnd* pParent = GetParent();
    if (!pParent) return 0;
    // The structure and the text it points to are valid only until SendMessage returns; a handler
    // that wants the text later must copy it.
    NMLVDISPINFO info;
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = nCode;
    // For LVN_SETDISPINFO the mask carries a GLN code instead of field flags, and iSubItem follows
    // that code: the column of a changed cell, -1 for an inserted or deleted row, the second row
    // of a swap.
    info.item.mask = nSubCode;
    info.item.iItem = nRow;
    info.item.iSubItem = nColumn;
    info.item.pszText = pText ? const_cast<LPTSTR>(pText->c_str()) : nullptr;
    info.item.cchTextMax = pText ? static_cast<int>(pText->size()) : 0;
    return ::SendMessage(pParent->m_hWnd, WM_NOTIFY, info.hdr.idFrom,
                         reinterpret_cast<LPARAM>(&info));
}

// Opens no editor itself. The notification goes to the parent, and BeginEdit runs once it arrives
// in OnChildNotify, which gives the parent a place to step in.
void CGridListCtrl::SendBeginEdit(int nRow, int nColumn) {
    const std::string text = GetItemText(nRow, nColumn);
    Notify(LVN_BEGINLABELEDIT, LVIF_TEXT, nRow, nColumn, &text);
}

BOOL CGridListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other windows, such as the header, also carry codes and must not be taken
    // for the list's own.
    if (message != WM_NOTIFY || !pHdr || pHdr->hwndFrom != m_hWnd)
        return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    switch (pHdr->code) {
        case LVN_BEGINLABELEDIT: {
            const auto* pInfo = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            BeginEdit(pInfo->item.iItem, pInfo->item.iSubItem,
                      pInfo->item.pszText ? pInfo->item.pszText : "");
            *pResult = 0;
            return TRUE;
        }
        case LVN_ENDLABELEDIT: {
            const auto* pInfo = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            EndEdit(pInfo->item.iItem, pInfo->item.iSubItem, pInfo->item.pszText);
            *pResult = 0;
            return TRUE;
        }
        case NM_CUSTOMDRAW:
            *pResult = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        default:
            return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    }
}

// ---- editing ----

void CGridListCtrl::BeginEdit(int nRow, int nColumn, const std::string& strText) {
    if (m_pEdit) {
        // Its loss of the focus ends its edit as usual (EndEdit frees it); an editor
        // without the focus is simply dropped.
        m_pEdit->DestroyWindow();
        m_pEdit.reset();
    }
    // Checked only after the old editor is closed: EndEdit notifies the parent, which may change
    // the rows. A request for a cell that does not exist therefore still ends the running edit.
    if (!m_hWnd || nRow < 0 || nRow >= GetItemCount() || nColumn < 0 || nColumn >= ColumnCount())
        return;
    m_pEdit = std::make_unique<CListCellEdit>(nRow, nColumn, strText);
    CListCellEdit* pEdit = m_pEdit.get();
    const BOOL created =
        pEdit->Create(WS_BORDER | WS_CHILD | WS_VISIBLE | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL,
                      CRect(0, 0, 100, 100), this, IDC_LIST_CELL_EDIT);
    // Creation moves the focus: should that have ended the edit already, the editor is gone.
    if (m_pEdit.get() != pEdit) return;
    if (!created || !pEdit->m_hWnd) {
        m_pEdit.reset();
        return;
    }
    // Must come before the row's rectangle is read, since it may scroll the list vertically.
    EnsureVisible(nRow, TRUE);
    const int width = GetColumnWidth(nColumn);
    if (width > kMinEditWidth) {
        const int order = OrderOfColumn(nColumn);
        CRect client;
        GetClientRect(&client);
        CRect row;
        GetItemRect(nRow, &row, LVIR_BOUNDS);
        // Measured from the row's left edge, which already includes the horizontal scroll. After
        // Scroll only row.left has to be read again; the offset stays valid.
        int offset = 0;
        for (int o = 0; o < order; ++o) offset += GetColumnWidth(ColumnAtOrder(o));
        int left = row.left + offset;
        if (left < client.left || left + width > client.right) {
            Scroll(CSize(left - client.left, 0));
            GetItemRect(nRow, &row, LVIR_BOUNDS);
            left = row.left + offset;
        }
        CRect rect(left, row.top, left + width, row.bottom);
        // A column wider than the client still overhangs after scrolling: 400 wide in a client of
        // 300, the editor is cut to 300.
        if (rect.right > client.right) rect.right = client.right;
        pEdit->MoveWindow(&rect);
    }
    m_nEditRow = nRow;
    m_nEditColumn = nColumn;
}

// A null text means the edit was cancelled: the editor closes and the cell keeps its text. Text
// equal to the cell's sets no modified flag and sends no notification.
void CGridListCtrl::EndEdit(int nRow, int nColumn, LPCTSTR pszText) {
    bool changed = false;
    std::string text;
    if (m_pEdit) {
        if (pszText) {
            text = pszText;
            if (GetItemText(nRow, nColumn) != text && nColumn < ColumnCount() &&
                SetItemText(nRow, nColumn, text.c_str())) {
                m_bModified = 1;
                changed = true;
            }
        }
        // Detached before the window is destroyed, because losing the focus can call EndEdit
        // again; the inner call then finds no editor and leaves the cell alone.
        std::unique_ptr<CListCellEdit> edit = std::move(m_pEdit);
        CRect area;
        // Read while the window still exists; the list repaints this area once the editor is gone.
        edit->GetWindowRect(&area);
        ScreenToClient(&area);
        edit->DestroyWindow();
        edit.reset();
        InvalidateRect(&area);
    }
    m_nEditRow = -1;
    m_nEditColumn = -1;
    // Sent last, with the editor closed and the edit cell reset, so a handler may begin another
    // edit without this call overwriting its state.
    if (changed) Notify(LVN_SETDISPINFO, GLN_CELLCHANGED, nRow, nColumn, &text);
}

// ---- input ----

void CGridListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    const int row = hit.iItem;
    const int column = hit.iSubItem;
    if (row >= 0 && column >= 0) {
        m_nCurrentColumn = OrderOfColumn(column);
        ScrollOrderIntoView(m_nCurrentColumn);
    }
    // The base handler can lead to this window being destroyed. The handle is kept in a local so
    // that the test afterwards does not have to read a member.
    HWND self = m_hWnd;
    CListCtrl::OnLButtonDown(nFlags, point);
    if (!::IsWindow(self) || row < 0 || column < 0) return;
    RedrawItems(row, row);
    const bool focused = (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    // In column 0 only a hit on the label itself starts an edit; in the other columns a hit
    // anywhere in the cell does.
    const bool onCell = column != 0 || (hit.flags & LVHT_ONITEMLABEL) != 0;
    if (focused && m_nCurrentColumn >= 0 && onCell) SendBeginEdit(row, column);
}

BOOL CGridListCtrl::PreTranslateMessage(MSG* pMsg) {
    // While a cell editor has the focus this test fails, so the arrows and Enter keep their
    // meaning inside the editor. Returning TRUE below consumes the key, so Enter does not also
    // reach the dialog's default button.
    if (pMsg->message == WM_KEYDOWN && m_hWnd && ::GetFocus() == m_hWnd) {
        switch (pMsg->wParam) {
            case VK_LEFT:
                MoveCurrentColumn(-1);
                return TRUE;
            case VK_RIGHT:
                MoveCurrentColumn(1);
                return TRUE;
            case VK_RETURN:
            case VK_F2: {
                const int row = GetNextItem(-1, LVNI_FOCUSED);
                const int column = ColumnAtOrder(m_nCurrentColumn);
                if (row >= 0 && column >= 0) SendBeginEdit(row, column);
                return TRUE;
            }
            default:
                break;
        }
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

void CGridListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Taking the focus ends an open cell edit before the rows move; otherwise the editor would no
    // longer lie over its cell.
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CGridListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- rows ----

int CGridListCtrl::InsertRow(int nIndex) {
    const int count = GetItemCount();
    // Any index outside the existing rows appends, so -1 can be passed to add at the end.
    if (nIndex < 0 || nIndex >= count) nIndex = count;
    const int row = InsertItem(nIndex, "");
    if (row >= 0) Notify(LVN_SETDISPINFO, GLN_ROWINSERTED, row, -1, nullptr);
    return row;
}

void CGridListCtrl::DeleteRow(int nRow) {
    // A refused deletion changes and reports nothing. When the parent hears of a deletion the row
    // is already gone, and the index may belong to the row that followed it.
    if (nRow < 0 || nRow >= GetItemCount() || !DeleteItem(nRow)) return;
    m_bModified = 1;
    Notify(LVN_SETDISPINFO, GLN_ROWDELETED, nRow, -1, nullptr);
}

// Exchanges the texts of all columns and the item data, but not selection or focus, which is why
// the move methods select the target row afterwards. Equal indices leave the content alone yet
// still mark the list modified and notify.
void CGridListCtrl::SwapRows(int nFirst, int nSecond) {
    const int count = GetItemCount();
    // A row that does not exist would take the other's texts and lose its own.
    if (nFirst < 0 || nFirst >= count || nSecond < 0 || nSecond >= count) return;
    const int columns = ColumnCount();
    for (int column = 0; column < columns; ++column) {
        const std::string first = GetItemText(nFirst, column);
        SetItemText(nFirst, column, GetItemText(nSecond, column).c_str());
        SetItemText(nSecond, column, first.c_str());
    }
    const DWORD_PTR data = GetItemData(nFirst);
    SetItemData(nFirst, GetItemData(nSecond));
    SetItemData(nSecond, data);
    m_bModified = 1;
    Notify(LVN_SETDISPINFO, GLN_ROWSSWAPPED, nFirst, nSecond, nullptr);
}

void CGridListCtrl::MoveRowUp(int nRow) {
    if (nRow <= 0 || nRow >= GetItemCount()) return;
    SwapRows(nRow, nRow - 1);
    SelectRow(nRow - 1);
}

void CGridListCtrl::MoveRowDown(int nRow) {
    // The last row has nowhere to go: of 5 rows, row 4 meets 4 >= 5 - 1 and stays.
    if (nRow < 0 || nRow >= GetItemCount() - 1) return;
    SwapRows(nRow, nRow + 1);
    SelectRow(nRow + 1);
}

void CGridListCtrl::SelectRow(int nRow) { SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED); }

// ---- drawing ----

LRESULT CGridListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* pDraw) {
    switch (pDraw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // Each stage has to ask for the next one: without this answer no row stage arrives,
            // and without the row stage's answer no cell stage.
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            pDraw->clrText = kRowText;
            pDraw->clrTextBk = kRowBack;
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            // The highlight waits until the cell has been painted, or the control's own drawing
            // would cover it.
            return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
            PaintCurrentCell(pDraw);
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

void CGridListCtrl::PaintCurrentCell(NMLVCUSTOMDRAW* pDraw) {
    const int row = static_cast<int>(pDraw->nmcd.dwItemSpec);
    const int column = pDraw->iSubItem;
    if (m_nCurrentColumn < 0 || ColumnAtOrder(m_nCurrentColumn) != column) return;
    if (!(GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED)) return;
    CRect cell;
    // For column 0 LVIR_BOUNDS means the whole row, so the label rectangle is used there. Top and
    // bottom then come from the row, so that the fill has its full height.
    if (!GetSubItemRect(row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell)) return;
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    cell.top = bounds.top;
    cell.bottom = bounds.bottom;
    CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
    pDC->FillSolidRect(&cell, kCurrentCell);
    // Two space widths on each side: with a space 4 pixels wide the text is inset by 8.
    const int inset = 2 * pDC->GetTextExtent(" ").cx;
    CRect text = cell;
    text.DeflateRect(inset, 0);
    // The fill has erased the text the control drew, so it is drawn again; DT_NOPREFIX keeps an
    // ampersand in it visible.
    pDC->DrawText(GetItemText(row, column), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- observers ----

bool CGridListCtrl::StandInQuery(const std::string& name, std::string* pValue) const {
    int value = 0;
    if (name == "current_column")
        value = m_nCurrentColumn;
    else if (name == "modified")
        value = m_bModified;
    else if (name == "edit_row")
        value = m_nEditRow;
    else if (name == "edit_column")
        value = m_nEditColumn;
    else
        return CListCtrl::StandInQuery(name, pValue);
    // With a null pValue the call only tells whether the name is known.
    if (pValue) *pValue = std::to_string(value);
    return true;
}
