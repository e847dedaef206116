// The module's editable list: a report list view with grid lines in which every cell is
// edited in place, a current cell that the keyboard moves, row operations, a notification to
// the parent for every change, a modified flag and a content file of its own.
//
// The current cell is the cell of the focused row (the row with the focus mark) in the
// current column, a display position (the header's order, which the user may rearrange).
//
// Notifications go to the parent as WM_NOTIFY with an NMLVDISPINFO, the list's window and
// control id in its header. Begin edit (LVN_BEGINLABELEDIT) and end edit (LVN_ENDLABELEDIT)
// carry LVIF_TEXT as item.mask; the list's own four are LVN_SETDISPINFO with a sub-code
// (GLN_...) in item.mask:
//
//   notification        code                 mask               iItem        iSubItem  text
//   begin edit          LVN_BEGINLABELEDIT   LVIF_TEXT          row          column    cell text
//   end edit            LVN_ENDLABELEDIT     LVIF_TEXT          row          column    editor's, or
//   null cell text changed   LVN_SETDISPINFO      GLN_CELLCHANGED    row          column    new
//   text row inserted        LVN_SETDISPINFO      GLN_ROWINSERTED    new row      -1        null
//   row deleted         LVN_SETDISPINFO      GLN_ROWDELETED     former row   -1        null
//   rows swapped        LVN_SETDISPINFO      GLN_ROWSSWAPPED    first        second    null
//
// Texts come with their length in item.cchTextMax (0 with none). The parent sees each
// notification first; the toolkit then reflects begin and end edit back to the list, which
// runs BeginEdit and EndEdit on them, also when the parent sends begin edit to the list
// itself (how a parent reopens the editor).
#pragma once

#include <memory>
#include <string>

#include "toolkit/listctrl.h"

class CListCellEdit;

// Sub-codes of the list's own notifications (item.mask of an LVN_SETDISPINFO).
constexpr UINT GLN_CELLCHANGED = 2049;
constexpr UINT GLN_ROWINSERTED = static_cast<UINT>(-97);
constexpr UINT GLN_ROWDELETED = static_cast<UINT>(-96);
constexpr UINT GLN_ROWSSWAPPED = static_cast<UINT>(-95);

class CGridListCtrl : public CListCtrl {
public:
    CGridListCtrl();
    // An open editor goes with the list.
    ~CGridListCtrl() override;

    // Report view without the list view's own label editing; grid lines, whole-row selection
    // and header drag-and-drop.
    void Init();

    // With bStoring, writes the list to a list content file at the path: its columns by index
    // (format, width, title), then every row with one text per column and its item data.
    // Without, reads the file and, only when the whole file has been read and checks,
    // replaces the list's columns by the file's and inserts its rows at the top (0, 1, ...;
    // rows already there stay below, without texts in the new columns). FALSE when the file
    // cannot be opened, written or read, carries another first string, fails its checksum
    // or is malformed; the list is then unchanged. The modified flag is not touched.
    virtual BOOL StoreObject(const std::string& strPath, BOOL bStoring);

    // Opens the editor on the cell with the text (see the cpp for its placement); an open
    // editor is destroyed first. Nothing for a cell that does not exist.
    void BeginEdit(int nRow, int nColumn, const std::string& strText);
    // Closes the editor: with a text (not null) that differs from the cell's, the cell takes
    // it, the modified flag is set and cell text changed goes to the parent. Edit row and
    // column become -1 in any case.
    void EndEdit(int nRow, int nColumn, LPCTSTR pszText);

    // Inserts an empty row at nIndex (appends for -1 or an index at or beyond the row count)
    // and sends row inserted; the new row's index, -1 on failure. The modified flag stays.
    int InsertRow(int nIndex);
    // For a valid row: deletes it, sets the modified flag, sends row deleted.
    void DeleteRow(int nRow);
    // For two valid rows: exchanges their texts in every column and their item data, sets
    // the modified flag, sends rows swapped.
    void SwapRows(int nFirst, int nSecond);
    // Nothing for the first (last) row or a row that does not exist; otherwise swaps it with
    // the row above (below) and selects that one. The focus mark stays where it was.
    void MoveRowUp(int nRow);
    void MoveRowDown(int nRow);
    // Marks the row selected (a single-selection list clears the old selection).
    void SelectRow(int nRow);

    void SetModified(int bModified) { m_bModified = bModified ? 1 : 0; }
    int IsModified() const { return m_bModified; }
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    int GetEditRow() const { return m_nEditRow; }
    int GetEditColumn() const { return m_nEditColumn; }
    CListCellEdit* GetCellEdit() const { return m_pEdit.get(); }

    // While the list itself has the keyboard focus: Left and Right move the current column
    // by display position (clamped), Enter and F2 begin an edit of the current cell; these
    // keys go no further.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // "current_column" (display position, -1 when none), "modified" (0 or 1), "edit_row"
    // and "edit_column" (-1 when idle).
    bool StandInQuery(const std::string& name, std::string* pValue) const override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Current column to the clicked column, the toolkit's click, then begin edit of the
    // clicked cell when its row has the focus mark and the click was not in column 0 outside
    // its label.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Scrolling takes the keyboard focus to the list first, which ends an open edit.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    int ColumnCount();
    int ColumnAtOrder(int nOrder);
    int OrderOfColumn(int nColumn);
    // Left edge of the column at a display position, in client coordinates.
    int OrderLeft(int nOrder);
    // Scrolls horizontally, when the column at the display position is not wholly visible,
    // so that its left edge comes to the client area's left edge.
    void ScrollOrderIntoView(int nOrder);
    void MoveCurrentColumn(int nStep);
    void SendBeginEdit(int nRow, int nColumn);
    LRESULT Notify(UINT nCode, UINT nSubCode, int nRow, int nColumn, const std::string* pText);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* pDraw);
    void PaintCurrentCell(NMLVCUSTOMDRAW* pDraw);

    int m_nCurrentColumn = -1;
    std::unique_ptr<CListCellEdit> m_pEdit;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    int m_bModified = 0;
};
