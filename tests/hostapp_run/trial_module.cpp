// A trial command module for the scenario runner's tests: its command opens the dialog
// "试验" with an edit (1 to 20), a check box, two radios, a list, a grid with check box and
// combo cells (the name cell of row 1 read-only, the check box of row 1 drawn inactive), a
// button that asks a question and shows an open-file dialog, and a button that opens the
// dialog "编辑". When "试验" closes it prints what it holds, as UTF-8, and the command ends.
//
// "编辑" holds an editable list of teams under a caption bar (trial_controls.h), a button
// that writes the list's rows to a file chosen in a save-file dialog, "保存" (OK) and
// "取消", which asks before dropping changes.
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "gridctrl/GridCtrl.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "trial_controls.h"

namespace {

using namespace dlgres;

// Unscoped, so the ids compare directly with LOWORD(wParam) and pass as UINT. The radio buttons
// have neighbouring ids, and DDX_Radio is given the first of them.
enum : UINT {
    kDlg = 900,
    kEdit = 100,
    kCheck = 101,
    kRadioA = 110,
    kRadioB = 111,
    kList = 120,
    kGrid = 130,
    kOpen = 140,
    kMore = 150,
    kEditDlg = 901,
    kBar = 200,
    kTeams = 201,
    kSave = 202
};

// One object for the module's whole life; GetTheApp hands out its address.
CWinApp theTrialApp("试验程序");

// A check box cell drawn with the inactive look.
class CTrialGreyCheck : public CGridCellCheck {
    // SetCellType is given only the runtime class and creates the cell from it, which needs this
    // declaration and its IMPLEMENT_DYNCREATE.
    DECLARE_DYNCREATE(CTrialGreyCheck)

protected:
    // Adds the inactive flag to the state used for drawing and keeps the base's other bits, so a
    // checked cell still shows its check mark.
    UINT CheckBoxState() const override { return CGridCellCheck::CheckBoxState() | DFCS_INACTIVE; }
};
IMPLEMENT_DYNCREATE(CTrialGreyCheck, CGridCellCheck)

CResourceSet& Resources() {
    // Built once, on the first call, and kept from then on, so the pointer LaunchCommand gives its
    // guard stays valid between launches.
    static CResourceSet set = [] {
        CResourceSet s;
        CDlgTemplate t;
        t.id = kDlg;
        t.caption = "试验";
        t.cx = 300;
        t.cy = 220;
        // The order of the items is also the tab order. WS_GROUP on the first radio button starts
        // the group, in which DDX_Radio counts 0 for the first and 1 for the second.
        t.items = {
            EditText(kEdit, 10, 10, 40, 14),
            CheckBox("备注", kCheck, 60, 10, 50, 10),
            RadioButton("甲", kRadioA, 120, 10, 30, 10, WS_GROUP | WS_TABSTOP),
            RadioButton("乙", kRadioB, 160, 10, 30, 10),
            Control("", kList, "SysListView32", LVS_REPORT | LVS_SINGLESEL | WS_BORDER, 10, 30, 140,
                    60),
            Control("", kGrid, "MFCGridCtrl", WS_BORDER | WS_TABSTOP, 10, 95, 280, 90),
            PushButton("打开", kOpen, 160, 30, 40, 14),
            PushButton("编辑...", kMore, 210, 30, 40, 14),
            DefPushButton("确定", IDOK, 80, 195, 50, 14),
            PushButton("取消", IDCANCEL, 150, 195, 50, 14),
        };
        s.AddDialog(t);
        CDlgTemplate e;
        e.id = kEditDlg;
        e.caption = "编辑";
        e.cx = 220;
        e.cy = 120;
        // LVS_SHOWSELALWAYS keeps the selected row visible while the cell editor or a button has
        // the focus. The bar is an owner-drawn button that CTrialBar subclasses in Attach.
        e.items = {
            Control("队组", kBar, "Button", BS_OWNERDRAW, 10, 5, 200, 10),
            Control("", kTeams, "SysListView32",
                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 10, 16,
                    200, 60),
            PushButton("另存", kSave, 10, 100, 40, 14),
            DefPushButton("保存", IDOK, 80, 100, 50, 14),
            PushButton("取消", IDCANCEL, 150, 100, 50, 14),
        };
        s.AddDialog(e);
        return s;
    }();
    return set;
}

// The base OnInitDialog runs the data exchange that binds m_list to its control; only then are
// columns and rows added and the caption bar attached. The rows live in the list control itself,
// so the export in OnCommand reads them while the window is open.
class CEditDlg : public CDialog {
public:
    CEditDlg() : CDialog(kEditDlg) {}
    CTrialList m_list;
    CTrialBar m_bar;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kTeams, m_list); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Dragging headers makes a column's display position differ from its index, which is why
        // the list maps one to the other.
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP);
        m_list.InsertColumn(0, "序号", LVCFMT_CENTER, 60);
        m_list.InsertColumn(1, "队组名称", LVCFMT_CENTER, 200);
        m_list.InsertColumn(2, "备注", LVCFMT_LEFT, 200);
        const char* teams[] = {"一队", "二队", "三队", "四队", "五队", "六队", "七队"};
        for (int r = 0; r < 7; ++r) {
            // InsertItem creates the row with its column 0 text; the other columns can be set only
            // once the row exists.
            m_list.InsertItem(r, std::to_string(r + 1).c_str());
            m_list.SetItemText(r, 1, teams[r]);
        }
        // The bar keeps the pointer to m_list; both are members of this dialog, so they live
        // equally long.
        m_bar.Attach(this, kBar, &m_list);
        return TRUE;
    }
    void OnCancel() override {
        // An unchanged list closes without a question. Answering Cancel returns before the base
        // class is called, so the dialog stays open with its edits.
        if (m_list.m_bModified &&
            MessageBox("是否保存当前信息？", "取消",
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDCANCEL)
            return;
        CDialog::OnCancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word is the control's id and the high word the notification code, so other
        // notifications from the button go on to the base class.
        if (LOWORD(wParam) == kSave && HIWORD(wParam) == BN_CLICKED) {
            CFileDialog dlg(FALSE, "lup", "新方案", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            "Project Files (*.lup)|*.lup|All Files (*.*)|*.*||");
            if (dlg.DoModal() == IDOK) {
                // Binary mode keeps '\n' a single byte, and trunc replaces an existing file. Each
                // line holds the number, a tab and the team name.
                std::ofstream out(dlg.GetPathName(), std::ios::binary | std::ios::trunc);
                for (int r = 0; r < m_list.GetItemCount(); ++r)
                    out << m_list.GetItemText(r, 0) << '\t' << m_list.GetItemText(r, 1) << '\n';
            }
            // Also reached when the file dialog was cancelled: the command has been handled either
            // way.
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

// The members are public because LaunchCommand reads them after DoModal has returned. Their
// initial values are what the controls first show, and what remains when the dialog is cancelled.
class CTrialDlg : public CDialog {
public:
    CTrialDlg() : CDialog(kDlg) {}
    int m_nCount = 3;
    int m_bFlag = 0;
    int m_nChoice = 0;
    std::string m_strPath;
    // Stays -1 when no row is selected or the dialog is closed without OK.
    int m_nSelected = -1;
    CListCtrl m_list;
    CGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kList, m_list);
        DDX_GridControl(pDX, kGrid, m_grid);
        DDX_Text(pDX, kEdit, m_nCount);
        // Must directly follow the DDX_Text for the same edit, as a failed check sends the user
        // back to the last edit exchanged. Failure also ends the exchange, so on OK with 21 the
        // check box and radio values below are not copied.
        DDV_MinMaxInt(pDX, m_nCount, 1, 20);
        DDX_Check(pDX, kCheck, m_bFlag);
        DDX_Radio(pDX, kRadioA, m_nChoice);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, "序号", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, "队组", LVCFMT_LEFT, 200);
        m_list.InsertItem(0, "1");
        m_list.SetItemText(0, 1, "一队");
        m_list.InsertItem(1, "2");
        m_list.SetItemText(1, 1, "二队");
        m_grid.SetColumnCount(3);
        m_grid.SetRowCount(3);
        // Row 0 becomes the header, which is why the cell setup below starts at row 1.
        m_grid.SetFixedRowCount(1);
        const char* headers[] = {"名称", "分段", "组别"};
        for (int c = 0; c < 3; ++c) m_grid.SetItemText(0, c, headers[c]);
        for (int r = 1; r < 3; ++r) {
            m_grid.SetCellType(r, 1, RUNTIME_CLASS(CGridCellCheck));
            m_grid.SetCellType(r, 2, RUNTIME_CLASS(CGridCellCombo));
            // Fetched after SetCellType, which puts a new cell object in place; the cast relies on
            // the type set just above.
            auto* combo = static_cast<CGridCellCombo*>(m_grid.GetCell(r, 2));
            combo->SetOptions({"一队", "二队"});
            combo->SetStyle(CBS_DROPDOWNLIST);
        }
        // Combined with the present state, so that other state bits of the cell survive.
        m_grid.SetItemState(1, 0, m_grid.GetItemState(1, 0) | GVIS_READONLY);
        // Has to come after the loop, which would otherwise turn this cell back into a plain check
        // box.
        m_grid.SetCellType(1, 1, RUNTIME_CLASS(CTrialGreyCheck));
        return TRUE;
    }
    void OnOK() override {
        // Read before the base class closes the dialog, while the list still has its window. If
        // validation keeps the dialog open, the next OK reads it again.
        m_nSelected = m_list.GetNextItem(-1, LVNI_SELECTED);
        CDialog::OnOK();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kOpen && HIWORD(wParam) == BN_CLICKED) {
            if (AfxMessageBox("打开文件吗？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                CFileDialog dlg(TRUE, ".lui", nullptr, OFN_HIDEREADONLY,
                                "Project Files (*.lui)|*.lui||");
                // A cancelled file dialog leaves the path chosen earlier in place.
                if (dlg.DoModal() == IDOK) m_strPath = dlg.GetPathName();
            }
            return TRUE;
        }
        if (LOWORD(wParam) == kMore && HIWORD(wParam) == BN_CLICKED) {
            // A new object for each press, so the editing dialog starts again with its seven
            // teams.
            CEditDlg dlg;
            dlg.DoModal();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

}  // namespace

extern "C" {

// Writes at most 16 bytes and the terminating null, so the caller's buffer must hold 17 bytes.
void GetCommandName(char* p) { std::snprintf(p, 17, "%s", "试验"); }
void GetCommandTranslateName(char* p) { std::snprintf(p, 17, "%s", "trial"); }
void GetGroupName(char* p) { std::snprintf(p, 17, "%s", "试验"); }
void GetToolBarName(char* p) { p[0] = '\0'; }
int32_t GetCommandType() { return 5; }
uint32_t GetBmp() { return 0; }
void* GetTheApp() { return &theTrialApp; }
void AttachQoMap(CWnd*) {}
void SetQoAction(int32_t) {}
void SetQoStatus(int32_t) {}
void SetQoUserCmdID(int32_t) {}
void MouseStatus(int32_t, intptr_t, intptr_t) {}

// The guard comes before the dialog, so that the templates can be found for as long as the dialog
// exists. Cancelling at once prints result 2, count 3, flag 0, choice 0 and selected -1.
BOOL LaunchCommand() {
    try {
        CResourceGuard guard(&Resources());
        CTrialDlg dlg;
        const intptr_t result = dlg.DoModal();
        // The window is gone by now, but the grid object and its cells last as long as dlg. This
        // is the plain check box of row 2, not the inactive one of row 1.
        auto* check = static_cast<CGridCellCheck*>(dlg.m_grid.GetCell(2, 1));
        std::printf("result %d count %d flag %d choice %d selected %d path %s grid %s %d\n",
                    static_cast<int>(result), dlg.m_nCount, dlg.m_bFlag, dlg.m_nChoice,
                    dlg.m_nSelected, GbkToUtf8Lossy(dlg.m_strPath).c_str(),
                    GbkToUtf8Lossy(dlg.m_grid.GetItemText(1, 2)).c_str(),
                    check ? check->GetCheck() : -1);
        return TRUE;
    } catch (...) {
        // Keeps C++ exceptions from crossing the C interface; the caller sees FALSE instead.
        return FALSE;
    }
}

}  // extern "C"
