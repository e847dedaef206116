// The report-style list view of the toolkit stand-in ("SysListView32") and its header.
//
// Implements: columns (format, width, title, sub-item), a header order the user can
// rearrange by dragging (with LVS_EX_HEADERDRAGDROP), items with one text per column, item
// data, selected and focused states, single or multiple selection, the selection mark;
// grid lines and whole-row selection as extended styles; hit testing of items, sub-items
// and labels; item and sub-item rectangles; horizontal scrolling in pixels and vertical
// scrolling in rows; painting with the custom-draw stages; notifications NM_CLICK,
// NM_DBLCLK, NM_SETFOCUS, NM_KILLFOCUS, NM_CUSTOMDRAW, LVN_ITEMCHANGING, LVN_ITEMCHANGED,
// LVN_KEYDOWN, LVN_COLUMNCLICK, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS.
// Leaves out: icon, small-icon and list views, image lists, the list's own label editing
// (LVS_EDITLABELS is accepted but opens nothing), sorting, groups, virtual lists, tooltips.
//
// Choices (pixels, in the list's client area):
//  - The header is 20 high (0 with LVS_NOCOLUMNHEADER); rows are 18 high and follow it.
//  - Columns stand side by side in display order from x = -(horizontal scroll position).
//  - Column 0's label is its cell less 4 pixels on the left (the state-image margin);
//    a point in that margin hits LVHT_ONITEMSTATEICON, the rest of a cell LVHT_ONITEMLABEL.
//    Right of the last column or below the last row nothing is hit (item -1).
//  - A left press takes the focus, selects the item under the pointer (Ctrl toggles it in
//    a multiple-selection list), gives it the focus mark and the selection mark, or clears
//    the selection over empty space; then sends NM_CLICK with the item and sub-item hit.
//  - Up, Down, Home and End move the focus mark and the selection; LVN_KEYDOWN goes to the
//    parent first. Scroll messages move one column width (horizontal line) or one row.
//  - Custom draw: CDDS_PREPAINT; with CDRF_NOTIFYITEMDRAW each visible row gets
//    CDDS_ITEMPREPAINT (colours preset to window text on window, or highlight colours for a
//    selected row); with CDRF_NOTIFYSUBITEMDRAW each cell gets CDDS_ITEMPREPAINT|CDDS_SUBITEM;
//    a cell whose pre-paint answered CDRF_NOTIFYPOSTPAINT gets CDDS_ITEMPOSTPAINT|CDDS_SUBITEM
//    after it is drawn, a row whose pre-paint answered it CDDS_ITEMPOSTPAINT.
#pragma once

#include <string>
#include <vector>

#include "toolkit/wnd.h"

// List view styles.
constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SMALLICON = 0x2, LVS_LIST = 0x3,
                LVS_TYPEMASK = 0x3, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8,
                LVS_EDITLABELS = 0x200, LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_HEADERDRAGDROP = 0x10, LVS_EX_FULLROWSELECT = 0x20;
constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2, LVCFMT_JUSTIFYMASK = 3;
constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8,
               LVCF_ORDER = 0x20;
constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2;
constexpr int LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2;
constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4,
               LVHT_ONITEMSTATEICON = 0x8, LVHT_ONITEM = 0xE, LVHT_ABOVE = 0x8000,
               LVHT_BELOW = 0x10000;
constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3;

// Notification codes.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_INSERTITEM = static_cast<UINT>(-102);
constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
constexpr UINT LVN_BEGINLABELEDIT = static_cast<UINT>(-105);
constexpr UINT LVN_ENDLABELEDIT = static_cast<UINT>(-106);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_GETDISPINFO = static_cast<UINT>(-150);
constexpr UINT LVN_SETDISPINFO = static_cast<UINT>(-151);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

// Custom draw.
constexpr DWORD CDDS_PREPAINT = 0x1, CDDS_POSTPAINT = 0x2, CDDS_ITEM = 0x10000,
                CDDS_ITEMPREPAINT = 0x10001, CDDS_ITEMPOSTPAINT = 0x10002, CDDS_SUBITEM = 0x20000;
constexpr LRESULT CDRF_DODEFAULT = 0x0, CDRF_NEWFONT = 0x2, CDRF_SKIPDEFAULT = 0x4,
                  CDRF_NOTIFYPOSTPAINT = 0x10, CDRF_NOTIFYITEMDRAW = 0x20,
                  CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x1, CDIS_FOCUS = 0x10;

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc{};
    DWORD_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iSubItem = 0;
};

struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

using POSITION = void*;

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;
    BOOL GetItemRect(int nIndex, RECT* lpRect) const;  // by column index, list coordinates
    int OrderToIndex(int nOrder) const;
    HWND m_hList = nullptr;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    ~CListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);

    // ---- columns ----
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    BOOL GetColumnOrderArray(int* piArray, int iCount = -1) const;
    BOOL SetColumnOrderArray(int iCount, const int* piArray);
    CHeaderCtrl* GetHeaderCtrl();

    // ---- items ----
    int GetItemCount() const;
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    std::string GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);

    // ---- selection ----
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);

    // ---- geometry ----
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    BOOL GetItemRect(int nItem, RECT* lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL Scroll(CSize size);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);

private:
    CHeaderCtrl m_header;
};

// Stand-in control: the user drags the header of the column at display position fromOrder
// to display position toOrder. FALSE without LVS_EX_HEADERDRAGDROP or with a bad position.
BOOL StandInListDragColumn(HWND hList, int fromOrder, int toOrder);
