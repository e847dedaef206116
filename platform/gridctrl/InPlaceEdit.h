// The grid's in-place editing control: an edit box over the cell being edited, or for a
// combo cell a box holding one of its choices (a drop-down list takes only its choices,
// a drop-down also typed text). Enter ends the edit with the text, Esc cancels it, and so
// does the loss of the focus (with the text); Up and Down step through a combo's choices.
// A number cell's box holds digits, at most one '.' when the filter allows a real number and
// a leading '-' when it allows a negative one: a typed character or a replacement of the
// selection (a paste) that would break this is ignored whole, and a text that breaks it
// by other ways ends the edit as cancelled, so it never reaches the cell.
// The control owns itself: it is deleted when its window is destroyed.
#pragma once

#include <string>
#include <vector>

#include "gridctrl/GridDefs.h"
#include "toolkit/edit.h"

class CGridCtrl;
class CGridCellBase;

// Character filter of number cells.
constexpr UINT INPLACE_NUMERIC = 0x1, INPLACE_REAL = 0x2, INPLACE_NEGATIVE = 0x4;

// Whether a number box with the filter may hold the text (an empty one, or a lone '-' or '.'
// on the way to a number, included). Any text fits a box without a filter.
bool InPlaceNumberFits(const std::string& text, UINT nFilter);

class CInPlaceEdit : public CEdit {
public:
    static CInPlaceEdit* Open(CGridCellBase* pCell, CGridCtrl* pGrid, CRect rect, UINT nID,
                              int nRow, int nCol, const std::string& text, UINT nFirstChar,
                              UINT nFilter, const std::vector<std::string>* pOptions = nullptr,
                              DWORD dwComboStyle = 0);
    // Closes the control without reporting to the grid (the cell is going away).
    static void Close(CWnd* pWnd);

    // The user picks a choice of a combo cell; FALSE when a drop-down list has no such choice.
    BOOL PickOption(const std::string& text);
    const std::vector<std::string>& Options() const { return m_options; }
    bool IsCombo() const { return m_bCombo; }
    bool IsListOnly() const { return m_bCombo && m_dwComboStyle == CBS_DROPDOWNLIST; }
    // Ends the edit: with the text, or cancelled.
    void EndEdit(bool bCancel);

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    UINT OnGetDlgCode() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CInPlaceEdit() = default;
    void Finish();
    // The text with the selection replaced by the given one.
    std::string WithSelectionReplaced(const std::string& with) const;

    CGridCellBase* m_pCell = nullptr;
    CGridCtrl* m_pGrid = nullptr;
    int m_nRow = -1, m_nCol = -1;
    UINT m_nFilter = 0;
    bool m_bCombo = false;
    DWORD m_dwComboStyle = 0;
    std::vector<std::string> m_options;
    bool m_bCancel = false;
    bool m_bDone = false;
};
