// Values and small types of the grid control kit stand-in: cell states, item masks,
// notifications, cell positions and ranges.
#pragma once

#include <string>

#include "toolkit/listctrl.h"
#include "toolkit/types.h"

// Cell state flags.
constexpr UINT GVIS_FOCUSED = 0x0001, GVIS_SELECTED = 0x0002, GVIS_DROPHILITED = 0x0004,
               GVIS_READONLY = 0x0008, GVIS_FIXED = 0x0010, GVIS_FIXEDROW = 0x0020,
               GVIS_FIXEDCOL = 0x0040, GVIS_MODIFIED = 0x0080;
// GV_ITEM masks.
constexpr UINT GVIF_TEXT = 0x1, GVIF_IMAGE = 0x2, GVIF_PARAM = 0x4, GVIF_STATE = 0x8,
               GVIF_BKCLR = 0x10, GVIF_FGCLR = 0x20, GVIF_FORMAT = 0x40, GVIF_MARGIN = 0x100;
// Notifications to the parent, with NM_GRIDVIEW data.
constexpr UINT GVN_BEGINLABELEDIT = LVN_BEGINLABELEDIT;
constexpr UINT GVN_ENDLABELEDIT = LVN_ENDLABELEDIT;
constexpr UINT GVN_SELCHANGING = LVN_ITEMCHANGING;
constexpr UINT GVN_SELCHANGED = LVN_ITEMCHANGED;
// Combo styles of combo cells.
constexpr DWORD CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3;
// Format of new header cells: DT_CENTER | DT_VCENTER | DT_SINGLELINE.
constexpr UINT GV_DEFAULTFORMAT = 0x25;
// The id of a cell's in-place editing control.
constexpr UINT IDC_INPLACE_CONTROL = 8;

// A fresh item has an empty mask and points at row 0, column 0, which is a real position, unlike
// the -1 defaults of NM_GRIDVIEW and CCellID. Set row and col before using one.
struct GV_ITEM {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    DWORD nFormat = 0;
    int iImage = -1;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LPARAM lParam = 0;
    UINT nMargin = 0;
    std::string strText;
};

// The header stands first, so a handler given an NMHDR pointer can cast it to this type, the usual
// way for Windows notifications.
struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

class CCellID {
public:
    // One argument sets only the row and leaves the column at -1, so the result is not valid. The
    // constructor is not explicit, so a plain int converts too.
    CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
    // Tests the lower bounds only; a position past the grid's last row or column still passes.
    BOOL IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
    bool operator!=(const CCellID& o) const { return !(*this == o); }
    int row;
    int col;
};

class CCellRange {
public:
    CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
        : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol) {}
    // Equal minimum and maximum are allowed: 2,3 to 2,3 is a valid range of one cell.
    BOOL IsValid() const {
        return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol;
    }
    // Both ends belong to the range, and an invalid range holds no cell.
    BOOL InRange(int row, int col) const {
        return IsValid() && row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol &&
               col <= m_nMaxCol;
    }
    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }
    // The setters check nothing, so a range may be invalid between two calls; test IsValid after
    // the last one.
    void SetMinRow(int v) { m_nMinRow = v; }
    void SetMinCol(int v) { m_nMinCol = v; }
    void SetMaxRow(int v) { m_nMaxRow = v; }
    void SetMaxCol(int v) { m_nMaxCol = v; }
    // Adds 1 per side because both ends count: rows 1 to 3 and columns 2 to 5 give 3 * 4 = 12.
    int Count() const {
        return IsValid() ? (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1) : 0;
    }
    // Compares raw bounds, so two invalid ranges with different bounds are unequal although both
    // count 0 cells.
    bool operator==(const CCellRange& o) const {
        return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow &&
               m_nMaxCol == o.m_nMaxCol;
    }

private:
    int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};
