// Fixture of the control tests.
#include "controls/fixture.h"

#include <cstdlib>

#include "support/portable.h"
#include "command/ChartPlanApp.h"

using namespace dlgres;

void CBarDlg::DoDataExchange(CDataExchange* pDX) { DDX_GridControl(pDX, kGridId, m_grid); }

BOOL CBarDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which ties m_grid to its control, so it must come before
    // any use of the grid below.
    CDialog::OnInitDialog();
    m_grid.SetColumnCount(3);
    m_grid.SetRowCount(4);
    m_grid.SetFixedRowCount(1);
    m_grid.SetListMode(TRUE);
    const char* headers[] = {"序号", "分段", "名称"};
    const char* names[] = {"a", "b", "c"};
    for (int c = 0; c < 3; ++c) m_grid.SetItemText(0, c, headers[c]);
    for (int r = 1; r < 4; ++r) {
        m_grid.SetItemText(r, 0, std::to_string(r).c_str());
        m_grid.SetCellType(r, 1, RUNTIME_CLASS(CGridCellActiveCheck));
        // Row r takes names[r - 1] because row 0 holds the headers: row 1 reads "1", a check box
        // cell, "a".
        m_grid.SetItemText(r, 2, names[r - 1]);
    }
    // Filling the grid may mark it modified; clearing the mark lets " modified" in the log stem
    // from later changes only.
    m_grid.SetModified(FALSE);
    m_bar.Subclass(kBarId, this, &m_grid);
    if (onInit) onInit(*this);
    // Cleared after onInit, so neither the setup nor the hook leaves entries and the log starts
    // with the steps' own actions.
    m_aLog.clear();
    return TRUE;
}

BOOL CBarDlg::OnNotify(WPARAM, LPARAM lParam, LRESULT*) {
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (nm->hdr.hwndFrom != m_grid.m_hWnd) return FALSE;
    const int code = static_cast<int>(nm->hdr.code);
    std::string line =
        std::to_string(code) + " " + std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn);
    // The flag is read while the notification is being handled, so the log shows whether the grid
    // was marked before or after it was sent.
    if ((nm->hdr.code == GVN_ROWINSERTED || nm->hdr.code == GVN_ROWDELETED) && m_grid.GetModified())
        line += " modified";
    if (nm->hdr.code == GVN_ROWSSWAPPED)
        line += " focus " + std::to_string(m_grid.GetFocusCell().row);
    if (nm->hdr.code != GVN_SELCHANGING && nm->hdr.code != GVN_SELCHANGED &&
        nm->hdr.code != NM_CLICK)
        m_aLog.push_back(line);
    return TRUE;
}

ControlsTest::ControlsTest() {
    // The module's application object gives message boxes their caption.
    EXPECT_EQ(AfxGetApp(), &theApp);
    StandInClearMessageBoxes();
    // The value is copied because SetEnv may invalidate the pointer; m_bHadTmp tells an unset
    // variable from an empty one.
    if (const char* old = std::getenv("TMPDIR")) {
        m_bHadTmp = true;
        m_oldTmp = old;
    }
    testport::SetEnv("TMPDIR", tmp.path().c_str());
    CDlgTemplate t;
    t.id = kDlgBar;
    t.caption = "计划编排";
    t.cx = 363;
    t.cy = 330;
    t.items = {
        OwnerDrawButton("队组", kOtherBarId, 7, 5, 150, 15),
        OwnerDrawButton("接续计划", kBarId, 7, 44, 349, 11),
        Control("", kGridId, "MFCGridCtrl", WS_TABSTOP | WS_BORDER, 7, 57, 349, 192),
        PushButton("关闭", IDCANCEL, 179, 304, 50, 14),
    };
    resources.AddDialog(t);
}

// This body runs before the members are destroyed, so TMPDIR stops naming the folder of tmp while
// tmp still exists.
ControlsTest::~ControlsTest() {
    if (m_bHadTmp)
        testport::SetEnv("TMPDIR", m_oldTmp.c_str());
    else
        testport::UnsetEnv("TMPDIR");
    StandInClearMessageBoxes();
}

// The dialog and its expected boxes are queued first, since DoModal returns only once the dialog
// has ended.
void ControlsTest::Run(CBarDlg& dialog, const Steps& steps, const std::vector<Box>& boxes) {
    user.Dialog(Gbk(u8"计划编排"), [&](CDialogDriver& d) {
        steps(d, static_cast<CBarDlg&>(d.Dialog()));
        // Steps may end the dialog themselves, but the result must still be IDCANCEL or the check
        // below fails.
        if (!d.Dialog().StandInHasEnded()) d.Click(IDCANCEL);
    });
    for (const Box& box : boxes) user.MessageBox(box.text, box.answer);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << Failure();
    EXPECT_TRUE(user.Done()) << Failure();
}

void ControlsTest::ClickButton(CDialogDriver& d, CToolTitleBar& bar, int nButton) {
    d.ClickAt(&bar, bar.GetButtonRect(nButton).CenterPoint());
}

std::vector<std::string> ControlsTest::Names(const CGridCtrl& grid) {
    std::vector<std::string> names;
    // Starting at the fixed row count skips the header, so an untouched grid gives "a", "b", "c".
    for (int r = grid.GetFixedRowCount(); r < grid.GetRowCount(); ++r)
        names.push_back(grid.GetItemText(r, 2));
    return names;
}
