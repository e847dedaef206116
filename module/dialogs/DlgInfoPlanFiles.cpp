// The plan editor's plan files: the grid mapped to and from the plan file, and the actions
// "新建计划", "打开计划", "保存", "保存为..." with the save question before work is dropped.
// A save that fails or is cancelled after the question abandons the action, so that no
// unsaved plan is lost; a failed write or read is reported with the file's path.
//
// The plan path names the file of the plan the grid holds, and nothing else: "新建计划" and
// every "打开计划" that clears the grid forget it, and only a whole open (the plan and its
// companion read) or a whole "保存为..." sets it. So "保存" and the question before leaving
// never write one plan over another plan's file.
#include <filesystem>
#include <system_error>

#include "controls/grid/GridCellActiveCheck.h"
#include "dialogs/DlgInfoPlan.h"
#include "plan/PlanFile.h"
#include "resources/ResourceIds.h"
#include "toolkit/filedlg.h"
#include "toolkit/msgbox.h"

namespace {

const char* const kPlanFilter = "Project Files (*.lup)|*.lup|All Files (*.*)|*.*||";
constexpr DWORD kFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The plan and its companion would be one file: a plan name ending in ".lub", or a
// companion path that is a link to the plan file.
bool IsOneFile(const std::string& plan, const std::string& companion) {
    if (plan == companion) return true;
    std::error_code ec;
    return std::filesystem::equivalent(plan, companion, ec) && !ec;
}

}  // namespace

BOOL CDlgInfoPlan::SerializePlan(const std::string& strPath, BOOL bStoring) {
    if (bStoring) {
        CPlanFileContent content;
        const int rows = m_grid.GetRowCount(), columns = m_grid.GetColumnCount();
        const int fixedRows = m_grid.GetFixedRowCount();
        // Data rows without columns (a set-up cut short) make a file that no open accepts.
        if (columns == 0 && rows > fixedRows) return FALSE;
        content.nTeamCount = m_nTeamCount;
        content.aChoices = m_aWorkChoices;
        content.nFixedColumns = m_grid.GetFixedColumnCount();
        content.nFixedRows = fixedRows;
        content.nColumnCount = columns;
        for (int r = 0; r < fixedRows; ++r)
            for (int c = 0; c < columns; ++c)
                content.aHeader.push_back({1, r, c, m_grid.GetItemText(r, c)});
        content.nCheckColumn = -1;
        if (rows > fixedRows)
            for (int c = content.nFixedColumns; c < columns && content.nCheckColumn < 0; ++c) {
                const CGridCellBase* cell = m_grid.GetCell(fixedRows, c);
                if (cell && cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck))) content.nCheckColumn = c;
            }
        for (int r = fixedRows; r < rows; ++r) {
            CPlanFileContent::Row row;
            row.aCells.resize(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                CPlanFileContent::Cell& out = row.aCells[static_cast<size_t>(c)];
                const CGridCellBase* cell = m_grid.GetCell(r, c);
                if (c == content.nCheckColumn) {
                    const bool isBox = cell && cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck));
                    const auto* active = dynamic_cast<const CGridCellActiveCheck*>(cell);
                    out.bTicked = isBox && static_cast<const CGridCellCheck*>(cell)->GetCheck();
                    out.bActive = active ? active->GetActive() : isBox;
                } else {
                    out.strText = m_grid.GetItemText(r, c);
                }
                out.nUserValue = static_cast<int32_t>(m_grid.GetItemData(r, c));
            }
            content.aRows.push_back(std::move(row));
        }
        return WritePlanFile(strPath, content);
    }

    CPlanFileContent content;
    if (ReadPlanFile(strPath, &content) != PlanFileStatus::ok) return FALSE;
    m_nTeamCount = content.nTeamCount;
    m_aWorkChoices = content.aChoices;
    // Memory running out while the grid grows fails the read; nothing is reported here.
    try {
        m_grid.SetFixedColumnCount(content.nFixedColumns);
        m_grid.SetFixedRowCount(content.nFixedRows);
        m_grid.SetColumnCount(content.nColumnCount);
    } catch (const CMemoryException&) {
        return FALSE;
    }
    for (const CPlanFileContent::HeaderItem& item : content.aHeader)
        if (m_grid.IsValid(item.nRow, item.nColumn))
            m_grid.SetItemText(item.nRow, item.nColumn, item.strText.c_str());
    if (!AppendPlanRows(content)) return FALSE;
    FillColumnChoices(m_nColName, m_aWorkChoices);
    FillColumnChoices(m_nColTeam, m_aTeamNames);
    m_grid.Invalidate();
    return TRUE;
}

// The grid grows by all rows at once and each new row is then set up as a row inserted by
// the user would be ("无" as its parallel work), then filled as the file has it; the rows
// are numbered once at the end. Appending them one by one, with the numbering and the
// column set-up redone at every row, would make reading a long plan quadratic.
BOOL CDlgInfoPlan::AppendPlanRows(const CPlanFileContent& content) {
    const int first = m_grid.GetRowCount();
    try {
        m_grid.SetRowCount(first + static_cast<int>(content.aRows.size()));
    } catch (const CMemoryException&) {
        return FALSE;
    }
    m_grid.SetModified(TRUE);
    for (size_t i = 0; i < content.aRows.size(); ++i) {
        const CPlanFileContent::Row& row = content.aRows[i];
        const int r = first + static_cast<int>(i);
        SetupRowCells(r, FALSE);
        if (m_grid.IsValid(r, m_nColParallel)) m_grid.SetItemText(r, m_nColParallel, "无");
        for (int c = 0; c < static_cast<int>(row.aCells.size()) && c < m_grid.GetColumnCount();
             ++c) {
            const CPlanFileContent::Cell& in = row.aCells[static_cast<size_t>(c)];
            CGridCellBase* cell = m_grid.GetCell(r, c);
            if (c == content.nCheckColumn) {
                if (cell && cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck)))
                    static_cast<CGridCellCheck*>(cell)->SetCheck(in.bTicked);
                // Only a box locked to its work is inactive, so the lock comes back with it.
                if (auto* active = dynamic_cast<CGridCellActiveCheck*>(cell)) {
                    active->SetActive(in.bActive);
                    if (!in.bActive)
                        m_grid.SetItemState(r, c, m_grid.GetItemState(r, c) | GVIS_READONLY);
                }
            } else {
                m_grid.SetItemText(r, c, in.strText.c_str());
            }
            m_grid.SetItemData(r, c, in.nUserValue);
        }
    }
    RenumberRows();
    return TRUE;
}

BOOL CDlgInfoPlan::IsPlanChanged() const {
    return m_grid.GetModified() && m_grid.GetRowCount() > m_grid.GetFixedRowCount();
}

BOOL CDlgInfoPlan::WritePlanReporting(const std::string& strPath) {
    if (SerializePlan(strPath, TRUE)) return TRUE;
    MessageBox(("无法保存计划文件：" + strPath).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CDlgInfoPlan::SaveBeforeLeaving(const std::string& strCaption, BOOL bLeaving) {
    if (!IsPlanChanged()) return TRUE;
    const int answer =
        MessageBox("是否保存当前计划？", strCaption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDYES) {
        if (!m_strPlanPath.empty()) {
            // The companion roadway file stays as it was.
            if (!WritePlanReporting(m_strPlanPath)) return FALSE;
        } else {
            if (OnSaveAs() != SaveOutcome::saved) return FALSE;
        }
    }
    m_strPlanPath.clear();
    if (bLeaving || strCaption == "新建") m_strCompanionPath.clear();
    return TRUE;
}

void CDlgInfoPlan::ClearEverything() {
    m_grid.DeleteAllItems();
    m_roadways.ClearRows();
    m_listTotals.DeleteAllItems();
    m_aWorkChoices.clear();
    m_aParallelChoices.clear();
    m_aTeamTotals.clear();
}

void CDlgInfoPlan::OnNewPlan() {
    if (!SaveBeforeLeaving("新建", FALSE)) return;
    // Also when nothing was asked: the new plan's first save must not go to the old file.
    m_strPlanPath.clear();
    m_strCompanionPath.clear();
    if (CWnd* button = GetDlgItem(IDC_PLAN_LOAD_ROADWAYS)) button->EnableWindow(TRUE);
    ClearEverything();
    SetupGrid();
    m_nTeamCount = TeamList().GetItemCount();
    FillColumnChoices(m_nColTeam, m_aTeamNames);
    RefillTeamTotals();
}

void CDlgInfoPlan::OnOpenPlan() {
    if (!SaveBeforeLeaving("打开", FALSE)) return;
    CFileDialog dlg(TRUE, ".lup", nullptr, kFileFlags, kPlanFilter);
    if (dlg.DoModal() != IDOK) return;
    const std::string path = dlg.GetPathName();
    if (path.empty()) return;
    const std::string companion = CompanionPath(path);
    ClearEverything();
    // The grid no longer holds the plan of the paths.
    m_strPlanPath.clear();
    m_strCompanionPath.clear();
    if (!SerializePlan(path, FALSE)) {
        // A read cut short (memory running out) may have left part of the plan behind.
        ClearEverything();
        MessageBox(("无法打开计划文件：" + path).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    } else if (!m_roadways.ReadRoadwayFile(companion)) {
        MessageBox(("无法读取巷道文件：" + companion).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    } else {
        ApplyGridOptions();
        if (CWnd* button = GetDlgItem(IDC_PLAN_SAVE)) button->EnableWindow(TRUE);
        m_strPlanPath = path;
        m_strCompanionPath = companion;
        if (CWnd* button = GetDlgItem(IDC_PLAN_LOAD_ROADWAYS)) button->EnableWindow(FALSE);
        RefillTeamTotals();
        FillColumnChoices(m_nColTeam, m_aTeamNames);
    }
    // The team count always follows the team list, so that the document's count matches
    // its team names whatever the file said.
    m_nTeamCount = TeamList().GetItemCount();
    m_grid.SetModified(FALSE);
}

void CDlgInfoPlan::OnSave() {
    if (m_strPlanPath.empty()) {
        OnSaveAs();
        return;
    }
    if (WritePlanReporting(m_strPlanPath)) m_grid.SetModified(FALSE);
}

CDlgInfoPlan::SaveOutcome CDlgInfoPlan::OnSaveAs() {
    CFileDialog dlg(FALSE, "lup", "新方案", kFileFlags, kPlanFilter);
    if (dlg.DoModal() != IDOK) return SaveOutcome::cancelled;
    const std::string path = dlg.GetPathName();
    if (path.empty()) return SaveOutcome::cancelled;
    const std::string companion = CompanionPath(path);
    // The roadway list written after the plan would replace it.
    if (IsOneFile(path, companion)) {
        MessageBox(("计划文件名不能与巷道文件同名：" + path).c_str(), nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
        return SaveOutcome::failed;
    }
    if (!WritePlanReporting(path)) return SaveOutcome::failed;
    if (!m_roadways.WriteCompanionFile(companion)) {
        MessageBox(("无法保存巷道文件：" + companion).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        return SaveOutcome::failed;
    }
    if (CWnd* button = GetDlgItem(IDC_PLAN_SAVE)) button->EnableWindow(TRUE);
    m_strPlanPath = path;
    m_strCompanionPath = companion;
    m_grid.SetModified(FALSE);
    return SaveOutcome::saved;
}
