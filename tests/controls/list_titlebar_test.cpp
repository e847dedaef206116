// The list caption bar's four actions on the list's selected row: the rows and the
// selection after each, the message boxes (texts, caption, buttons, no icon), the list's
// notifications, and an open cell edit ended with its text before the action.
#include <gtest/gtest.h>

#include "command/ChartPlanApp.h"
#include "controls/ListTitleBar.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace {

using namespace dlgres;

enum : UINT { kDlg = 620, kBar = 16000, kList = 16001 };
enum Button { kAdd, kDelete, kUp, kDown };

// Appends (g++ 12 warns falsely of overlapping copies in operator+ on a literal).
std::string Cat(std::string a, const std::string& b) { return a += b; }

// A list of one column with the rows "r0", "r1", "r2" under its caption bar; the dialog
// logs the list's row notifications.
class CBarListDlg : public CDialog {
public:
    CBarListDlg() : CDialog(kDlg) {}
    CGridListCtrl m_list;
    CListTitleBar m_bar;
    std::vector<std::string> m_aLog;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kList, m_list);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_list.Init();
        m_bar.Subclass(kBar, this, &m_list);
        m_list.InsertColumn(0, "A", LVCFMT_LEFT, 120);
        for (int i = 0; i < 3; ++i) m_list.InsertItem(i, Cat("r", std::to_string(i)).c_str());
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto& info = *reinterpret_cast<const NMLVDISPINFO*>(lParam);
        if (info.hdr.hwndFrom == m_list.m_hWnd && info.hdr.code == LVN_SETDISPINFO) {
            const std::string at = std::to_string(info.item.iItem);
            switch (info.item.mask) {
                case GLN_ROWINSERTED:
                    m_aLog.push_back(Cat("inserted ", at));
                    break;
                case GLN_ROWDELETED:
                    m_aLog.push_back(Cat("deleted ", at));
                    break;
                case GLN_ROWSSWAPPED:
                    m_aLog.push_back(
                        Cat(Cat("swapped ", at), Cat(",", std::to_string(info.item.iSubItem))));
                    break;
                case GLN_CELLCHANGED:
                    m_aLog.push_back(Cat("changed ", at));
                    break;
                default:
                    break;
            }
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

class ListBar : public ::testing::Test {
protected:
    ListBar() {
        EXPECT_EQ(AfxGetApp(), &theApp);  // message boxes take its title as caption
        StandInClearMessageBoxes();
        setenv("TMPDIR", tmp.path().c_str(), 1);  // the bar's picture file
        CDlgTemplate t;
        t.id = kDlg;
        t.caption = "队别";
        t.cx = 187;
        t.cy = 155;
        t.items = {
            OwnerDrawButton("组别管理", kBar, 7, 7, 173, 13),
            Control("", kList, "SysListView32",
                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 21,
                    173, 104),
            PushButton("取消", IDCANCEL, 101, 134, 50, 14),
        };
        resources.AddDialog(t);
    }
    ~ListBar() override {
        unsetenv("TMPDIR");
        StandInClearMessageBoxes();
    }

    struct Outcome {
        std::string rows;  // "r0 r1*" : * marks the selected rows
        std::vector<std::string> log;
        int modified = -1;
    };
    // Selects a row (-1: none), presses a button, answers the boxes given.
    Outcome Press(int nSelect, Button button, std::vector<int> answers = {}) {
        Outcome out;
        CBarListDlg dlg;
        user.Dialog(Gbk(u8"队别"), [&](CDialogDriver& d) {
            if (nSelect >= 0) dlg.m_list.SelectRow(nSelect);
            d.ClickAt(&dlg.m_bar, dlg.m_bar.GetButtonRect(button).CenterPoint());
            out = {Rows(dlg.m_list), dlg.m_aLog, dlg.m_list.IsModified()};
            d.Click(IDCANCEL);
        });
        for (int answer : answers) user.MessageBox(Box(button, nSelect), answer);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << GbkToUtf8Lossy(user.Failure() + user.Pending());
        EXPECT_TRUE(user.Done()) << GbkToUtf8Lossy(user.Failure() + user.Pending());
        return out;
    }
    static std::string Box(Button button, int nSelect) {
        return button == kDelete && nSelect < 0 ? Gbk(u8"请先选择一行！") : Gbk(u8"确定要删除吗？");
    }
    static std::string Rows(CGridListCtrl& list) {
        std::string s;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (i) s += " ";
            s += list.GetItemText(i, 0);
            if (list.GetItemState(i, LVIS_SELECTED)) s += "*";
        }
        return s;
    }

    TempDir tmp;
    CResourceSet resources;
    CScriptedUser user;

private:
    CResourceGuard m_guard{&resources};
    CUserScope m_scope{&user};
};

TEST_F(ListBar, EachActionOnTheSelectedRow) {
    struct Case {
        const char* what;
        int select;
        Button button;
        std::vector<int> answers;
        std::string rows;
        std::vector<std::string> log;
        int modified;
    } cases[] = {
        {"add: appended and selected", 1, kAdd, {}, "r0 r1 r2 *", {"inserted 3"}, 0},
        {"add without a selection", -1, kAdd, {}, "r0 r1 r2 *", {"inserted 3"}, 0},
        {"delete without a selection", -1, kDelete, {IDOK}, "r0 r1 r2", {}, 0},
        {"delete answered No", 1, kDelete, {IDNO}, "r0 r1* r2", {}, 0},
        {"delete: the next row selected", 1, kDelete, {IDYES}, "r0 r2*", {"deleted 1"}, 1},
        {"delete the last: the row above", 2, kDelete, {IDYES}, "r0 r1*", {"deleted 2"}, 1},
        {"up", 1, kUp, {}, "r1* r0 r2", {"swapped 1,0"}, 1},
        {"up at the first row", 0, kUp, {}, "r0* r1 r2", {}, 0},
        {"down", 1, kDown, {}, "r0 r2 r1*", {"swapped 1,2"}, 1},
        {"down at the last row", 2, kDown, {}, "r0 r1 r2*", {}, 0},
        {"move without a selection", -1, kDown, {}, "r0 r1 r2", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInClearMessageBoxes();
        const Outcome out = Press(c.select, c.button, c.answers);
        EXPECT_EQ(out.rows, c.rows);
        EXPECT_EQ(out.log, c.log);
        EXPECT_EQ(out.modified, c.modified);
        // Its boxes carry the application's title and no icon.
        ASSERT_EQ(StandInMessageBoxes().size(), c.answers.size());
        for (const CMessageBoxInfo& box : StandInMessageBoxes()) {
            EXPECT_EQ(box.caption, theApp.m_pszAppName);
            EXPECT_EQ(box.icon, 0u);
            EXPECT_EQ(box.buttons, c.select < 0 ? UINT{MB_OK} : UINT{MB_YESNO});
        }
    }
}

// Typing into a cell and then moving its row keeps the typed text in that cell: the edit
// ends before the rows move, not afterwards in whatever row then stands there.
TEST_F(ListBar, AnOpenEditEndsInItsOwnRowBeforeTheAction) {
    CBarListDlg dlg;
    std::string rows;
    std::vector<std::string> log;
    user.Dialog(Gbk(u8"队别"), [&](CDialogDriver& d) {
        d.ClickListCell(kList, 1, 0);  // focus and selection on row 1
        d.ClickListCell(kList, 1, 0);  // the editor opens
        ASSERT_NE(dlg.m_list.GetCellEdit(), nullptr);
        d.TypeChars("new");
        d.ClickAt(&dlg.m_bar, dlg.m_bar.GetButtonRect(kUp).CenterPoint());
        EXPECT_EQ(dlg.m_list.GetCellEdit(), nullptr);
        rows = Rows(dlg.m_list);
        log = dlg.m_aLog;
        d.Click(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(user.Done()) << GbkToUtf8Lossy(user.Failure() + user.Pending());
    EXPECT_EQ(rows, "new* r0 r2");
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "swapped 1,0"}));
}

}  // namespace
