// Fixture of the editable list's tests: a small dialog "列表" hosting the list (control 300,
// 200 x 96 pixels: the header and four whole rows), an edit to click elsewhere, OK and
// Cancel; the dialog logs every notification it sees from the list, with what the list
// looked like at that moment.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/GridListCtrl.h"
#include "controls/ListCellEdit.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

enum : UINT {
    kDlgList = 600,
    kList = 300,
    kOther = 301,
};

class CListDlg : public CDialog {
public:
    CListDlg() : CDialog(kDlgList) {}

    CGridListCtrl m_list;
    // One line per notification from the list:
    //   begin R,C "text" [editor]       (editor: an editor already existed)
    //   end R,C "text"|none cell "now"  (the cell's text when the parent saw it)
    //   changed R,C "text" | inserted R | deleted R | swapped A,B
    std::vector<std::string> m_aLog;
    // Called after logging, to let a test act as a parent would.
    std::function<void(CListDlg&, const NMLVDISPINFO&)> onNotify;
    // Key-downs the dialog's own pre-translation was offered.
    std::vector<UINT> m_aNavigationKeys;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ListTest : public ::testing::Test {
protected:
    ListTest();
    ~ListTest() override;

    // Runs a fresh dialog (kept in dlg for later looks): fills the list with columns A, B, C
    // (40, 60, 80 pixels) and rows "a<i>", "b<i>", "c<i>" with item data 100 + i, clears the
    // log, then runs the steps and presses Cancel unless the steps ended the dialog.
    void Run(const std::function<void(CDialogDriver&, CListDlg&)>& steps, int nRows = 3);
    std::string Failure() const { return GbkToUtf8Lossy(user.Failure() + user.Pending()); }

    // The texts of every row, column 0 first, joined as "a0 b0 c0|a1 b1 c1".
    static std::string Rows(CGridListCtrl& list);
    // A point in a cell in client coordinates: the label's centre, or, for column 0, in
    // the margin left of its label when bMargin.
    static CPoint CellPoint(CGridListCtrl& list, int nRow, int nColumn, bool bMargin = false);
    // The editor's rectangle in the list's client coordinates.
    static CRect EditorRect(CGridListCtrl& list);
    static std::string Query(const CGridListCtrl& list, const std::string& name);

    CWinApp app{"测试程序"};
    CResourceSet resources;
    CScriptedUser user;
    std::unique_ptr<CListDlg> dlg;

private:
    CResourceGuard m_guard{&resources};
    CUserScope m_scope{&user};
};
