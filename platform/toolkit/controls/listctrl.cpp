// CListCtrl and CHeaderCtrl: the list view's operations for its owner.
#include "toolkit/listctrl.h"

#include <algorithm>
#include <cstring>

#include "toolkit/controls/listview.h"
#include "toolkit/window/internal.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

using tk::ListImpl;

namespace {

// The list's data belongs to the window, so each operation looks it up again by handle. A null
// result means there is no list to work on, and the callers turn it into their own failure value.
ListImpl* Impl(HWND h) { return StandInImpl<ListImpl>(h); }

// Copies at most len - 1 bytes and ends them with a zero, returning the count without the zero.
// "Hello" into a buffer of 4 leaves "Hel" and returns 3. A null buffer or a length below 1 writes
// nothing and returns 0.
int CopyText(const std::string& s, LPTSTR buf, int len) {
    if (!buf || len <= 0) return 0;
    const size_t n = std::min(s.size(), static_cast<size_t>(len - 1));
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("SysListView32", "", dwStyle, rect, pParentWnd, nID);
}

DWORD CListCtrl::GetExtendedStyle() const {
    ListImpl* l = Impl(m_hWnd);
    return l ? l->ex : 0;
}

// Replaces the whole set of bits, so a caller adding one style must combine it with
// GetExtendedStyle first. Returns the former set.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return 0;
    const DWORD old = l->ex;
    l->ex = dwNewStyle;
    Invalidate();
    return old;
}

// Fields whose mask bit is clear keep the defaults of ListImpl::Column. An index past the end
// appends: with 3 columns, nCol 9 inserts at 3 and returns 3. iSubItem is not stored, because a
// column's sub-item number is its index here.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* p) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || nCol < 0) return -1;
    ListImpl::Column c;
    if (p->mask & LVCF_FMT) c.fmt = p->fmt;
    if (p->mask & LVCF_WIDTH) c.width = p->cx;
    if ((p->mask & LVCF_TEXT) && p->pszText) c.title = p->pszText;
    const int at = std::min(nCol, static_cast<int>(l->cols.size()));
    l->InsertColumnAt(at, c);
    Invalidate();
    return at;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN c;
    // A negative width leaves LVCF_WIDTH out of the mask, so the column keeps its default width.
    c.mask =
        LVCF_FMT | LVCF_TEXT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    c.fmt = nFormat;
    c.cx = nWidth;
    c.pszText = const_cast<LPTSTR>(heading ? heading : "");
    c.iSubItem = nSubItem;
    return InsertColumn(nCol, &c);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !l->DeleteColumnAt(nCol)) return FALSE;
    Invalidate();
    return TRUE;
}

// The mask is read as the list of fields wanted. For LVCF_TEXT the caller must have set pszText
// and cchTextMax, and a longer title is cut to fit.
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* p) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || nCol < 0 || nCol >= static_cast<int>(l->cols.size())) return FALSE;
    const ListImpl::Column& c = l->cols[static_cast<size_t>(nCol)];
    if (p->mask & LVCF_FMT) p->fmt = c.fmt;
    if (p->mask & LVCF_WIDTH) p->cx = c.width;
    if (p->mask & LVCF_TEXT) CopyText(c.title, p->pszText, p->cchTextMax);
    if (p->mask & LVCF_SUBITEM) p->iSubItem = nCol;
    if (p->mask & LVCF_ORDER) {
        // iOrder is the place on screen, found by searching the display order for the column's
        // index. With order {2, 0, 1}, column 0 has iOrder 1.
        auto it = std::find(l->order.begin(), l->order.end(), nCol);
        p->iOrder = static_cast<int>(it - l->order.begin());
    }
    return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* p) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || nCol < 0 || nCol >= static_cast<int>(l->cols.size())) return FALSE;
    ListImpl::Column& c = l->cols[static_cast<size_t>(nCol)];
    if (p->mask & LVCF_FMT) c.fmt = p->fmt;
    if (p->mask & LVCF_WIDTH) c.width = p->cx;
    if ((p->mask & LVCF_TEXT) && p->pszText) c.title = p->pszText;
    Invalidate();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nCol < 0 || nCol >= static_cast<int>(l->cols.size())) return 0;
    return l->cols[static_cast<size_t>(nCol)].width;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nCol < 0 || nCol >= static_cast<int>(l->cols.size())) return FALSE;
    l->cols[static_cast<size_t>(nCol)].width = cx;
    Invalidate();
    return TRUE;
}

// A negative count copies the whole order, so piArray must then have room for every column. A
// count above the number of columns fails before anything is written.
BOOL CListCtrl::GetColumnOrderArray(int* piArray, int iCount) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !piArray) return FALSE;
    const int n = iCount < 0 ? static_cast<int>(l->order.size()) : iCount;
    if (n > static_cast<int>(l->order.size())) return FALSE;
    std::copy(l->order.begin(), l->order.begin() + n, piArray);
    return TRUE;
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, const int* piArray) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !piArray || iCount != static_cast<int>(l->cols.size())) return FALSE;
    std::vector<int> order(piArray, piArray + iCount);
    // The order must hold each index from 0 to iCount - 1 once, as painting and hit testing use
    // its entries to index the columns. Sorted, {2, 0, 1} becomes 0, 1, 2 and passes; {0, 0, 2}
    // has 0 at place 1 and is refused, leaving the old order in force.
    std::vector<int> check = order;
    std::sort(check.begin(), check.end());
    for (int i = 0; i < iCount; ++i)
        if (check[static_cast<size_t>(i)] != i) return FALSE;
    l->order = order;
    Invalidate();
    return TRUE;
}

// The header is a member of this control that reaches the list through the handle stored here. The
// handle is refreshed on each call, so call this again after the control gets a new window. The
// pointer must not outlive the control.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    m_header.m_hList = m_hWnd;
    return &m_header;
}

int CHeaderCtrl::GetItemCount() const {
    ListImpl* l = Impl(m_hList);
    return l ? static_cast<int>(l->cols.size()) : 0;
}

// The rectangle is in the list's client coordinates and follows the display order and the
// horizontal scroll, so its left may be negative.
BOOL CHeaderCtrl::GetItemRect(int nIndex, RECT* lpRect) const {
    ListImpl* l = Impl(m_hList);
    if (!l || !lpRect || nIndex < 0 || nIndex >= static_cast<int>(l->cols.size())) return FALSE;
    const int x = l->ColumnLeft(m_hList, nIndex);
    *lpRect = CRect(x, 0, x + l->cols[static_cast<size_t>(nIndex)].width, l->HeaderHeight(m_hList));
    return TRUE;
}

int CHeaderCtrl::OrderToIndex(int nOrder) const {
    ListImpl* l = Impl(m_hList);
    if (!l || nOrder < 0 || nOrder >= static_cast<int>(l->order.size())) return -1;
    return l->order[static_cast<size_t>(nOrder)];
}

int CListCtrl::GetItemCount() const {
    ListImpl* l = Impl(m_hWnd);
    return l ? static_cast<int>(l->items.size()) : 0;
}

// Creates a row, so a sub-item other than 0 is refused; SetItem fills the other cells. The index
// is clamped: with 5 rows, iItem 99 appends at 5 and a negative one inserts at 0. The return value
// is the index used.
int CListCtrl::InsertItem(const LVITEM* p) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || p->iSubItem != 0) return -1;
    const int at = std::clamp(p->iItem, 0, static_cast<int>(l->items.size()));
    ListImpl::Item it;
    // At least one text is kept, so a row added before any column exists still has a place for its
    // label.
    it.texts.resize(std::max<size_t>(1, l->cols.size()));
    if ((p->mask & LVIF_TEXT) && p->pszText) it.texts[0] = p->pszText;
    if (p->mask & LVIF_PARAM) it.data = p->lParam;
    if (p->mask & LVIF_STATE) it.state = p->state & p->stateMask;
    l->items.insert(l->items.begin() + at, std::move(it));
    // Keeps the mark on the same row after the shift: mark 3 with an insert at 3 becomes 4. A mark
    // of -1 stays, as at is not negative.
    if (l->selMark >= at) ++l->selMark;
    Invalidate();
    NMLISTVIEW nm;
    nm.iItem = at;
    StandInNotify(m_hWnd, &nm.hdr, LVN_INSERTITEM);
    return at;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    // SetItem and InsertItem skip a null text, so null is turned into an empty one here.
    it.pszText = const_cast<LPTSTR>(lpszItem ? lpszItem : "");
    return InsertItem(&it);
}

BOOL CListCtrl::DeleteItem(int nItem) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return FALSE;
    // The notice goes out while the row still exists, so the owner can read the row and release
    // what its lParam refers to.
    NMLISTVIEW nm;
    nm.iItem = nItem;
    nm.lParam = l->items[static_cast<size_t>(nItem)].data;
    StandInNotify(m_hWnd, &nm.hdr, LVN_DELETEITEM);
    // The handler may have destroyed the window or removed rows, so both the list and the index
    // are checked again before erasing.
    l = Impl(m_hWnd);
    if (!l || nItem >= static_cast<int>(l->items.size())) return FALSE;
    l->items.erase(l->items.begin() + nItem);
    // The mark is dropped with its own row and moves up by one when an earlier row goes: mark 5
    // becomes 4 after row 2 is deleted.
    if (l->selMark == nItem)
        l->selMark = -1;
    else if (l->selMark > nItem)
        --l->selMark;
    // With fewer rows the top row may lie too far down. With 9 rows left and 6 to a page the
    // largest top is 3, so a top of 4 is pulled back to 3.
    const int maxTop = std::max(0, static_cast<int>(l->items.size()) - l->PerPage(m_hWnd));
    m_hWnd->scrollPos[SB_VERT] = std::min(m_hWnd->scrollPos[SB_VERT], maxTop);
    Invalidate();
    return TRUE;
}

// Sends a single LVN_DELETEALLITEMS before clearing and no LVN_DELETEITEM for the rows, so an
// owner that frees data per row must do it in that one notice.
BOOL CListCtrl::DeleteAllItems() {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return FALSE;
    NMLISTVIEW nm;
    StandInNotify(m_hWnd, &nm.hdr, LVN_DELETEALLITEMS);
    l = Impl(m_hWnd);
    if (!l) return FALSE;
    l->items.clear();
    l->selMark = -1;
    m_hWnd->scrollPos[SB_VERT] = 0;
    Invalidate();
    return TRUE;
}

// iItem, iSubItem, the mask and, for LVIF_STATE, stateMask are inputs. The data and state belong
// to the whole row, whichever sub-item is asked for. A cell that was not filled yields an empty
// text.
BOOL CListCtrl::GetItem(LVITEM* p) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || p->iItem < 0 || p->iItem >= static_cast<int>(l->items.size())) return FALSE;
    const ListImpl::Item& it = l->items[static_cast<size_t>(p->iItem)];
    if (p->mask & LVIF_TEXT) CopyText(l->Text(p->iItem, p->iSubItem), p->pszText, p->cchTextMax);
    if (p->mask & LVIF_PARAM) p->lParam = it.data;
    if (p->mask & LVIF_STATE) p->state = it.state & p->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* p) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !p || p->iItem < 0 || p->iItem >= static_cast<int>(l->items.size())) return FALSE;
    // A list without columns still accepts sub-item 0, the label that InsertItem makes room for.
    if (p->iSubItem < 0 || p->iSubItem >= std::max<int>(1, static_cast<int>(l->cols.size())))
        return FALSE;
    // Text and data are stored before the state, because a state change notifies the owner, whose
    // handler then sees the new text and receives the new lParam.
    if ((p->mask & LVIF_TEXT) && p->pszText) l->SetText(p->iItem, p->iSubItem, p->pszText);
    if (p->mask & LVIF_PARAM) l->items[static_cast<size_t>(p->iItem)].data = p->lParam;
    if (p->mask & LVIF_STATE) l->SetItemState(m_hWnd, p->iItem, p->state, p->stateMask);
    Invalidate();
    return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
    ListImpl* l = Impl(m_hWnd);
    return l ? l->Text(nItem, nSubItem) : "";
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    return CopyText(GetItemText(nItem, nSubItem), lpszText, nLen);
}

// Null clears the cell, where SetItem by itself would leave the text alone.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.iSubItem = nSubItem;
    it.pszText = const_cast<LPTSTR>(lpszText ? lpszText : "");
    return SetItem(&it);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return 0;
    return static_cast<DWORD_PTR>(l->items[static_cast<size_t>(nItem)].data);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return FALSE;
    l->items[static_cast<size_t>(nItem)].data = static_cast<LPARAM>(dwData);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return 0;
    return l->items[static_cast<size_t>(nItem)].state & nMask;
}

// nItem -1 applies the change to all rows and leaves the selection mark alone. Selecting one row
// moves the mark there before the notices go out. Only bits in nMask change.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return FALSE;
    if (nItem >= 0 && (nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED)) l->selMark = nItem;
    return l->SetItemState(m_hWnd, nItem, nState, nMask);
}

// A POSITION carries the row index plus one, so that row 0 becomes 1 and differs from the null
// that means no selected row.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(first + 1));
}

// Returns the row that pos stands for and moves pos to the next selected one. With rows 0 and 4
// selected, pos goes 1, 5, null while the calls return 0 and 4. pos must not be null on entry.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
    const int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
    return item;
}

// Searches the rows after nItem, so -1 starts at the first. When both flags are given a row must
// be selected and focused; with neither, the next row matches. Returns -1 when none is left.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return -1;
    for (int i = nItem + 1; i < static_cast<int>(l->items.size()); ++i) {
        const UINT s = l->items[static_cast<size_t>(i)].state;
        if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
        if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return 0;
    return static_cast<UINT>(std::count_if(
        l->items.begin(), l->items.end(), [](const auto& it) { return it.state & LVIS_SELECTED; }));
}

int CListCtrl::GetSelectionMark() const {
    ListImpl* l = Impl(m_hWnd);
    return l ? l->selMark : -1;
}

int CListCtrl::SetSelectionMark(int iIndex) {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return -1;
    const int old = l->selMark;
    l->selMark = iIndex;
    return old;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info;
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !info) return -1;
    l->HitTest(m_hWnd, info);
    return info->iItem;
}

// The shared test fills in both row and column, so this differs from HitTest in name alone; the
// column is left in info->iSubItem.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !info) return -1;
    l->HitTest(m_hWnd, info);
    return info->iItem;
}

BOOL CListCtrl::GetItemRect(int nItem, RECT* lpRect, UINT nCode) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || !lpRect || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return FALSE;
    // Without columns there is no cell to measure, so the row gets a rectangle of zero width at
    // its height. With a header of 20, rows of 18 and top row 2, row 5 starts at 20 + 3 * 18 = 74.
    if (l->cols.empty()) {
        const int y =
            l->HeaderHeight(m_hWnd) + (nItem - m_hWnd->scrollPos[SB_VERT]) * l->RowHeight();
        *lpRect = CRect(0, y, 0, y + l->RowHeight());
        return TRUE;
    }
    CRect cell = l->CellRect(m_hWnd, nItem, 0);
    // Column 0 is split as in ListImpl::HitTest: its first 4 pixels are the icon part and the rest
    // is the label. Other codes get the full row across all columns, moved left by the horizontal
    // scroll.
    if (nCode == static_cast<UINT>(LVIR_LABEL)) {
        cell.left += 4;
        *lpRect = cell;
    } else if (nCode == static_cast<UINT>(LVIR_ICON)) {
        *lpRect = CRect(cell.left, cell.top, cell.left + 4, cell.bottom);
    } else {
        const int x = -m_hWnd->scrollPos[SB_HORZ];
        *lpRect = CRect(x, cell.top, x + l->TotalWidth(), cell.bottom);
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    ListImpl* l = Impl(m_hWnd);
    if (!l || iItem < 0 || iItem >= static_cast<int>(l->items.size()) || iSubItem < 0 ||
        iSubItem >= static_cast<int>(l->cols.size()))
        return FALSE;
    // For column 0 nArea chooses the part, and the bounds are those of the whole row. The other
    // columns have no parts, so nArea is not used for them.
    if (iSubItem == 0) return GetItemRect(iItem, &ref, static_cast<UINT>(nArea));
    ref = l->CellRect(m_hWnd, iItem, iSubItem);
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    ListImpl* l = Impl(m_hWnd);
    if (!l || nItem < 0 || nItem >= static_cast<int>(l->items.size())) return FALSE;
    l->EnsureVisible(m_hWnd, nItem, bPartialOK != FALSE);
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    ListImpl* l = Impl(m_hWnd);
    if (!l) return FALSE;
    // cx stays in pixels but cy is turned into whole rows, rounding toward zero: 40 pixels scroll
    // 2 rows of 18, and 17 or -17 scroll none.
    l->ScrollBy(m_hWnd, size.cx, size.cy / l->RowHeight());
    return TRUE;
}

// The vertical scroll position is counted in rows, so it is itself the index of the top row.
int CListCtrl::GetTopIndex() const { return m_hWnd ? GetScrollPos(SB_VERT) : 0; }

int CListCtrl::GetCountPerPage() const {
    ListImpl* l = Impl(m_hWnd);
    return l ? l->PerPage(m_hWnd) : 0;
}

// The range is not used; the whole control is marked for repainting.
BOOL CListCtrl::RedrawItems(int, int) {
    Invalidate();
    return TRUE;
}

// Unlike RedrawItems, this also asks for the paint at once through UpdateWindow.
BOOL CListCtrl::Update(int) {
    Invalidate();
    UpdateWindow();
    return TRUE;
}
