// The plan editor's team and roadway buttons: "编辑队组", "载入巷道", "追加巷道信息", and the
// reading of a roadway file into the hidden roadway list.
#include <algorithm>

#include "archive/file.h"
#include "dialogs/DlgInfoPlan.h"
#include "dialogs/DlgInfoPlanTeamDialog.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceIds.h"
#include "toolkit/filedlg.h"
#include "toolkit/msgbox.h"

namespace {

// Both lists that feed the grid's combo cells are replaced here: a team file passes through the
// hidden team list into m_aTeamNames, a roadway file through m_roadways into m_aWorkChoices. Combo
// cells are handed their choices by FillColumnChoices, so each change of a list ends with that
// call for its column.
const char* const kRoadwayFilter = "Project Files (*.lui)|*.lui|All Files (*.*)|*.*||";

}  // namespace

void CDlgInfoPlan::OnEditTeams() {
    std::string path;
    int result;
    {
        // The guard covers the team dialog alone; it is gone before the message box below is shown
        // or the team list is touched.
        CResourceGuard guard(&ModuleResources());
        result = RunTeamDialog(this, &path);
    }
    if (result != IDOK) return;
    if (!CFile::Exists(path)) {
        MessageBox("读取错误", "队组错误", MB_OK);
        return;
    }
    CGridListCtrl& teams = TeamList();
    teams.DeleteAllItems();
    teams.StoreObject(path, FALSE);
    TakeTeamNames();
    RefillTeamTotals();
    FillColumnChoices(m_nColTeam, m_aTeamNames);
}

std::string CDlgInfoPlan::RoadwayFileDialog(BOOL* pbConfirmed) {
    CFileDialog dlg(TRUE, ".lui", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kRoadwayFilter);
    *pbConfirmed = dlg.DoModal() == IDOK;
    return *pbConfirmed ? dlg.GetPathName() : std::string();
}

void CDlgInfoPlan::OnLoadRoadways() {
    BOOL confirmed = FALSE;
    const std::string path = RoadwayFileDialog(&confirmed);
    if (confirmed) {
        // A failed read leaves the choices as they were and the button enabled, so the load can be
        // tried again.
        if (path.empty() || !m_roadways.ReadRoadwayFile(path)) return;
        m_aWorkChoices = m_roadways.GetNames();
        FillColumnChoices(m_nColName, m_aWorkChoices);
    }
    if (CWnd* button = GetDlgItem(IDC_PLAN_LOAD_ROADWAYS)) button->EnableWindow(FALSE);
}

void CDlgInfoPlan::OnAppendRoadways() {
    if (AfxMessageBox(
            "追加信息有可能会造成崩溃！\r\n请保证更新的巷道文件是在原有数据的基础上追加形成",
            MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    BOOL confirmed = FALSE;
    const std::string path = RoadwayFileDialog(&confirmed);
    if (!confirmed || path.empty()) return;
    m_roadways.ClearRows();
    m_aWorkChoices.clear();
    m_aParallelChoices.clear();
    if (!m_roadways.ReadRoadwayFile(path)) {
        // The cells offer what the editor now holds: nothing.
        FillColumnChoices(m_nColName, m_aWorkChoices);
        return;
    }
    m_aWorkChoices = m_roadways.GetNames();
    // A name held by an unsegmented row is used up and leaves the choices; a segmented one stays
    // on offer for further segments. With A, B and C in the file, A in an unticked row and B in a
    // ticked one, the column offers B and C.
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r) {
        const std::string name = CellText(r, m_nColName);
        if (name.empty() || IsSegmented(r)) continue;
        const auto it = std::find(m_aWorkChoices.begin(), m_aWorkChoices.end(), name);
        if (it != m_aWorkChoices.end()) m_aWorkChoices.erase(it);
    }
    FillColumnChoices(m_nColName, m_aWorkChoices);
}
