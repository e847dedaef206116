// The team management dialog and its team file.
#include "dialogs/DlgGroup.h"

#include "archive/file.h"
#include "common/FileCopy.h"
#include "common/HostFiles.h"
#include "controls/ListCellEdit.h"
#include "resources/ResourceIds.h"
#include "toolkit/ddx.h"
#include "toolkit/msgbox.h"

CDlgGroup::CDlgGroup(CWnd* pParent) : CDialog(IDD_DLG_GROUP, pParent) {}

void CDlgGroup::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_LIST, m_list);
}

BOOL CDlgGroup::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect rect;
    m_list.GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int width = rect.Width();
    m_list.Init();
    // Without its caption bar (a template that lacks it) the list still works, only without
    // the bar's buttons: the dialog goes on either way.
    static_cast<void>(m_bar.Subclass(IDC_GROUP_BAR, this, &m_list));
    m_strPath = TeamFilePath();
    m_bDamaged = FALSE;
    if (!CFile::Exists(m_strPath)) {
        InsertDefaultColumns(width);
    } else if (!m_list.StoreObject(m_strPath, FALSE)) {
        // Nothing was taken: the list starts as without a file, and the file's bytes are
        // kept before a save replaces them.
        m_bDamaged = TRUE;
        InsertDefaultColumns(width);
    }
    m_list.SetModified(0);
    return TRUE;
}

void CDlgGroup::InsertDefaultColumns(int nListWidth) {
    m_list.InsertColumn(0, "序号", LVCFMT_CENTER, nListWidth * 4 / 20);
    m_list.InsertColumn(1, "队组名称", LVCFMT_CENTER, nListWidth * 15 / 20);
}

BOOL CDlgGroup::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    if (pInfo && pInfo->hdr.hwndFrom == m_list.m_hWnd &&
        (pInfo->hdr.code == LVN_BEGINLABELEDIT || pInfo->hdr.code == LVN_ENDLABELEDIT))
        m_pRefusedEdit = nullptr;
    if (!pInfo || pInfo->hdr.hwndFrom != m_list.m_hWnd || pInfo->hdr.code != LVN_SETDISPINFO)
        return CDialog::OnNotify(wParam, lParam, pResult);
    const int row = pInfo->item.iItem;
    switch (pInfo->item.mask) {
        case GLN_ROWINSERTED:
            m_list.SetItemText(row, 0, std::to_string(row + 1).c_str());
            Renumber();
            break;
        case GLN_ROWDELETED:
            // Deleting the last row leaves the others' numbers right.
            if (row >= 0 && row < m_list.GetItemCount()) Renumber();
            break;
        case GLN_ROWSSWAPPED:
            Renumber();
            break;
        case GLN_CELLCHANGED:
            if (pInfo->item.pszText)
                CheckUniqueName(row, pInfo->item.iSubItem, pInfo->item.pszText);
            break;
        default:
            return CDialog::OnNotify(wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}

// Texts set here leave the modified flag alone: only the list's own editing sets it.
void CDlgGroup::Renumber() {
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row)
        m_list.SetItemText(row, 0, std::to_string(row + 1).c_str());
}

void CDlgGroup::CheckUniqueName(int nRow, int nColumn, const std::string& strName) {
    if (strName.empty() || nColumn != 1) return;
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (row == nRow || m_list.GetItemText(row, 1) != strName) continue;
        MessageBox("名称已经存在", "重复", MB_OK | MB_ICONEXCLAMATION);
        // The editor opens again on the cell, empty; the duplicate stays in the cell until
        // the next entry replaces it.
        NMLVDISPINFO info;
        info.hdr.hwndFrom = m_list.m_hWnd;
        info.hdr.idFrom = IDC_GROUP_LIST;
        info.hdr.code = LVN_BEGINLABELEDIT;
        info.item.mask = LVIF_TEXT;
        info.item.iItem = nRow;
        info.item.iSubItem = nColumn;
        info.item.pszText = const_cast<LPTSTR>("");
        info.item.cchTextMax = 0;
        m_list.SendMessage(WM_NOTIFY, IDC_GROUP_LIST, reinterpret_cast<LPARAM>(&info));
        m_pRefusedEdit = m_list.GetCellEdit();
        return;
    }
}

BOOL CDlgGroup::EndOpenEdit() {
    CListCellEdit* pEdit = m_list.GetCellEdit();
    if (!pEdit) return TRUE;
    if (pEdit == m_pRefusedEdit && pEdit->GetWindowTextString().empty()) return FALSE;
    // The editor ends its edit when it loses the keyboard focus.
    if (CWnd::GetFocus() != pEdit) pEdit->SetFocus();
    m_list.SetFocus();
    return m_list.GetCellEdit() ? FALSE : TRUE;
}

BOOL CDlgGroup::SaveTeamFile() {
    // A file that could not be loaded may still be worth something to its owner: it is
    // replaced only once its bytes are safe beside it, under a name no earlier copy has.
    BOOL written = FALSE;
    std::string copy;
    if (!m_bDamaged || KeepDamagedCopy(m_strPath, &copy)) {
        if (m_bDamaged) {
            m_strDamagedCopy = copy;
            m_bDamaged = FALSE;
        }
        written = m_list.StoreObject(m_strPath, TRUE);
    }
    if (written) {
        m_bSaved = TRUE;
        return TRUE;
    }
    m_bSaveFailed = TRUE;
    MessageBox(("无法保存队组文件：" + m_strPath).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CDlgGroup::OnOK() {
    if (!EndOpenEdit()) return;
    UpdateData(TRUE);
    if (!SaveTeamFile()) return;
    EndDialog(IDOK);
}

void CDlgGroup::OnCancel() {
    if (!EndOpenEdit()) return;
    UpdateData(TRUE);
    if (m_list.IsModified()) {
        const int answer = MessageBox("是否保存当前信息？", "取消",
                                      MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer == IDCANCEL) return;
        if (answer == IDYES && !SaveTeamFile()) return;
    }
    // Also after Yes: the plan editor reloads its teams only after OK.
    EndDialog(IDCANCEL);
}
