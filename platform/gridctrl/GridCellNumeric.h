// The number cell: edited in place with a box that takes only digits and, by the flags,
// a decimal point (Real) and a minus sign (Negative). Default: Real | Negative.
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
    UINT m_nFlags = Real | Negative;
};
