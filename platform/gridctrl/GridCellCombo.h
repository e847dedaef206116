// The combo cell: edited in place by picking one of its choices (CBS_DROPDOWNLIST: only a
// choice) or, with CBS_DROPDOWN (the default), also by typing.
//
// The choice list is held as an immutable shared copy. SetOptions shares the list it made
// last when the new choices equal it, so a column of cells given one list holds one copy
// (the real kit's string arrays copy by reference counts, which this stands in for). A cell
// given a new list never changes what the other cells offer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gridctrl/GridCell.h"

class CGridCellCombo : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCombo)
public:
    void SetOptions(const std::vector<std::string>& ar);
    const std::vector<std::string>& GetOptions() const;
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;

private:
    std::shared_ptr<const std::vector<std::string>> m_pOptions;  // null: no choices
    DWORD m_dwStyle = CBS_DROPDOWN;
};
