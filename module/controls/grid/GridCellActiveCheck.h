// CGridCellActiveCheck: the grid kit's check box cell with a second flag, active, besides
// its ticked state. A new cell is active; an inactive box is drawn with the inactive
// (greyed) look of a standard check box, through the kit's CheckBoxState. Clicks still
// toggle an inactive box unless the cell is read-only: activity is only its look.
//
// Setting the active flag redraws the cell when it has been drawn before; setting the
// ticked state is the kit's SetCheck, which redraws on every change.
#pragma once

#include "gridctrl/GridCellCheck.h"

class CGridCellActiveCheck : public CGridCellCheck {
    DECLARE_DYNCREATE(CGridCellActiveCheck)
public:
    // Returns the previous flag.
    BOOL SetActive(BOOL bActive = TRUE);
    BOOL GetActive() const { return m_bActive; }

    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;

protected:
    UINT CheckBoxState() const override;

private:
    BOOL m_bActive = TRUE;
    BOOL m_bDrawn = FALSE;  // drawn at least once
};
