// The list caption bar's actions.
#include "controls/ListTitleBar.h"

#include "toolkit/msgbox.h"

IMPLEMENT_DYNAMIC(CListTitleBar, CToolTitleBar)

BOOL CListTitleBar::Subclass(UINT nID, CWnd* pDialog, CGridListCtrl* pList) {
    m_pList = pList;
    return TakeOver(nID, pDialog);
}

void CListTitleBar::OnToolButton(int nButton) {
    if (!m_pList || !IsWindow(m_pList->m_hWnd)) return;
    // Losing the focus ends the edit and reports it to the dialog first.
    if (m_pList->GetCellEdit()) {
        m_pList->SetFocus();
        // The dialog refused the text and opened the editor again: the user is still at that
        // cell, and rows moved or deleted now would leave the editor over another row.
        if (m_pList->GetCellEdit()) return;
    }
    const int row = SelectedRow();
    switch (nButton) {
        case 0: {
            const int added = m_pList->InsertRow(-1);
            if (added >= 0) m_pList->SelectRow(added);
            break;
        }
        case 1:
            DeleteRow(row);
            break;
        case 2:
            if (row >= 0) m_pList->MoveRowUp(row);
            break;
        case 3:
            if (row >= 0) m_pList->MoveRowDown(row);
            break;
        default:
            break;
    }
}

int CListTitleBar::SelectedRow() const {
    POSITION pos = m_pList->GetFirstSelectedItemPosition();
    return pos ? m_pList->GetNextSelectedItem(pos) : -1;
}

void CListTitleBar::DeleteRow(int nRow) {
    if (nRow < 0) {
        AfxMessageBox("请先选择一行！", MB_OK);
        return;
    }
    if (AfxMessageBox("确定要删除吗？", MB_YESNO) == IDNO) return;
    m_pList->DeleteRow(nRow);
    const int count = m_pList->GetItemCount();
    if (nRow < count)
        m_pList->SelectRow(nRow);
    else if (count > 0)
        m_pList->SelectRow(count - 1);
}
