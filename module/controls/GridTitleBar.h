// CGridTitleBar: the caption bar over the plan editor's grid ("接续计划"), a CToolTitleBar
// whose four buttons act on the attached grid's focus row, the row of its focus cell:
//  - insert: nothing while the grid has no columns; with no focus row, an empty row
//    appended; with the focus in a fixed row, nothing; otherwise an empty row inserted
//    before the focus row;
//  - delete: with no data row in focus, "请先选择一行！" (OK); otherwise "确定要删除吗？"
//    (Yes, No) and on Yes the focus row deleted;
//  - move up, move down: with a focus row, MoveRowUp or MoveRowDown on it.
// Message boxes carry the application's title as caption and no icon. An in-place edit
// open in the grid is ended with its text before any action, so that nothing typed is
// lost. The grid's parent learns of the changes through the grid's row notifications.
#pragma once

#include "controls/ToolTitleBar.h"
#include "controls/grid/RowGridCtrl.h"

class CGridTitleBar : public CToolTitleBar {
    DECLARE_DYNAMIC(CGridTitleBar)
public:
    // Takes over the dialog's owner-drawn button nID and attaches the grid (borrowed; it
    // must outlive the bar's use). FALSE when the button cannot be taken over.
    BOOL Subclass(UINT nID, CWnd* pDialog, CRowGridCtrl* pGrid);
    CRowGridCtrl* GetGrid() const { return m_pGrid; }

protected:
    void OnToolButton(int nButton) override;

private:
    void InsertRow(int nFocusRow);
    void DeleteRow(int nFocusRow);

    CRowGridCtrl* m_pGrid = nullptr;
};
