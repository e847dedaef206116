// A person at a grid of a running dialog: clicks on cells and headers, editing a cell's
// text, picking a combo cell's choice, ticking a check box cell. Built on CDialogDriver,
// so the grid, its in-place editor and the dialog see input messages as from a real user.
// Rows and columns are indexes; ColumnByHeader finds a column by its text in row 0. A cell
// out of view is first scrolled into view with the grid's scroll bars, a line at a time.
#pragma once

#include <string>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"
#include "toolkit/users/driver.h"

class CGridDriver {
public:
    CGridDriver(CDialogDriver& dialog, UINT nGridID);

    CGridCtrl& Grid() const;
    int ColumnByHeader(const std::string& header) const;  // fails when there is none

    void ClickCell(int row, int col);
    // Scrolls with the scroll bars until the cell is in view, as far as the grid scrolls.
    void ScrollIntoView(int row, int col);
    void ClickOutside();  // below the last row
    void ClickHeader(int col);
    // Opens the cell's editor (a click to focus it, another to edit), selects its text,
    // types the text and presses Enter. An empty text deletes the old one.
    void EditCell(int row, int col, const std::string& text);
    // Opens the editor, types, and presses Esc.
    void EditCellAndCancel(int row, int col, const std::string& text);
    // Opens a combo cell's editor and picks the choice, then presses Enter; fails when the
    // cell offers no such choice and takes only its choices.
    void PickChoice(int row, int col, const std::string& choice);
    // Picks the choice in the combo cell's drop-down list as a person does with the mouse:
    // opens the editor with clicks (its list drops), turns the wheel over the grid until the
    // choice is in view and clicks it; fails as PickChoice does.
    void PickFromList(int row, int col, const std::string& choice);
    // Clicks a check box cell when its state differs.
    void Tick(int row, int col, bool bTicked);

private:
    CInPlaceEdit* OpenEditor(int row, int col, const std::string& action);
    CDialogDriver& m_dialog;
    UINT m_nID;
};
