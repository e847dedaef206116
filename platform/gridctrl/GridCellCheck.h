// The check box cell: a click inside it toggles the box unless the cell is read-only;
// it has no text editing.
#pragma once

#include "gridctrl/GridCell.h"
#include "toolkit/gdi.h"

class CGridCellCheck : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCheck)
public:
    BOOL SetCheck(BOOL bChecked = TRUE);
    BOOL GetCheck() const { return m_bChecked; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void OnClick(CPoint pointCellRelative) override;
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;
    CSize GetCellExtent(CDC* pDC) override;
    std::string StandInRenderText() const override { return m_bChecked ? "[x]" : "[ ]"; }
    // TRUE when the box is drawn with the inactive look (CheckBoxState has DFCS_INACTIVE).
    BOOL IsDrawnInactive() const { return (CheckBoxState() & DFCS_INACTIVE) != 0; }

protected:
    // The part of the box's look that derived cells may change (DFCS_ state flags).
    virtual UINT CheckBoxState() const;

private:
    BOOL m_bChecked = FALSE;
};
