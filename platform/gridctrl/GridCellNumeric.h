// The number cell: edited in place with a box that takes only digits and, by the flags, one
// decimal point (Real) and a leading minus sign (Negative). Default: Real, so a quantity with
// a fraction can be typed, and no sign. The rule is for typing: a text set by the program is
// kept as it is.
#pragma once

#include "gridctrl/GridCell.h"

class CGridCellNumeric : public CGridCell {
    DECLARE_DYNCREATE(CGridCellNumeric)
public:
    enum Flags : UINT { Integer = 0x1, Real = 0x2, Negative = 0x4 };
    void SetFlags(UINT nFlags) { m_nFlags = nFlags; }
    UINT GetFlags() const { return m_nFlags; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;

private:
    UINT m_nFlags = Real;
};
