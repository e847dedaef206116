// CListTitleBar: the caption bar over an editable list (the team dialog's "组别管理"), a
// CToolTitleBar whose four buttons act on the list's selected row, its first selected one:
//  - add: an empty row appended and selected; the selection plays no part;
//  - delete: with no selected row, "请先选择一行！" (OK); otherwise "确定要删除吗？" (Yes,
//    No), and unless the answer is No the row deleted and the row now at its index
//    selected, or the row above when it was the last;
//  - move up, move down: with a selected row, MoveRowUp or MoveRowDown on it.
// Message boxes carry the application's title as caption and no icon. An open cell editor
// is ended with its text before any action (the keyboard focus goes back to the list), so
// that what was typed lands in the cell it was typed into, not in a row that has moved; when
// the list's parent answers that edit by opening the editor again (a refused text), the
// action is not taken.
#pragma once

#include "controls/GridListCtrl.h"
#include "controls/ToolTitleBar.h"

class CListTitleBar : public CToolTitleBar {
    DECLARE_DYNAMIC(CListTitleBar)
public:
    // Takes over the dialog's owner-drawn button nID and attaches the list (borrowed; it
    // must outlive the bar's use). FALSE when the button cannot be taken over.
    BOOL Subclass(UINT nID, CWnd* pDialog, CGridListCtrl* pList);
    CGridListCtrl* GetList() const { return m_pList; }

protected:
    void OnToolButton(int nButton) override;

private:
    int SelectedRow() const;
    void DeleteRow(int nRow);

    CGridListCtrl* m_pList = nullptr;
};
