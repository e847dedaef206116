// The combo cell: edited in place by picking one of its choices (CBS_DROPDOWNLIST: only a
// choice) or, with CBS_DROPDOWN (the default), also by typing.
#pragma once

#include <string>
#include <vector>

#include "gridctrl/GridCell.h"

class CGridCellCombo : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCombo)
public:
    void SetOptions(const std::vector<std::string>& ar) { m_arOptions = ar; }
    const std::vector<std::string>& GetOptions() const { return m_arOptions; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;

private:
    std::vector<std::string> m_arOptions;
    DWORD m_dwStyle = CBS_DROPDOWN;
};
