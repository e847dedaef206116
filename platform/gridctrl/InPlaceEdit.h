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
class CInPlaceDropList;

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

    // A combo's drop-down list (InPlaceList.h). It opens when the edit starts by the mouse, on
    // F4, and on a press on the drop button at the box's right end (which closes it again);
    // it closes when the edit ends. While it is open Up and Down still step through the
    // choices (the highlight follows), Page Up and Page Down step a list's page, Home and
    // End go to the first and the last choice, a typed letter or digit goes to the next
    // choice starting with it (a drop-down list), Enter ends the edit with the choice and Esc
    // cancels the edit; taking a choice with the mouse ends the edit with it as Enter does.
    void OpenList();
    void CloseList();
    bool IsListOpen() const;
    CInPlaceDropList* List() const { return m_pList; }
    // The drop button's rectangle in the box's client coordinates.
    CRect DropButtonRect() const;
    // The list's choice taken: the box shows it and the edit ends with it.
    void TakeChoice(size_t index);
    // Called by the list as its window goes; not for the grid.
    void StandInListGone(CInPlaceDropList* pList);
    void StandInPicture(CPicture& pic) const override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnDestroy() override;
    UINT OnGetDlgCode() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CInPlaceEdit() = default;
    void Finish();
    // The text with the selection replaced by the given one.
    std::string WithSelectionReplaced(const std::string& with) const;
    // Keys and characters while the list is open; true when used.
    bool ListKey(UINT nChar);
    bool ListChar(UINT nChar);

    CGridCellBase* m_pCell = nullptr;
    CGridCtrl* m_pGrid = nullptr;
    int m_nRow = -1, m_nCol = -1;
    UINT m_nFilter = 0;
    bool m_bCombo = false;
    DWORD m_dwComboStyle = 0;
    std::vector<std::string> m_options;
    bool m_bCancel = false;
    bool m_bDone = false;
    CInPlaceDropList* m_pList = nullptr;  // the open drop-down list; it owns itself
};
