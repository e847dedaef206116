// The plan editor "计划编排": the continuation plan in a grid, one row per work with its
// team, name, quantity, lithology, slope, advance, duration, segment box and parallel work;
// the team totals below it; the team file, roadway files and plan files it reads and
// writes. "准备绘图" copies the plan into the plan document; "关闭" ends without drawing.
//
// The code is split by concern: DlgInfoPlan.cpp (initialisation, grid set-up, team list and
// totals, OK and Cancel), DlgInfoPlanRows.cpp (row cells, choices, numbering, totals,
// durations), DlgInfoPlanNotify.cpp (grid notifications), DlgInfoPlanButtons.cpp (teams and
// roadways), DlgInfoPlanFiles.cpp (plan file mapping and the plan file actions).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/GridListCtrl.h"
#include "controls/GridTitleBar.h"
#include "controls/grid/RowGridCtrl.h"
#include "dialogs/RoadwayImport.h"
#include "toolkit/dialog.h"
#include "toolkit/listctrl.h"

class CChartTracerDoc;
class CGridCellCheck;
struct CPlanFileContent;

class CDlgInfoPlan : public CDialog {
public:
    explicit CDlgInfoPlan(CWnd* pParent = nullptr);
    ~CDlgInfoPlan() override;

    CChartTracerDoc* m_pDoc = nullptr;  // set by the creator before the run; borrowed

    // Gives one data row's cells their kinds by the fixed header names: plain grey
    // read-only cells, the segment box, combo cells with their choices, number cells.
    void SetupRowCells(int nRow);
    // Gives every combo cell of a data column the choices, stopping at the first cell that
    // is not a combo cell; nothing for a column left of the fixed columns.
    void FillColumnChoices(int nColumn, const std::vector<std::string>& aChoices);
    // Sums each team's durations over the rows that run alone ("无") into the totals list;
    // linear in the rows and the teams.
    void RecomputeTeamTotals();
    // Writes (bStoring) or reads the plan file at the path; TRUE on success, no message.
    // A read replaces the grid's rows, the work-name choices and the team count only when
    // the whole file checks.
    BOOL SerializePlan(const std::string& strPath, BOOL bStoring);
    // The save question before an action drops unsaved work; TRUE to go on. bLeaving picks
    // the form of "准备绘图" and "关闭", otherwise that of "新建计划" and "打开计划".
    BOOL SaveBeforeLeaving(const std::string& strCaption, BOOL bLeaving);

    // The state, public for the tests and the host's tools to read.
    std::vector<std::string> m_aHeaderNames;  // the ten column headers, fixed
    int m_nColSeq = -1, m_nColSegment = -1, m_nColTeam = -1, m_nColName = -1, m_nColQuantity = -1,
        m_nColLithology = -1, m_nColSlope = -1, m_nColAdvance = -1, m_nColDuration = -1,
        m_nColParallel = -1;
    std::vector<std::string> m_aTeamNames;        // in team-file order
    int m_nTeamCount = 0;                         // teams last read from the team file
    std::vector<std::string> m_aWorkChoices;      // names offered in the work-name column
    std::vector<std::string> m_aParallelChoices;  // scratch list for one parallel-work cell
    std::vector<int> m_aTeamTotals;               // per team: its counted durations
    std::string m_strPlanPath;                    // current plan file ("" = none)
    std::string m_strCompanionPath;               // its companion roadway file
    int m_nEditing = 0;                           // a work-name cell is being edited
    int m_nEditRow = -1;

    CRowGridCtrl m_grid;
    CGridTitleBar m_titleBar;
    CListCtrl m_listTotals;
    std::unique_ptr<CGridListCtrl> m_pTeamList;  // hidden, created on first need
    CRoadwayInfo m_roadways;                     // the hidden roadway list and the roadway names

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Initialisation and lists (DlgInfoPlan.cpp).
    void SetupGrid();
    void ApplyGridOptions();
    CGridListCtrl& TeamList();
    void TakeTeamNames();
    void RefillTeamTotals();

    // Rows and choices (DlgInfoPlanRows.cpp).
    // SetupRowCells, the plain read-only columns made so in every data row or in this one.
    void SetupRowCells(int nRow, BOOL bWholeColumns);
    // Appends the rows of a plan file, each set up as a row inserted by the user.
    BOOL AppendPlanRows(const CPlanFileContent& content);
    BOOL IsDataCell(int nRow, int nCol) const;
    std::string CellText(int nRow, int nCol) const;
    CGridCellCheck* SegmentBox(int nRow) const;
    BOOL IsSegmented(int nRow) const;
    void RenumberRows();
    void InsertWorkChoice(const std::string& strName);
    void RemoveWorkChoice(const std::string& strName);
    BOOL IsWorkChoice(const std::string& strName) const;
    void FillDuration(int nRow);

    // Notifications (DlgInfoPlanNotify.cpp).
    void OnGridClick(int nRow, int nCol);
    void OnGridBeginEdit(int nRow, int nCol);
    void OnGridEndEdit(int nRow, int nCol);
    void OnGridEditDone(int nRow, int nCol);
    void OnGridSelChanged();
    void OnWorkNameTaken(int nRow, const std::string& strName);
    // After GVN_ROWDELETED: the deleted row's name back among the choices when no row holds
    // it any more, and the team totals.
    void OnGridRowDeleted();
    // After GVN_ROWSSWAPPED: the row's segment box read-only exactly when it is inactive.
    void LockSegmentBoxAsItLooks(int nRow);

    // Teams and roadways (DlgInfoPlanButtons.cpp).
    void OnEditTeams();
    void OnLoadRoadways();
    void OnAppendRoadways();
    static std::string RoadwayFileDialog(BOOL* pbConfirmed);

    // Plan file actions (DlgInfoPlanFiles.cpp).
    enum class SaveOutcome { saved, cancelled, failed };
    void OnNewPlan();
    void OnOpenPlan();
    void OnSave();
    // Writes the plan file and its companion to a path chosen with the save-file dialog; a
    // path whose companion would be the plan file itself (".lub") is refused with a message.
    SaveOutcome OnSaveAs();
    BOOL WritePlanReporting(const std::string& strPath);
    void ClearEverything();
    BOOL IsPlanChanged() const;
};
