// Cells of the grid control kit stand-in: the cell base with its text, state, format,
// colours, user value and margin; the plain text cell (edited in place with an edit box);
// the default cells whose colours and sizes new cells take.
#pragma once

#include <string>

#include "gridctrl/GridDefs.h"
#include "toolkit/object.h"
#include "toolkit/types.h"

class CGridCtrl;
class CDC;
class CWnd;

class CGridCellBase : public CObject {
    DECLARE_DYNAMIC(CGridCellBase)
public:
    CGridCellBase();
    ~CGridCellBase() override;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(LPCTSTR szText) { m_strText = szText ? szText : ""; }
    virtual LPCTSTR GetText() const { return m_strText.c_str(); }
    // A state that gains the selected flag outside the grid's own selection is reported
    // to the grid, which then looks at every cell when the selection next changes.
    virtual void SetState(DWORD nState);
    virtual DWORD GetState() const { return m_nState; }
    virtual void SetFormat(DWORD nFormat) { m_nFormat = nFormat; }
    virtual DWORD GetFormat() const { return m_nFormat; }
    virtual void SetTextClr(COLORREF clr) { m_crFgClr = clr; }
    virtual COLORREF GetTextClr() const { return m_crFgClr; }
    virtual void SetBackClr(COLORREF clr) { m_crBkClr = clr; }
    virtual COLORREF GetBackClr() const { return m_crBkClr; }
    virtual void SetData(LPARAM lParam) { m_lParam = lParam; }
    virtual LPARAM GetData() const { return m_lParam; }
    virtual void SetMargin(UINT nMargin) { m_nMargin = nMargin; }
    virtual UINT GetMargin() const { return m_nMargin; }
    virtual void SetGrid(CGridCtrl* pGrid) { m_pGrid = pGrid; }
    virtual CGridCtrl* GetGrid() const { return m_pGrid; }
    BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }
    BOOL IsReadOnly() const { return (m_nState & GVIS_READONLY) != 0; }

    // In-place editing: Edit opens the cell's editing control (FALSE when the cell has
    // none); EndEdit closes it; OnEndEdit runs once the grid has taken the result.
    virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar);
    virtual void EndEdit();
    virtual void OnEndEdit();
    virtual BOOL IsEditing() const { return m_pEditWnd != nullptr; }
    CWnd* GetEditWnd() const { return m_pEditWnd; }

    // A click inside the cell, in cell-relative coordinates.
    virtual void OnClick(CPoint pointCellRelative);
    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    virtual CSize GetCellExtent(CDC* pDC);
    // Copies text, state, format, colours, user value and margin.
    virtual void CopyFrom(const CGridCellBase& cell);
    // The cell as a rendering shows it.
    virtual std::string StandInRenderText() const { return m_strText; }

    // Called by the in-place control when it closes; not for the module.
    void StandInEditClosed() { m_pEditWnd = nullptr; }

protected:
    std::string m_strText;
    DWORD m_nState = 0;
    DWORD m_nFormat = 0;
    COLORREF m_crFgClr = CLR_DEFAULT;
    COLORREF m_crBkClr = CLR_DEFAULT;
    LPARAM m_lParam = 0;
    UINT m_nMargin = 3;
    CGridCtrl* m_pGrid = nullptr;
    CWnd* m_pEditWnd = nullptr;  // the in-place control while editing; it owns itself
};

// A plain text cell.
class CGridCell : public CGridCellBase {
    DECLARE_DYNCREATE(CGridCell)
};

// The cell whose colours, height and width new cells of its kind take.
class CGridDefaultCell : public CGridCell {
    DECLARE_DYNCREATE(CGridDefaultCell)
public:
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    int GetHeight() const { return m_nHeight; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    int GetWidth() const { return m_nWidth; }

private:
    int m_nHeight = 22;
    int m_nWidth = 80;
};
