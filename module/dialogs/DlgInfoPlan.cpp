// The plan editor: initialisation, the grid's set-up, the hidden team and roadway lists, the
// team totals list, command dispatch, and "准备绘图" and "关闭".
#include "dialogs/DlgInfoPlan.h"

#include "archive/file.h"
#include "common/HostFiles.h"
#include "controls/grid/GridCellActiveCheck.h"
#include "dialogs/PlanEditorRules.h"
#include "plan/ChartTracerDoc.h"
#include "resources/ResourceIds.h"
#include "toolkit/app.h"
#include "toolkit/ddx.h"
#include "toolkit/msgbox.h"

namespace {

// Starts the plan editor, routes its buttons and hands the finished plan over. OnInitDialog reads
// the team file into a hidden list, copies the names out, looks up the column numbers in the
// header table, builds a grid without data rows and fills the totals list, which needs the names
// by then. New and opened plans reuse parts of this set-up. Both ways out ask SaveBeforeLeaving
// first; only OnOK copies the column numbers, names and grid into the document.
const char* const* const kHeaders = kPlanEditorHeaders;
constexpr int kHeaderCount = kPlanEditorColumnCount;
constexpr COLORREF kDataBackground = RGB(255, 255, 224);
constexpr int kRowHeight = 26;

// Gives -1 for a name that is not there, the value the column members start with; the match is
// exact, inner spaces included.
int IndexOf(const std::vector<std::string>& names, const char* name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

CDlgInfoPlan::CDlgInfoPlan(CWnd* pParent) : CDialog(IDD_DLG_INFO_PLAN, pParent), m_roadways(this) {}

CDlgInfoPlan::~CDlgInfoPlan() = default;

void CDlgInfoPlan::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_PLAN_GRID, m_grid);
    DDX_Control(pDX, IDC_PLAN_TEAM_TOTALS, m_listTotals);
}

BOOL CDlgInfoPlan::OnInitDialog() {
    // The base class runs DoDataExchange, which ties m_grid and m_listTotals to their controls, so
    // it must come before any use of them.
    CDialog::OnInitDialog();

    const std::string teamFile = TeamFilePath();
    CGridListCtrl& teams = TeamList();
    // A missing file brings only a message: the editor still opens, with no team names when the
    // hidden list is new.
    if (!CFile::Exists(teamFile))
        MessageBox("未找到队组配置数据\n请先设置队组", "队组错误", MB_OK);
    else
        teams.StoreObject(teamFile, FALSE);
    TakeTeamNames();

    // Without its caption bar (a template that lacks it) the grid still works, only without
    // the bar's buttons: the editor goes on either way.
    static_cast<void>(m_titleBar.Subclass(IDC_PLAN_TITLE_BAR, this, &m_grid));

    m_aHeaderNames.assign(kHeaders, kHeaders + kHeaderCount);
    m_nColSeq = IndexOf(m_aHeaderNames, "序号");
    m_nColTeam = IndexOf(m_aHeaderNames, "组别");
    m_nColSegment = IndexOf(m_aHeaderNames, "分段");
    m_nColName = IndexOf(m_aHeaderNames, "工 程 名 称");
    m_nColQuantity = IndexOf(m_aHeaderNames, "工程量");
    m_nColLithology = IndexOf(m_aHeaderNames, "岩性");
    m_nColSlope = IndexOf(m_aHeaderNames, "坡度");
    m_nColAdvance = IndexOf(m_aHeaderNames, "进度");
    m_nColDuration = IndexOf(m_aHeaderNames, "工期");
    m_nColParallel = IndexOf(m_aHeaderNames, "平行工程");

    m_grid.SetDefCellHeight(kRowHeight);
    SetupGrid();

    m_listTotals.SetExtendedStyle(m_listTotals.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    RECT rc;
    // The widths come from the dialog's client area, not the list's: 500 pixels give columns of
    // 150 and 300.
    GetClientRect(&rc);
    const int width = rc.right - rc.left;
    m_listTotals.InsertColumn(0, "队别", LVCFMT_LEFT, width * 3 / 10);
    m_listTotals.InsertColumn(1, "工期总和", LVCFMT_LEFT, width * 6 / 10);
    RefillTeamTotals();
    return TRUE;
}

void CDlgInfoPlan::SetupGrid() {
    m_grid.EnableDragAndDrop(FALSE);
    // FALSE, FALSE picks the default cell for places outside the fixed rows and columns, so the
    // header row does not take this colour.
    m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kDataBackground);
    m_grid.SetVirtualMode(FALSE);
    m_grid.SetEditable(TRUE);
    m_grid.SetHeaderSort(TRUE);
    // The one row is the fixed header, so the grid starts without data rows. When memory runs out,
    // the grid stays as far as it got, without header texts or options, and the caller goes on.
    try {
        m_grid.SetRowCount(1);
        m_grid.SetColumnCount(kHeaderCount);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(0);
    } catch (const CMemoryException& e) {
        e.ReportError();
        return;
    }
    for (int c = 0; c < kHeaderCount; ++c) m_grid.SetItemText(0, c, kHeaders[c]);
    ApplyGridOptions();
}

void CDlgInfoPlan::ApplyGridOptions() {
    m_grid.SetListMode(TRUE);
    m_grid.EnableTitleTips(TRUE);
    m_grid.SetTrackFocusCell(TRUE);
    m_grid.SetFrameFocusCell(TRUE);
    m_grid.SetRowResize(TRUE);
    m_grid.SetColumnResize(TRUE);
    m_grid.SetSingleRowSelection(TRUE);
    m_grid.SetSingleColSelection(TRUE);
    m_grid.SetFixedRowSelection(TRUE);
    m_grid.SetFixedColumnSelection(TRUE);
    m_grid.EnableHiddenColUnhide(FALSE);
    m_grid.EnableHiddenRowUnhide(FALSE);
    // Comes last so that the sizes fit the texts already there: the headers after SetupGrid, the
    // plan's rows after an open.
    m_grid.AutoSize();
}

// The hidden team list: a report view of 1 x 1 pixel at (10, 10), never shown.
static std::unique_ptr<CGridListCtrl> CreateHiddenList(CWnd* pParent, UINT nID) {
    auto list = std::make_unique<CGridListCtrl>();
    const RECT rc = {10, 10, 11, 11};
    list->Create(WS_CHILD | LVS_REPORT, rc, pParent, nID);
    return list;
}

// The list is a child of this dialog, so the first call has to wait until the dialog's window
// exists; later calls return the same list.
CGridListCtrl& CDlgInfoPlan::TeamList() {
    if (!m_pTeamList) m_pTeamList = CreateHiddenList(this, IDC_PLAN_TEAM_LIST);
    return *m_pTeamList;
}

void CDlgInfoPlan::TakeTeamNames() {
    CGridListCtrl& teams = TeamList();
    m_aTeamNames.clear();
    const int rows = teams.GetItemCount();
    // Empty names are taken too, so that index i stays the team in list row i and the count equals
    // the number of names.
    for (int r = 0; r < rows; ++r) m_aTeamNames.push_back(teams.GetItemText(r, 1));
    m_nTeamCount = rows;
}

void CDlgInfoPlan::RefillTeamTotals() {
    m_listTotals.DeleteAllItems();
    m_aTeamTotals.clear();
    for (size_t i = 0; i < m_aTeamNames.size(); ++i) {
        const int item = m_listTotals.InsertItem(static_cast<int>(i), m_aTeamNames[i].c_str());
        // The item data is the team's number counted from 1: three teams in rows 0 to 2 carry 1 to
        // 3.
        m_listTotals.SetItemData(item, i + 1);
        m_listTotals.SetItemText(item, 1, "0");
        m_aTeamTotals.push_back(0);
    }
    RecomputeTeamTotals();
}

BOOL CDlgInfoPlan::OnCommand(WPARAM wParam, LPARAM lParam) {
    // BN_CLICKED is 0, so a menu command with one of these ids would be handled here as well.
    // Other ids and notifications go to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_PLAN_EDIT_TEAMS:
                OnEditTeams();
                return TRUE;
            case IDC_PLAN_NEW:
                OnNewPlan();
                return TRUE;
            case IDC_PLAN_OPEN:
                OnOpenPlan();
                return TRUE;
            case IDC_PLAN_SAVE:
                OnSave();
                return TRUE;
            case IDC_PLAN_SAVE_AS:
                OnSaveAs();
                return TRUE;
            case IDC_PLAN_LOAD_ROADWAYS:
                OnLoadRoadways();
                return TRUE;
            case IDC_PLAN_APPEND_ROADWAYS:
                OnAppendRoadways();
                return TRUE;
            default:
                break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgInfoPlan::OnOK() {
    // FALSE, after Cancel or a save that did not succeed, keeps the editor open. After No the
    // unsaved plan still goes to the document.
    if (!SaveBeforeLeaving("准备绘图", TRUE)) return;
    if (m_pDoc) {
        m_pDoc->m_nColTeam = m_nColTeam;
        m_pDoc->m_nColSegment = m_nColSegment;
        m_pDoc->m_nColName = m_nColName;
        m_pDoc->m_nColQuantity = m_nColQuantity;
        m_pDoc->m_nColLithology = m_nColLithology;
        m_pDoc->m_nColSlope = m_nColSlope;
        m_pDoc->m_nColAdvance = m_nColAdvance;
        m_pDoc->m_nColDuration = m_nColDuration;
        m_pDoc->m_nColParallel = m_nColParallel;
        m_pDoc->m_aRoadways = m_roadways.GetNames();
        m_pDoc->m_nTeamCount = m_nTeamCount;
        m_pDoc->m_aTeams = m_aTeamNames;
        // Called after the column numbers and names are set, so the document already has them when
        // it reads the grid, and before EndDialog, while the grid still exists.
        m_pDoc->LoadFromGrid(&m_grid);
    }
    EndDialog(IDOK);
}

void CDlgInfoPlan::OnCancel() {
    // The document is not touched here, even when the plan was saved on the way out.
    if (!SaveBeforeLeaving("关闭", TRUE)) return;
    EndDialog(IDCANCEL);
}
