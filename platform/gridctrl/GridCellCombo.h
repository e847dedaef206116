// The combo cell: edited in place by picking one of its choices (CBS_DROPDOWNLIST: only a
// choice) or, with CBS_DROPDOWN (the default), also by typing.
//
// The choice list is held as an immutable shared copy: SetOptions makes a new one for this
// cell, ShareOptions lets the cell offer another cell's list without copying it. A cell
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
    // Offers the same choices as `other`, sharing its list.
    void ShareOptions(const CGridCellCombo& other) { m_pOptions = other.m_pOptions; }
    const std::vector<std::string>& GetOptions() const;
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;

private:
    std::shared_ptr<const std::vector<std::string>> m_pOptions;  // null: no choices
    DWORD m_dwStyle = CBS_DROPDOWN;
};
