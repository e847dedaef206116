// A person's actions on a grid.
#include "gridctrl/GridDriver.h"

#include <algorithm>

#include "gridctrl/InPlaceEdit.h"
#include "gridctrl/InPlaceList.h"

// Acts out a user's clicks, scrolling and typing on one grid of a dialog, found by its control ID.
// Cell clicks go through ClickCell, which scrolls the cell into view first, and the editing
// methods get their editor from OpenEditor and then finish with a key or a click on the list.
// Problems are reported through m_dialog.Fail with a text naming the action, and the code after
// such a call relies on it not returning.
CGridDriver::CGridDriver(CDialogDriver& dialog, UINT nGridID) : m_dialog(dialog), m_nID(nGridID) {}

// The control is looked up on every call instead of being kept, so a dialog closed between two
// steps is noticed at the next one.
CGridCtrl& CGridDriver::Grid() const {
    m_dialog.CheckOpen("use grid " + std::to_string(m_nID));
    auto* grid = dynamic_cast<CGridCtrl*>(m_dialog.Control(m_nID));
    if (!grid)
        m_dialog.Fail("control " + std::to_string(m_nID) +
                      " is not a grid taken over by a CGridCtrl");
    return *grid;
}

int CGridDriver::ColumnByHeader(const std::string& header) const {
    CGridCtrl& g = Grid();
    // The text must match exactly, and the first of several equal headers wins. The row count
    // check keeps row 0 from being read in a grid without rows.
    for (int c = 0; c < g.GetColumnCount(); ++c)
        if (g.GetRowCount() > 0 && g.GetItemText(0, c) == header) return c;
    m_dialog.Fail("the grid has no column \"" + header + "\"");
}

void CGridDriver::ClickCell(int row, int col) {
    const std::string action = "click grid cell " + std::to_string(row) + "," + std::to_string(col);
    CGridCtrl& g = Grid();
    if (!g.IsWindowVisible() || !g.IsWindowEnabled())
        m_dialog.Fail(action + ": the grid cannot be used");
    // Checked before scrolling, because ScrollIntoView and the click point below need a rectangle
    // that GetCellRect fills only for a valid cell.
    if (!g.IsValid(row, col)) m_dialog.Fail(action + ": no such cell");
    ScrollIntoView(row, col);
    CRect rc;
    // Read after the scrolling, which moves the cell.
    g.GetCellRect(row, col, &rc);
    CRect client;
    g.StandInViewRect(&client);
    const CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // ScrollIntoView may stop short of its goal. The cell's middle has to be in view, not the
    // whole cell: a cell from 40 to 100 across is clicked at 70.
    if (!client.PtInRect(pt)) m_dialog.Fail(action + ": the cell is out of view");
    m_dialog.ClickAt(&g, pt);
}

void CGridDriver::ScrollIntoView(int row, int col) {
    // One line at a time with the scroll bars, as a person would, until the cell is in view
    // or the grid scrolls no further.
    for (;;) {
        CGridCtrl& g = Grid();
        CRect client, rc;
        g.StandInViewRect(&client);
        g.GetCellRect(row, col, &rc);
        const bool dataRow = row >= g.GetFixedRowCount();
        const bool dataCol = col >= g.GetFixedColumnCount();
        // Kept to tell after the scroll whether the grid moved at all.
        const int top = g.GetTopRow(), left = g.GetLeftCol();
        bool horizontal = false;
        UINT code;
        // Rows are settled before columns, one step a turn. With 1 fixed row and 3 rows scrolled
        // out, row 2 is hidden since 2 < 1 + 3, so the grid goes up until the offset is 1.
        if (dataRow && row < g.GetFixedRowCount() + top) {
            code = SB_LINEUP;
        } else if (dataRow && rc.bottom > client.bottom && g.GetFixedRowCount() + top < row) {
            // Stops once the row is the first data row shown, so a row taller than the view does
            // not scroll on past its own top.
            code = SB_LINEDOWN;
        } else if (dataCol && col < g.GetFixedColumnCount() + left) {
            code = SB_LINELEFT;
            horizontal = true;
        } else if (dataCol && rc.right > client.right && g.GetFixedColumnCount() + left < col) {
            code = SB_LINERIGHT;
            horizontal = true;
        } else {
            return;
        }
        m_dialog.ScrollControl(m_nID, horizontal, code);
        // Neither offset changed, so the grid is at its limit; without this return the loop would
        // never end.
        if (Grid().GetTopRow() == top && Grid().GetLeftCol() == left) return;
    }
}

void CGridDriver::ClickOutside() {
    CGridCtrl& g = Grid();
    CRect client, last;
    g.StandInViewRect(&client);
    int y = 0;
    if (g.GetRowCount() > 0 && g.GetColumnCount() > 0) {
        g.GetCellRect(g.GetRowCount() - 1, 0, &last);
        y = last.bottom + 2;
    }
    // Nothing is scrolled here, so a grid whose rows reach the bottom of the view fails. One
    // without cells is clicked at its top.
    if (y >= client.bottom) m_dialog.Fail("click the grid below its rows: no room below the rows");
    m_dialog.ClickAt(&g, CPoint(2, y));
}

void CGridDriver::ClickHeader(int col) { ClickCell(0, col); }

CInPlaceEdit* CGridDriver::OpenEditor(int row, int col, const std::string& action) {
    CGridCtrl& g = Grid();
    // A cell that already has the focus skips this click, and one whose editor is already open
    // gets no click at all.
    if (g.GetFocusCell() != CCellID(row, col)) ClickCell(row, col);
    if (!dynamic_cast<CInPlaceEdit*>(Grid().GetEditWnd())) ClickCell(row, col);
    // Fetched again, as the click may just have created the editor. The editor deletes itself when
    // the edit ends, so callers must not use the pointer after Enter or Esc.
    auto* editor = dynamic_cast<CInPlaceEdit*>(Grid().GetEditWnd());
    if (!editor) m_dialog.Fail(action + ": the cell opens no editor");
    return editor;
}

void CGridDriver::EditCell(int row, int col, const std::string& text) {
    const std::string action = "edit grid cell " + std::to_string(row) + "," + std::to_string(col);
    CInPlaceEdit* editor = OpenEditor(row, col, action);
    if (editor->IsListOnly()) m_dialog.Fail(action + ": the cell takes only its choices");
    editor->SetSel(0, -1);
    // Typing nothing would leave the selected text in place, so an empty text needs the Delete
    // key.
    if (text.empty())
        m_dialog.PressKey(VK_DELETE);
    else
        m_dialog.TypeChars(text);
    m_dialog.PressKey(VK_RETURN);
}

void CGridDriver::EditCellAndCancel(int row, int col, const std::string& text) {
    const std::string action = "edit grid cell " + std::to_string(row) + "," + std::to_string(col);
    CInPlaceEdit* editor = OpenEditor(row, col, action);
    // An editor that takes only its choices is read-only, so nothing is typed and Esc alone ends
    // the edit.
    if (!editor->IsListOnly()) {
        editor->SetSel(0, -1);
        m_dialog.TypeChars(text);
    }
    m_dialog.PressKey(VK_ESCAPE);
}

void CGridDriver::PickChoice(int row, int col, const std::string& choice) {
    const std::string action =
        "pick \"" + choice + "\" in grid cell " + std::to_string(row) + "," + std::to_string(col);
    CInPlaceEdit* editor = OpenEditor(row, col, action);
    if (!editor->IsCombo()) m_dialog.Fail(action + ": not a combo cell");
    // Sets the editor's text directly without dropping the list. A combo that also takes free text
    // accepts a choice it does not offer.
    if (!editor->PickOption(choice)) {
        std::string offered;
        for (const std::string& o : editor->Options()) offered += " \"" + o + "\"";
        m_dialog.Fail(action + ": no such choice; the choices are" +
                      (offered.empty() ? " none" : offered));
    }
    m_dialog.PressKey(VK_RETURN);
}

void CGridDriver::PickFromList(int row, int col, const std::string& choice) {
    const std::string action = "pick \"" + choice + "\" from the list of grid cell " +
                               std::to_string(row) + "," + std::to_string(col);
    CInPlaceEdit* editor = OpenEditor(row, col, action);
    if (!editor->IsCombo()) m_dialog.Fail(action + ": not a combo cell");
    const std::vector<std::string>& options = editor->Options();
    // The choice must be among the options even if the combo takes free text, because a list item
    // is needed to click on. Of equal options the first is taken.
    const auto it = std::find(options.begin(), options.end(), choice);
    if (it == options.end()) {
        std::string offered;
        for (const std::string& o : options) offered += " \"" + o + "\"";
        m_dialog.Fail(action + ": no such choice; the choices are" +
                      (offered.empty() ? " none" : offered));
    }
    const int index = static_cast<int>(it - options.begin());
    // A press on the drop button closes a list that is already open, so it is clicked only when
    // the list is shut.
    if (!editor->IsListOpen()) m_dialog.ClickAt(editor, editor->DropButtonRect().CenterPoint());
    CInPlaceDropList* list = editor->List();
    if (!list || !editor->IsListOpen()) m_dialog.Fail(action + ": the cell drops no list");
    // A negative x means the item is not in view. The turns are bounded by the item count, so a
    // list that does not move ends in the failure below and not in an endless loop.
    for (int turns = 0; list->ItemPoint(index).x < 0 && turns <= list->GetCount(); ++turns)
        m_dialog.ScrollControl(m_nID, false, index < list->GetTopIndex() ? SB_LINEUP : SB_LINEDOWN);
    const CPoint at = list->ItemPoint(index);
    if (at.x < 0) m_dialog.Fail(action + ": the choice does not come into view");
    m_dialog.ClickAt(list, at);
}

void CGridDriver::Tick(int row, int col, bool bTicked) {
    const std::string action = "tick grid cell " + std::to_string(row) + "," + std::to_string(col);
    CGridCtrl& g = Grid();
    auto* check = dynamic_cast<CGridCellCheck*>(g.GetCell(row, col));
    if (!check) m_dialog.Fail(action + ": not a check box cell");
    // A click flips the box, so one already in the wanted state is left alone. The comparison with
    // FALSE turns the BOOL into a bool, so that any nonzero value counts as ticked.
    if ((check->GetCheck() != FALSE) != bTicked) ClickCell(row, col);
}
